#include "DeviceList.h"

#include "AudioDevice.h"

#include <algorithm>

namespace bass
{
namespace
{
const char* const kDriverName = "OpenAL Soft";
}

void DeviceList::Refresh(const std::string& openDevice)
{
    m_names = AudioDevice::OutputDevices();
    m_default = AudioDevice::DefaultOutputDevice();
    if (!openDevice.empty() && IndexOf(openDevice) == Count())
        m_names.push_back(openDevice);
}

size_t DeviceList::IndexOf(const std::string& name) const
{
    return static_cast<size_t>(std::find(m_names.begin(), m_names.end(), name) - m_names.begin());
}

void DeviceList::Describe(size_t index, const std::string& openDevice, BASS_DEVICEINFO& info)
{
    const std::string& name = m_names[index];
    info.name = m_stableNames.insert(name).first->c_str();
    info.driver = kDriverName;
    info.flags = BASS_DEVICE_ENABLED;
    if (name == m_default)
        info.flags |= BASS_DEVICE_DEFAULT;
    if (name == openDevice)
        info.flags |= BASS_DEVICE_INIT;
}
}
