#pragma once

#include "DesktopConnection.h"
#include "DesktopTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The monitors RandR lists (XRRGetMonitors, active ones), in its order.
class MonitorList
{
public:
    explicit MonitorList(DesktopConnection& connection = DesktopConnection::Process());

    // Empty without a display or RandR.
    std::vector<DesktopMonitor> Query();
    // The same list with handles, rectangles and the primary flag only (no
    // names or dpi): one round trip to the server, for looking for changes.
    std::vector<DesktopMonitor> QueryLayout();

    // The monitor name from an EDID block's monitor-name descriptor (0xFC),
    // trimmed; empty when the block is shorter than 128 bytes, has a wrong
    // header or no such descriptor.
    static std::string EdidMonitorName(const uint8_t* edid, size_t size);
    // Pixels per inch from pixels over millimetres; 96 for a size of 0.
    static float Dpi(int pixels, int millimetres);

private:
    DesktopConnection& m_Connection;
};
