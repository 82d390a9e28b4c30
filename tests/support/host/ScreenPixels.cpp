#include "ScreenPixels.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
// Rows from the top of the root window's rectangle, pixels 0x00RRGGBB.
std::vector<uint32_t> ReadRoot(Display* display, int x, int y, int width, int height)
{
    std::vector<uint32_t> pixels;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row)
    {
        for (int column = 0; column < width; ++column)
            pixels.push_back(static_cast<uint32_t>(XGetPixel(image, column, row) & 0xFFFFFF));
    }
    XDestroyImage(image);
    return pixels;
}
}

std::vector<uint32_t> ScreenPixels(int& width, int& height)
{
    width = 0;
    height = 0;
    std::vector<uint32_t> pixels;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return pixels;
    XWindowAttributes root;
    XGetWindowAttributes(display, DefaultRootWindow(display), &root);
    pixels = ReadRoot(display, 0, 0, root.width, root.height);
    if (!pixels.empty())
    {
        width = root.width;
        height = root.height;
    }
    XCloseDisplay(display);
    return pixels;
}

uint32_t MiddleScreenPixel()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    XWindowAttributes root;
    XGetWindowAttributes(display, DefaultRootWindow(display), &root);
    const std::vector<uint32_t> pixel = ReadRoot(display, root.width / 2, root.height / 2, 1, 1);
    XCloseDisplay(display);
    return pixel.empty() ? 0 : pixel[0];
}
