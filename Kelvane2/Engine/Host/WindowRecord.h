#pragma once

#include <OgrePrerequisites.h>

#include <cstdint>

// One display window as the scene application sees it. The host creates the
// record; the application owns it once added, and gives it a render window
// and a viewport.
struct WindowRecord
{
    uint32_t width = 0;
    uint32_t height = 0;
    // The render system's content scaling factor for the window.
    float contentScale = 1.0f;
    // The native (X11) window that the render window draws into; the key by
    // which the host selects and removes the window.
    unsigned long nativeWindow = 0;
    Ogre::RenderWindow* renderWindow = nullptr;
    Ogre::Viewport* viewport = nullptr;
};
