#include "MonitorList.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cmath>
#include <cstring>

namespace
{
// The EDID property of an output, empty when it has none.
std::vector<uint8_t> ReadEdid(Display* display, RROutput output, Atom edidAtom)
{
    std::vector<uint8_t> edid;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XRRGetOutputProperty(display, output, edidAtom, 0, 256, False, False, AnyPropertyType, &type, &format,
                             &count, &after, &data) == Success &&
        data && format == 8)
        edid.assign(data, data + count);
    if (data)
        XFree(data);
    return edid;
}

std::string OutputName(Display* display, XRRScreenResources* resources, RROutput output)
{
    std::string name;
    if (XRROutputInfo* info = XRRGetOutputInfo(display, resources, output))
    {
        name.assign(info->name, static_cast<size_t>(std::max(info->nameLen, 0)));
        XRRFreeOutputInfo(info);
    }
    return name;
}
// A monitor's handle, rectangle and primary flag.
DesktopMonitor LayoutOf(const XRRMonitorInfo& info)
{
    DesktopMonitor monitor;
    monitor.rect = DesktopRect{info.x, info.y, info.width, info.height};
    monitor.handle = info.name;
    monitor.primary = info.primary != 0;
    return monitor;
}

// Reads the server's monitors under the connection's lock and X error trap and
// hands them to `use`, which fills the result; empty without RandR.
template <typename Use>
std::vector<DesktopMonitor> QueryMonitors(DesktopConnection& connection, Use use)
{
    std::vector<DesktopMonitor> result;
    DesktopConnection::Locked locked(connection);
    Display* display = locked.Get();
    if (!display || !connection.HasRandr())
        return result;
    DesktopConnection::ErrorTrap trap(locked);
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display, locked.Root(), True, &count);
    if (!monitors)
        return result;
    use(locked, display, monitors, count, result);
    XRRFreeMonitors(monitors);
    return result;
}
} // namespace

MonitorList::MonitorList(DesktopConnection& connection) : m_Connection(connection)
{
}

std::vector<DesktopMonitor> MonitorList::QueryLayout()
{
    return QueryMonitors(m_Connection,
                         [](DesktopConnection::Locked&, Display*, const XRRMonitorInfo* monitors, int count,
                            std::vector<DesktopMonitor>& result) {
                             for (int i = 0; i < count; ++i)
                                 result.push_back(LayoutOf(monitors[i]));
                         });
}

std::vector<DesktopMonitor> MonitorList::Query()
{
    return QueryMonitors(m_Connection, [this](DesktopConnection::Locked& locked, Display* display,
                                              const XRRMonitorInfo* monitors, int count,
                                              std::vector<DesktopMonitor>& result) {
        XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, locked.Root());
        const Atom edidAtom = m_Connection.Atom(locked, RR_PROPERTY_RANDR_EDID);
        for (int i = 0; i < count; ++i)
        {
            const XRRMonitorInfo& info = monitors[i];
            DesktopMonitor monitor = LayoutOf(info);
            monitor.dpi = Dpi(info.width, info.mwidth);
            if (info.noutput > 0 && info.outputs)
            {
                const std::vector<uint8_t> edid = ReadEdid(display, info.outputs[0], edidAtom);
                monitor.name = EdidMonitorName(edid.data(), edid.size());
                if (monitor.name.empty() && resources)
                    monitor.name = OutputName(display, resources, info.outputs[0]);
            }
            if (monitor.name.empty())
            {
                if (char* name = XGetAtomName(display, info.name))
                {
                    monitor.name = name;
                    XFree(name);
                }
            }
            result.push_back(monitor);
        }
        if (resources)
            XRRFreeScreenResources(resources);
    });
}

std::string MonitorList::EdidMonitorName(const uint8_t* edid, size_t size)
{
    static const uint8_t kHeader[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    if (!edid || size < 128 || std::memcmp(edid, kHeader, sizeof(kHeader)) != 0)
        return std::string();
    // Four 18-byte descriptors from offset 54; a display descriptor starts
    // with three zero bytes, then its tag; the name tag is 0xFC and its text
    // of up to 13 bytes ends at a line feed.
    for (size_t offset = 54; offset + 18 <= 126; offset += 18)
    {
        const uint8_t* descriptor = edid + offset;
        if (descriptor[0] != 0 || descriptor[1] != 0 || descriptor[2] != 0 || descriptor[3] != 0xFC)
            continue;
        std::string name;
        for (size_t i = 5; i < 18 && descriptor[i] != '\n'; ++i)
            name.push_back(static_cast<char>(descriptor[i]));
        const size_t end = name.find_last_not_of(' ');
        name.erase(end == std::string::npos ? 0 : end + 1);
        return name;
    }
    return std::string();
}

float MonitorList::Dpi(int pixels, int millimetres)
{
    if (pixels <= 0 || millimetres <= 0)
        return 96.0f;
    return static_cast<float>(pixels * 25.4 / millimetres);
}
