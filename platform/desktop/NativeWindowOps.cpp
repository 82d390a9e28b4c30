#include "NativeWindowOps.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>

#include <unistd.h>

namespace
{
unsigned int Extent(int size)
{
    return static_cast<unsigned int>(std::max(size, 1));
}

// A 32-bit TrueColor visual with an alpha channel, null when there is none.
Visual* FindArgbVisual(Display* display, int screen)
{
    XVisualInfo wanted{};
    wanted.screen = screen;
    wanted.depth = 32;
    wanted.c_class = TrueColor;
    int count = 0;
    XVisualInfo* infos =
        XGetVisualInfo(display, VisualScreenMask | VisualDepthMask | VisualClassMask, &wanted, &count);
    Visual* visual = count > 0 ? infos[0].visual : nullptr;
    if (infos)
        XFree(infos);
    return visual;
}
// Runs one request on a window with errors trapped; false when the
// connection is closed, the window is 0 or the server refused the request.
template <typename Request>
bool Trapped(DesktopConnection& connection, DesktopWindowId window, Request request)
{
    DesktopConnection::Locked locked(connection);
    if (!locked.Get() || !window)
        return false;
    DesktopConnection::ErrorTrap trap(locked);
    request(locked.Get(), locked.Root());
    return !trap.Failed();
}

// The window's attributes; false when it is gone.
bool ReadAttributes(DesktopConnection& connection, DesktopWindowId window, XWindowAttributes& attributes)
{
    bool read = false;
    return Trapped(connection, window,
                   [&](Display* display, Window) { read = XGetWindowAttributes(display, window, &attributes); }) &&
           read;
}
} // namespace

NativeWindowOps::NativeWindowOps(DesktopConnection& connection) : m_Connection(connection)
{
}

DesktopWindowId NativeWindowOps::Create(DesktopWindowId parent, const std::string& title,
                                        const NativeWindowOptions& options)
{
    DesktopConnection::Locked locked(m_Connection);
    Display* display = locked.Get();
    if (!display)
        return 0;
    DesktopConnection::ErrorTrap trap(locked);
    const int screen = DefaultScreen(display);
    const Window parentWindow = parent ? parent : locked.Root();

    XSetWindowAttributes attributes{};
    unsigned long mask = CWBackPixel | CWBorderPixel | CWOverrideRedirect;
    attributes.background_pixel = BlackPixel(display, screen);
    attributes.border_pixel = 0;
    attributes.override_redirect = options.overrideRedirect ? True : False;
    int depth = CopyFromParent;
    Visual* visual = CopyFromParent;
    if (options.argbVisual)
    {
        if (Visual* argb = FindArgbVisual(display, screen))
        {
            visual = argb;
            depth = 32;
            // Kept for the window's life: freeing it would leave the window
            // without one (the server frees it when we disconnect).
            attributes.colormap = XCreateColormap(display, locked.Root(), argb, AllocNone);
            // Opaque black: an ARGB pixel of 0 would be fully transparent.
            attributes.background_pixel = 0xFF000000UL;
            mask |= CWColormap;
        }
    }
    const Window window = XCreateWindow(display, parentWindow, 0, 0, 1, 1, 0, depth, InputOutput, visual, mask,
                                        &attributes);

    XStoreName(display, window, title.c_str());
    const unsigned long utf8 = m_Connection.Atom(locked, "UTF8_STRING");
    XChangeProperty(display, window, m_Connection.Atom(locked, "_NET_WM_NAME"), utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    const long pid = static_cast<long>(getpid());
    XChangeProperty(display, window, m_Connection.Atom(locked, "_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    if (trap.Failed())
        return 0;
    return window;
}

void NativeWindowOps::Destroy(DesktopWindowId window)
{
    Trapped(m_Connection, window, [&](Display* display, Window) { XDestroyWindow(display, window); });
}

bool NativeWindowOps::Exists(DesktopWindowId window)
{
    XWindowAttributes attributes;
    return ReadAttributes(m_Connection, window, attributes);
}

bool NativeWindowOps::Reparent(DesktopWindowId window, DesktopWindowId parent, int x, int y)
{
    return Trapped(m_Connection, window, [&](Display* display, Window root) {
        XReparentWindow(display, window, parent ? parent : root, x, y);
    });
}

bool NativeWindowOps::Place(DesktopWindowId window, const DesktopRect& rect)
{
    return Trapped(m_Connection, window, [&](Display* display, Window) {
        XMoveResizeWindow(display, window, rect.x, rect.y, Extent(rect.width), Extent(rect.height));
    });
}

bool NativeWindowOps::Show(DesktopWindowId window)
{
    return Trapped(m_Connection, window, [&](Display* display, Window) { XMapWindow(display, window); });
}

bool NativeWindowOps::Hide(DesktopWindowId window)
{
    return Trapped(m_Connection, window, [&](Display* display, Window) { XUnmapWindow(display, window); });
}

bool NativeWindowOps::Raise(DesktopWindowId window)
{
    return Trapped(m_Connection, window, [&](Display* display, Window) { XRaiseWindow(display, window); });
}

bool NativeWindowOps::Lower(DesktopWindowId window)
{
    return Trapped(m_Connection, window, [&](Display* display, Window) { XLowerWindow(display, window); });
}

namespace
{
bool Restack(DesktopConnection& connection, DesktopWindowId window, DesktopWindowId sibling, int mode)
{
    return sibling && Trapped(connection, window, [&](Display* display, Window) {
        XWindowChanges changes{};
        changes.sibling = sibling;
        changes.stack_mode = mode;
        XConfigureWindow(display, window, CWSibling | CWStackMode, &changes);
    });
}
} // namespace

bool NativeWindowOps::StackBelow(DesktopWindowId window, DesktopWindowId sibling)
{
    return Restack(m_Connection, window, sibling, Below);
}

bool NativeWindowOps::StackAbove(DesktopWindowId window, DesktopWindowId sibling)
{
    return Restack(m_Connection, window, sibling, Above);
}

bool NativeWindowOps::Focus(DesktopWindowId window)
{
    // Focusing a window that is not viewable is an error by definition.
    XWindowAttributes attributes;
    if (!ReadAttributes(m_Connection, window, attributes) || attributes.map_state != IsViewable)
        return false;
    return Trapped(m_Connection, window,
                   [&](Display* display, Window) { XSetInputFocus(display, window, RevertToParent, CurrentTime); });
}

bool NativeWindowOps::SetOpacity(DesktopWindowId window, float opacity)
{
    const unsigned long atom = [&] {
        DesktopConnection::Locked locked(m_Connection);
        return m_Connection.Atom(locked, "_NET_WM_WINDOW_OPACITY");
    }();
    return Trapped(m_Connection, window, [&](Display* display, Window) {
        if (opacity >= 1.0f)
        {
            XDeleteProperty(display, window, atom);
            return;
        }
        // 0xFFFFFFFF is opaque.
        const long value = static_cast<long>(static_cast<unsigned long>(std::max(0.0f, opacity) * 4294967295.0));
        XChangeProperty(display, window, atom, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&value), 1);
    });
}

bool NativeWindowOps::SetTextProperty(DesktopWindowId window, const std::string& name, const std::string& value)
{
    unsigned long property = 0;
    unsigned long utf8 = 0;
    {
        DesktopConnection::Locked locked(m_Connection);
        property = m_Connection.Atom(locked, name.c_str());
        utf8 = m_Connection.Atom(locked, "UTF8_STRING");
    }
    return Trapped(m_Connection, window, [&](Display* display, Window) {
        XChangeProperty(display, window, property, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(value.data()), static_cast<int>(value.size()));
    });
}

std::string NativeWindowOps::TextProperty(DesktopWindowId window, const std::string& name)
{
    const unsigned long property = [&] {
        DesktopConnection::Locked locked(m_Connection);
        return m_Connection.Atom(locked, name.c_str());
    }();
    std::string text;
    Trapped(m_Connection, window, [&](Display* display, Window) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &items,
                               &remaining, &data) == Success && data && format == 8)
            text.assign(reinterpret_cast<const char*>(data), items);
        if (data)
            XFree(data);
    });
    return text;
}

void NativeWindowOps::Clear(DesktopWindowId window)
{
    Trapped(m_Connection, window, [&](Display* display, Window) { XClearWindow(display, window); });
}

namespace
{
// Where a colour channel of a TrueColor visual lies: the mask's lowest bit
// and its width.
struct ChannelLayout
{
    explicit ChannelLayout(unsigned long mask)
    {
        while (mask && !(mask & 1))
        {
            mask >>= 1;
            ++shift;
        }
        while (mask & 1)
        {
            mask >>= 1;
            ++bits;
        }
    }
    // An 8-bit channel value in this layout.
    unsigned long Place(uint32_t value) const
    {
        return bits >= 8 ? static_cast<unsigned long>(value) << (shift + bits - 8)
                         : static_cast<unsigned long>(value >> (8 - bits)) << shift;
    }
    int shift = 0;
    int bits = 0;
};

// The picture in the visual's pixel layout (32 bits a pixel); an alpha
// channel beyond the colour masks is made opaque.
std::vector<uint32_t> ToVisualPixels(const Visual* visual, int depth, const uint32_t* pixels, size_t count)
{
    const ChannelLayout red(visual->red_mask);
    const ChannelLayout green(visual->green_mask);
    const ChannelLayout blue(visual->blue_mask);
    const unsigned long colourBits = visual->red_mask | visual->green_mask | visual->blue_mask;
    const unsigned long alpha = depth == 32 ? ~colourBits & 0xFFFFFFFFUL : 0;
    std::vector<uint32_t> converted(count);
    for (size_t i = 0; i < count; ++i)
    {
        const uint32_t p = pixels[i];
        converted[i] = static_cast<uint32_t>(red.Place((p >> 16) & 0xFF) | green.Place((p >> 8) & 0xFF) |
                                             blue.Place(p & 0xFF) | alpha);
    }
    return converted;
}
} // namespace

bool NativeWindowOps::SetBackgroundPicture(DesktopWindowId window, int width, int height, const uint32_t* pixels)
{
    XWindowAttributes attributes;
    if (width <= 0 || height <= 0 || !pixels || !ReadAttributes(m_Connection, window, attributes))
        return false;
    const Visual* visual = attributes.visual;
    if (!visual || visual->c_class != TrueColor || (attributes.depth != 24 && attributes.depth != 32))
        return false;
    std::vector<uint32_t> converted =
        ToVisualPixels(visual, attributes.depth, pixels, static_cast<size_t>(width) * static_cast<size_t>(height));
    return Trapped(m_Connection, window, [&](Display* display, Window) {
        XImage image{};
        image.width = width;
        image.height = height;
        image.format = ZPixmap;
        image.data = reinterpret_cast<char*>(converted.data());
        // The pixels are 32-bit values in this machine's byte order.
        const int order = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? LSBFirst : MSBFirst;
        image.byte_order = order;
        image.bitmap_unit = 32;
        image.bitmap_bit_order = order;
        image.bitmap_pad = 32;
        image.depth = attributes.depth;
        image.bytes_per_line = width * 4;
        image.bits_per_pixel = 32;
        image.red_mask = visual->red_mask;
        image.green_mask = visual->green_mask;
        image.blue_mask = visual->blue_mask;
        if (!XInitImage(&image))
            return;
        const Pixmap picture = XCreatePixmap(display, window, static_cast<unsigned>(width),
                                             static_cast<unsigned>(height), static_cast<unsigned>(attributes.depth));
        GC gc = XCreateGC(display, picture, 0, nullptr);
        XPutImage(display, picture, gc, &image, 0, 0, 0, 0, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
        XFreeGC(display, gc);
        // The window keeps the pixmap as long as it is its background.
        XSetWindowBackgroundPixmap(display, window, picture);
        XFreePixmap(display, picture);
        XClearWindow(display, window);
    });
}

void NativeWindowOps::Sync()
{
    DesktopConnection::Locked locked(m_Connection);
    if (locked.Get())
        XSync(locked.Get(), False);
}

DesktopWindowId NativeWindowOps::Parent(DesktopWindowId window)
{
    Window parent = 0;
    const bool read = Trapped(m_Connection, window, [&](Display* display, Window) {
        Window root = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, window, &root, &parent, &children, &count) && children)
            XFree(children);
    });
    return read ? parent : 0;
}

std::vector<DesktopWindowId> NativeWindowOps::Children(DesktopWindowId window)
{
    std::vector<DesktopWindowId> result;
    const DesktopWindowId of = window ? window : m_Connection.Root();
    const bool read = Trapped(m_Connection, of, [&](Display* display, Window) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, of, &root, &parent, &children, &count) && children)
        {
            result.assign(children, children + count);
            XFree(children);
        }
    });
    return read ? result : std::vector<DesktopWindowId>();
}

DesktopRect NativeWindowOps::Geometry(DesktopWindowId window)
{
    XWindowAttributes attributes;
    if (!ReadAttributes(m_Connection, window, attributes))
        return DesktopRect();
    return DesktopRect{attributes.x, attributes.y, attributes.width, attributes.height};
}

DesktopRect NativeWindowOps::RootGeometry(DesktopWindowId window)
{
    XWindowAttributes attributes;
    int x = 0;
    int y = 0;
    const bool read = ReadAttributes(m_Connection, window, attributes) &&
                      Trapped(m_Connection, window, [&](Display* display, Window root) {
                          Window child = 0;
                          XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
                      });
    return read ? DesktopRect{x, y, attributes.width, attributes.height} : DesktopRect();
}

bool NativeWindowOps::IsMapped(DesktopWindowId window)
{
    XWindowAttributes attributes;
    return ReadAttributes(m_Connection, window, attributes) && attributes.map_state != IsUnmapped;
}

bool NativeWindowOps::IsOnScreen(DesktopWindowId window)
{
    XWindowAttributes attributes;
    return ReadAttributes(m_Connection, window, attributes) && attributes.map_state == IsViewable;
}

bool NativeWindowOps::IsOverrideRedirect(DesktopWindowId window)
{
    XWindowAttributes attributes;
    return ReadAttributes(m_Connection, window, attributes) && attributes.override_redirect;
}

std::string NativeWindowOps::Title(DesktopWindowId window)
{
    std::string title;
    Trapped(m_Connection, window, [&](Display* display, Window) {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name)
            title = name;
        if (name)
            XFree(name);
    });
    return title;
}

uint32_t NativeWindowOps::FocusedWindowProcess()
{
    DesktopConnection::Locked locked(m_Connection);
    Display* display = locked.Get();
    if (!display)
        return 0;
    const Atom pidAtom = m_Connection.Atom(locked, "_NET_WM_PID");
    DesktopConnection::ErrorTrap trap(locked);
    Window window = 0;
    int revert = 0;
    XGetInputFocus(display, &window, &revert);
    // None and PointerRoot name no window.
    while (window > PointerRoot && window != locked.Root())
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        const bool read = XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                             &count, &after, &data) == Success;
        const uint32_t pid = read && data && format == 32 && count == 1
                                 ? static_cast<uint32_t>(*reinterpret_cast<unsigned long*>(data))
                                 : 0;
        if (data)
            XFree(data);
        if (pid)
            return pid;
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int childCount = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &childCount))
            return 0;
        if (children)
            XFree(children);
        window = parent;
    }
    return 0;
}
