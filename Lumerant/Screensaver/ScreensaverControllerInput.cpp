// The input pump: SDL's keyboard, mouse and focus events reach the scene, or
// end screen-saver mode once its grace has passed.
#include "ScreensaverController.h"

#include "LMScreensaver.h"
#include "SdlFocusLoss.h"

#include <BaseApplication.h>
#include <NativeWindowOps.h>
#include <SdlLibrary.h>

#include <QDebug>

#include <mutex>
#include <unistd.h>

namespace
{
const SDL_Keycode kEscape = 27;
const Uint8 kLeftButton = 1;
const Uint8 kRightButton = 3;
}

bool ScreensaverController::GracePassed() const
{
    return m_Screensaver && m_Screensaver->m_ScreensaverMode && m_Screensaver->InputGraceOver();
}

void ScreensaverController::PumpEvents()
{
    const SdlLibrary* sdl = Sdl();
    if (!sdl || !sdl->WasInit(SDL_INIT_VIDEO))
        return;
    SDL_Event event;
    while (sdl->PollEvent(&event))
    {
        LMScreensaver* host = m_Screensaver.get();
        if (!host || m_State == Loading)
            continue;
        BaseApplication* app = host->m_App;
        switch (event.type)
        {
        case SDL_SYSWMEVENT:
            if (host->m_ScreensaverMode && IsSdlFocusLoss(event) &&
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
            {
                std::lock_guard<std::recursive_mutex> frame(host->m_FrameMutex);
                app->onKeyUp(static_cast<int>(
                    WinScreensaverBase::TranslateKeyCode(static_cast<uint32_t>(event.key.keysym.sym))));
            }
            break;
        case SDL_MOUSEMOTION:
            host->OnMouseMotion(event.motion.x, event.motion.y, event.motion.xrel, event.motion.yrel);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (!app)
                break;
            if (host->m_ScreensaverMode)
            {
                if (GracePassed())
                    host->ExitScreensaverMode();
            }
            else if (event.button.button == kLeftButton)
            {
                host->m_LeftButtonDown = true;
                std::lock_guard<std::recursive_mutex> frame(host->m_FrameMutex);
                app->onMouseLeftDown();
            }
            else if (event.button.button == kRightButton)
            {
                host->m_RightButtonDown = true;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (!app)
                break;
            if (GracePassed())
                host->ExitScreensaverMode();
            if (event.button.button == kLeftButton)
            {
                host->m_LeftButtonDown = false;
                std::lock_guard<std::recursive_mutex> frame(host->m_FrameMutex);
                app->onMouseLeftUp();
            }
            else if (event.button.button == kRightButton)
            {
                host->m_RightButtonDown = false;
            }
            break;
        default:
            break;
        }
    }
    if (m_Screensaver)
        m_Screensaver->PumpKeyboardHook();
}
