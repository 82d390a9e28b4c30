#pragma once

#include "AudioDevice.h"
#include "ByteSource.h"
#include "Channel.h"
#include "DeviceList.h"
#include "LastError.h"
#include "Sample.h"

#include "bass.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

namespace bass
{
// The library's state: the open device, the samples and channels by handle,
// the global settings and the thread that moves slides on, keeps streams
// filled and runs syncs. Every entry point works under its one lock.
class AudioLibrary
{
public:
    using Lock = std::unique_lock<std::mutex>;

    static AudioLibrary& Instance();

    // Runs body(lock) under the lock with the error code cleared; failures
    // that escape as exceptions become error codes.
    template <typename R, typename Body> R Call(R failure, Body&& body);
    // Runs body(channel) for the channel with that handle (BASS_ERROR_HANDLE when there is none).
    template <typename R, typename Body> R CallChannel(uint32_t handle, R failure, Body&& body);

    // The following run under the lock taken by Call.
    bool OutputPaused() const { return m_outputPaused; }
    bool Init(int device, uint32_t rate, uint32_t flags);
    bool Free(Lock& lock);
    bool GetDeviceInfo(uint32_t device, BASS_DEVICEINFO* info);
    uint32_t GetDevice();
    bool PauseOutput();
    bool StartOutput();
    bool SetSampleVolume(uint32_t value);
    HSTREAM CreateStream(std::unique_ptr<ByteSource> source, uint32_t flags);
    bool FreeStream(HSTREAM handle, Lock& lock);
    HSAMPLE LoadSample(std::unique_ptr<ByteSource> source, uint32_t maxChannels, uint32_t flags);
    bool FreeSample(HSAMPLE handle, Lock& lock);
    HCHANNEL GetSampleChannel(HSAMPLE handle, bool onlyNew, Lock& lock);
    HSYNC SetSync(uint32_t handle, uint32_t type, SYNCPROC* proc, void* user);
    // A sample handle sets the defaults of the sample's new channels.
    bool Set3DAttributes(uint32_t handle, int mode, float min, float max, int iangle, int oangle, float outvol);
    bool Set3DPosition(uint32_t handle, const BASS_3DVECTOR* pos, const BASS_3DVECTOR* orient,
                       const BASS_3DVECTOR* vel);
    bool Set3DFactors(float distance, float rolloff, float doppler);
    // Null pointers skip their factor.
    bool Get3DFactors(float* distance, float* rolloff, float* doppler) const;
    bool SetListener(const BASS_3DVECTOR* pos, const BASS_3DVECTOR* vel, const BASS_3DVECTOR* front,
                     const BASS_3DVECTOR* top);
    void Apply3D();
    // The decoded form of a channel or sample; null with BASS_ERROR_HANDLE.
    const SoundFormat* FormatOf(uint32_t handle);

private:
    AudioLibrary() = default;
    ~AudioLibrary();

    Channel* FindChannel(uint32_t handle);
    uint32_t NextHandle();
    uint32_t AddChannel(std::unique_ptr<Channel> channel);
    // Waits while a sync of the channel runs on another thread, then frees it.
    void FreeChannel(uint32_t handle, Lock& lock);
    void WaitForSync(uint32_t channel, Lock& lock);
    bool OnWorker() const;
    bool On3DDevice() const;
    void ResetListener();
    void WorkerLoop(uint64_t generation);
    void RunSyncs(const std::vector<SyncCall>& calls, uint64_t generation, Lock& lock);

    std::mutex m_mutex;
    std::unique_ptr<AudioDevice> m_device;
    bool m_3dEnabled = false;
    bool m_freeing = false;
    DeviceList m_devices;
    std::map<uint32_t, std::unique_ptr<Sample>> m_samples;
    std::map<uint32_t, std::unique_ptr<Channel>> m_channels;
    uint32_t m_lastHandle = 0;
    bool m_outputPaused = false;
    // Kept across Free and Init, like every configuration option.
    uint32_t m_sampleVolume = 10000;

    float m_distanceFactor = 1.0f;
    float m_rolloffFactor = 1.0f;
    float m_dopplerFactor = 1.0f;
    BASS_3DVECTOR m_listenerPosition = {};
    BASS_3DVECTOR m_listenerVelocity = {};
    BASS_3DVECTOR m_listenerFront = {};
    BASS_3DVECTOR m_listenerTop = {};
    bool m_factorsChanged = false;
    bool m_listenerChanged = false;

    std::thread m_worker;
    std::thread::id m_workerId;
    uint64_t m_generation = 0;
    std::condition_variable m_wakeWorker;
    uint32_t m_syncChannel = 0;
    std::condition_variable m_syncDone;
};

template <typename R, typename Body> R AudioLibrary::Call(R failure, Body&& body)
{
    try
    {
        Lock lock(m_mutex);
        SetLastError(BASS_OK);
        return body(lock);
    }
    catch (const std::bad_alloc&)
    {
        return Fail(BASS_ERROR_MEM, failure);
    }
    catch (...)
    {
        return Fail(BASS_ERROR_UNKNOWN, failure);
    }
}

template <typename R, typename Body> R AudioLibrary::CallChannel(uint32_t handle, R failure, Body&& body)
{
    return Call(failure, [&](Lock&) -> R {
        Channel* channel = FindChannel(handle);
        if (!channel)
            return failure;
        return body(*channel);
    });
}
}
