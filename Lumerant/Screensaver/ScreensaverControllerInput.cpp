// The input pump: SDL's keyboard, mouse and focus events reach the scene, or
// end screen-saver mode once its grace has passed.
#include "ScreensaverController.h"

#include "SdlFocusLoss.h"

#include <NativeWindowOps.h>
#include <SdlLibrary.h>

#include <QDebug>

#include <unistd.h>

namespace
{
const SDL_Keycode kEscape = 27;
}

bool ScreensaverController::GracePassed() const
{
    return m_Screensaver && m_Screensaver->IsInScreensaverMode() && m_Screensaver->InputGraceOver();
}

void ScreensaverController::PumpEvents()
{
    const SdlLibrary* sdl = Sdl();
    if (!sdl || !sdl->WasInit(SDL_INIT_VIDEO))
        return;
    SDL_Event event;
    while (sdl->PollEvent(&event))
    {
        ScenePlayer* host = m_Screensaver.get();
        if (!host || m_State == Loading)
            continue;
        const bool app = host->HasApplication();
        switch (event.type)
        {
        case SDL_SYSWMEVENT:
            if (host->IsInScreensaverMode() && IsSdlFocusLoss(event) &&
                NativeWindowOps().FocusedWindowProcess() != static_cast<uint32_t>(getpid()))
            {
                qDebug() << "Focus lost, exiting screensaver mode.";
                if (GracePassed())
                    host->ExitScreensaverMode();
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat)
                break;
            if (event.key.keysym.sym == kEscape && GracePassed())
                host->ExitScreensaverMode();
            host->OnKeyDown(static_cast<uint32_t>(event.key.keysym.sym));
            break;
        case SDL_KEYUP:
            if (!app)
                break;
            if (GracePassed())
                host->ExitScreensaverMode();
            host->OnKeyUp(static_cast<uint32_t>(event.key.keysym.sym));
            break;
        case SDL_MOUSEMOTION:
            host->OnMouseMotion(event.motion.x, event.motion.y, event.motion.xrel, event.motion.yrel);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (!app)
                break;
            if (host->IsInScreensaverMode())
            {
                if (GracePassed())
                    host->ExitScreensaverMode();
            }
            else
            {
                host->OnMouseButton(event.button.button, true);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (!app)
                break;
            if (GracePassed())
                host->ExitScreensaverMode();
            host->OnMouseButton(event.button.button, false);
            break;
        default:
            break;
        }
    }
    if (m_Screensaver)
        m_Screensaver->PumpKeyboardHook();
}
