#pragma once

#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bass
{
// One open OpenAL output device with its context, current while it exists.
class AudioDevice
{
public:
    // The output devices OpenAL offers now, and the name of the default one.
    static std::vector<std::string> OutputDevices();
    static std::string DefaultOutputDevice();

    // Opens the named device (empty: the default one) at the given rate (0:
    // the device's own). Null with error set when it cannot be opened.
    static std::unique_ptr<AudioDevice> Open(const std::string& name, uint32_t rate, int& error);
    ~AudioDevice();

    // The name under which OpenAL lists the open device.
    const std::string& Name() const { return m_name; }

private:
    AudioDevice(ALCdevice* device, ALCcontext* context, std::string name);

    ALCdevice* m_device;
    ALCcontext* m_context;
    std::string m_name;
};
}
