#include "AudioDevice.h"

#include "bass.h"

#include <AL/al.h>

namespace bass
{
namespace
{
// The enumeration extension lists every output; the basic one is the fallback.
ALCenum ListSpecifier(bool defaultOnly)
{
    if (alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT"))
        return defaultOnly ? ALC_DEFAULT_ALL_DEVICES_SPECIFIER : ALC_ALL_DEVICES_SPECIFIER;
    return defaultOnly ? ALC_DEFAULT_DEVICE_SPECIFIER : ALC_DEVICE_SPECIFIER;
}
}

std::vector<std::string> AudioDevice::OutputDevices()
{
    std::vector<std::string> names;
    const ALCchar* list = alcGetString(nullptr, ListSpecifier(false));
    // A run of NUL-terminated names ended by an empty one.
    for (const ALCchar* name = list; name && *name; name += names.back().size() + 1)
        names.emplace_back(name);
    return names;
}

std::string AudioDevice::DefaultOutputDevice()
{
    const ALCchar* name = alcGetString(nullptr, ListSpecifier(true));
    return name ? name : "";
}

std::unique_ptr<AudioDevice> AudioDevice::Open(const std::string& name, uint32_t rate, int& error)
{
    ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!device)
    {
        error = BASS_ERROR_DRIVER;
        return nullptr;
    }
    const ALCint attributes[] = {ALC_FREQUENCY, static_cast<ALCint>(rate), 0};
    ALCcontext* context = alcCreateContext(device, rate > 0 ? attributes : nullptr);
    if (!context || !alcMakeContextCurrent(context))
    {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        error = BASS_ERROR_DRIVER;
        return nullptr;
    }
    const ALCchar* opened = alcGetString(device, ListSpecifier(false));
    return std::unique_ptr<AudioDevice>(new AudioDevice(device, context, opened ? opened : name));
}

AudioDevice::AudioDevice(ALCdevice* device, ALCcontext* context, std::string name)
    : m_device(device), m_context(context), m_name(std::move(name))
{
}

AudioDevice::~AudioDevice()
{
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}
}
