#pragma once

#include "bass.h"

#include <set>
#include <string>
#include <vector>

namespace bass
{
// The output devices by index, with names that stay valid for the life of
// the process (the interface hands out plain pointers to them).
class DeviceList
{
public:
    // Enumerates the devices again; the open device stays listed.
    void Refresh(const std::string& openDevice);
    size_t Count() const { return m_names.size(); }
    const std::string& Name(size_t index) const { return m_names[index]; }
    // The index of a device, or Count() when it is not listed.
    size_t IndexOf(const std::string& name) const;
    void Describe(size_t index, const std::string& openDevice, BASS_DEVICEINFO& info);

private:
    std::vector<std::string> m_names;
    std::string m_default;
    std::set<std::string> m_stableNames;
};
}
