// Stills of the display windows, for windows put over them (the faders that
// cover a scene switch).
#include "WinScreensaverBase.h"

#include "BaseApplication.h"
#include "CDisplayWindowList.h"

#include <EngineLog.h>
#include <util.h>

#include <OgreException.h>
#include <OgreRenderWindow.h>

#include <algorithm>
#include <mutex>

namespace
{
// The frame the render window shows, row by row from the top; nothing when
// it cannot be read. The frame is drawn again into the back buffer and read
// there: what a window's front buffer holds after a swap is up to the driver
// (a software one under a virtual X server gives black).
std::vector<uint32_t> ReadFrame(Ogre::RenderWindow* window)
{
    const uint32_t width = window->getWidth();
    const uint32_t height = window->getHeight();
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    try
    {
        window->update(false);
        window->copyContentsToMemory(Ogre::Box(0, 0, width, height),
                                     Ogre::PixelBox(width, height, 1, Ogre::PF_BYTE_RGBA, pixels.data()),
                                     Ogre::RenderTarget::FB_BACK);
    }
    catch (const Ogre::Exception& e)
    {
        LogEngineMessage(FormatString("Exception: %s", e.getFullDescription().c_str()));
        pixels.clear();
    }
    return pixels;
}
}

void WinScreensaverBase::GetWindowDescriptions(std::vector<WindowDescription>& descriptions)
{
    descriptions.clear();
    std::lock_guard<std::recursive_mutex> frame(m_FrameMutex);
    if (!m_App)
        return;
    const bool holdsEngine = m_ContextGate.IsHeldByCaller();
    if (!holdsEngine)
        m_ContextGate.Enter();
    int minX = 0;
    int minY = 0;
    for (const DisplayInfo& display : m_Displays)
    {
        minX = std::min(minX, display.rect.x);
        minY = std::min(minY, display.rect.y);
    }
    CDisplayWindowList* list = CDisplayWindowList::Instance();
    for (size_t i = 0; i < m_Windows.size() && i < m_Displays.size(); ++i)
    {
        if (!m_Windows[i].active)
            continue;
        WindowDescription description;
        description.displayIndex = static_cast<int64_t>(i);
        const unsigned long native = m_Windows[i].sysWindow;
        for (const WindowRecord* record : m_App->windows)
        {
            if (record->nativeWindow != native || !record->renderWindow)
                continue;
            description.snapshotPixels = ReadFrame(record->renderWindow);
            if (!description.snapshotPixels.empty())
            {
                description.snapshotWidth = static_cast<int32_t>(record->renderWindow->getWidth());
                description.snapshotHeight = static_cast<int32_t>(record->renderWindow->getHeight());
            }
        }
        const DisplayRect& rect = m_Displays[i].rect;
        description.displayWidth = rect.width;
        description.displayHeight = rect.height;
        description.screenRect = rect;
        description.relativeRect = DisplayRect{rect.x - minX, rect.y - minY, rect.width, rect.height};
        description.parentWindow = list->CurrentWindow(i).m_Container;
        descriptions.push_back(std::move(description));
    }
    if (!holdsEngine)
        m_ContextGate.Leave();
}
