#include "AudioLibrary.h"

#include "SampleChannel.h"
#include "SoundDecoder.h"
#include "StreamChannel.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace bass
{
namespace
{
const std::chrono::milliseconds kWorkerInterval(5);
const float kSpeedOfSound = 343.3f;
const uint32_t kFullSampleVolume = 10000;
const uint32_t kMaxSampleChannels = 65535;

// OpenAL is right-handed with -z in front; the interface is left-handed with +z in front.
void SetListenerVector(ALenum parameter, const BASS_3DVECTOR& v)
{
    alListener3f(parameter, v.x, v.y, -v.z);
}

void Assign(BASS_3DVECTOR& target, const BASS_3DVECTOR* value)
{
    if (value)
        target = *value;
}
}

AudioLibrary& AudioLibrary::Instance()
{
    static AudioLibrary library;
    return library;
}

AudioLibrary::~AudioLibrary()
{
    {
        Lock lock(m_mutex);
        ++m_generation;
    }
    m_wakeWorker.notify_all();
    if (m_worker.joinable())
    {
        if (OnWorker())
            m_worker.detach();
        else
            m_worker.join();
    }
    // A program that ends without BASS_Free leaves its sounds to the system:
    // OpenAL may already be shut down by now.
    for (auto& entry : m_channels)
        entry.second.release();
    for (auto& entry : m_samples)
        entry.second.release();
    m_device.release();
}

uint32_t AudioLibrary::NextHandle()
{
    // 0 and -1 mean failure to the caller.
    do
        ++m_lastHandle;
    while (m_lastHandle == 0 || m_lastHandle == static_cast<uint32_t>(-1) || m_channels.count(m_lastHandle) ||
           m_samples.count(m_lastHandle));
    return m_lastHandle;
}

Channel* AudioLibrary::FindChannel(uint32_t handle)
{
    auto found = m_channels.find(handle);
    if (found == m_channels.end())
        return Fail(BASS_ERROR_HANDLE, nullptr);
    return found->second.get();
}

const SoundFormat* AudioLibrary::FormatOf(uint32_t handle)
{
    auto sample = m_samples.find(handle);
    if (sample != m_samples.end())
        return &sample->second->Format();
    Channel* channel = FindChannel(handle);
    return channel ? &channel->Format() : nullptr;
}

bool AudioLibrary::On3DDevice() const
{
    return m_device && m_3dEnabled;
}

bool AudioLibrary::Init(int device, uint32_t rate, uint32_t flags)
{
    if (m_device || m_freeing)
        return Fail(BASS_ERROR_ALREADY, false);
    m_devices.Refresh("");
    std::string name;
    if (device >= 0)
    {
        if (static_cast<size_t>(device) >= m_devices.Count())
            return Fail(BASS_ERROR_DEVICE, false);
        name = m_devices.Name(static_cast<size_t>(device));
    }
    int error = BASS_OK;
    m_device = AudioDevice::Open(name, rate, error);
    if (!m_device)
        return Fail(error, false);
    m_3dEnabled = (flags & BASS_DEVICE_3D) != 0;
    m_outputPaused = false;
    m_distanceFactor = m_rolloffFactor = m_dopplerFactor = 1.0f;
    ResetListener();
    m_factorsChanged = m_listenerChanged = true;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    Apply3D();
    m_worker = std::thread(&AudioLibrary::WorkerLoop, this, m_generation);
    m_workerId = m_worker.get_id();
    return true;
}

void AudioLibrary::ResetListener()
{
    m_listenerPosition = {0.0f, 0.0f, 0.0f};
    m_listenerVelocity = {0.0f, 0.0f, 0.0f};
    m_listenerFront = {0.0f, 0.0f, 1.0f};
    m_listenerTop = {0.0f, 1.0f, 0.0f};
}

bool AudioLibrary::Free(Lock& lock)
{
    if (!m_device || m_freeing)
        return Fail(BASS_ERROR_INIT, false);
    m_freeing = true;
    ++m_generation;
    m_wakeWorker.notify_all();
    lock.unlock();
    // A sync procedure may free the library from the worker itself.
    if (OnWorker())
        m_worker.detach();
    else
        m_worker.join();
    lock.lock();
    while (!m_channels.empty())
        FreeChannel(m_channels.begin()->first, lock);
    m_samples.clear();
    m_device.reset();
    m_outputPaused = false;
    m_freeing = false;
    return true;
}

bool AudioLibrary::GetDeviceInfo(uint32_t device, BASS_DEVICEINFO* info)
{
    if (!info)
        return Fail(BASS_ERROR_ILLPARAM, false);
    const std::string open = m_device ? m_device->Name() : "";
    m_devices.Refresh(open);
    if (device >= m_devices.Count())
        return Fail(BASS_ERROR_DEVICE, false);
    m_devices.Describe(device, open, *info);
    return true;
}

uint32_t AudioLibrary::GetDevice()
{
    if (!m_device)
        return Fail(BASS_ERROR_INIT, static_cast<uint32_t>(-1));
    m_devices.Refresh(m_device->Name());
    return static_cast<uint32_t>(m_devices.IndexOf(m_device->Name()));
}

bool AudioLibrary::PauseOutput()
{
    if (!m_device)
        return Fail(BASS_ERROR_INIT, false);
    if (m_outputPaused)
        return true;
    for (auto& entry : m_channels)
    {
        // A sound that has just finished must not start again on resume.
        entry.second->UpdatePlayback(false);
        entry.second->OutputPaused();
    }
    m_outputPaused = true;
    return true;
}

bool AudioLibrary::StartOutput()
{
    if (!m_device)
        return Fail(BASS_ERROR_INIT, false);
    if (!m_outputPaused)
        return true;
    m_outputPaused = false;
    for (auto& entry : m_channels)
        entry.second->OutputResumed();
    return true;
}

bool AudioLibrary::SetSampleVolume(uint32_t value)
{
    if (value > kFullSampleVolume)
        return Fail(BASS_ERROR_ILLPARAM, false);
    m_sampleVolume = value;
    for (auto& entry : m_channels)
    {
        if (entry.second->IsSampleChannel())
            entry.second->SetGainScale(static_cast<float>(value) / kFullSampleVolume);
    }
    return true;
}

uint32_t AudioLibrary::AddChannel(std::unique_ptr<Channel> channel)
{
    if (channel->IsSampleChannel())
        channel->SetGainScale(static_cast<float>(m_sampleVolume) / kFullSampleVolume);
    channel->Apply3D(m_rolloffFactor);
    const uint32_t handle = channel->Handle();
    m_channels[handle] = std::move(channel);
    return handle;
}

HSTREAM AudioLibrary::CreateStream(std::unique_ptr<ByteSource> source, uint32_t flags)
{
    if (!m_device)
        return Fail(BASS_ERROR_INIT, 0u);
    if (flags & BASS_SAMPLE_3D)
        return Fail(BASS_ERROR_NOTAVAIL, 0u);
    int error = BASS_OK;
    std::unique_ptr<SoundDecoder> decoder = SoundDecoder::Open(std::move(source), error);
    if (!decoder)
        return Fail(error, 0u);
    std::unique_ptr<StreamChannel> stream =
        StreamChannel::Create(NextHandle(), std::move(decoder), flags & BASS_SAMPLE_LOOP);
    if (!stream)
        return Fail(BASS_ERROR_NOCHAN, 0u);
    return AddChannel(std::move(stream));
}

bool AudioLibrary::FreeStream(HSTREAM handle, Lock& lock)
{
    Channel* channel = FindChannel(handle);
    if (!channel)
        return false;
    if (channel->IsSampleChannel())
        return Fail(BASS_ERROR_HANDLE, false);
    FreeChannel(handle, lock);
    return true;
}

HSAMPLE AudioLibrary::LoadSample(std::unique_ptr<ByteSource> source, uint32_t maxChannels, uint32_t flags)
{
    if (!m_device)
        return Fail(BASS_ERROR_INIT, 0u);
    if (maxChannels < 1 || maxChannels > kMaxSampleChannels)
        return Fail(BASS_ERROR_ILLPARAM, 0u);
    if ((flags & BASS_SAMPLE_3D) && !m_3dEnabled)
        return Fail(BASS_ERROR_NO3D, 0u);
    int error = BASS_OK;
    std::unique_ptr<SoundDecoder> decoder = SoundDecoder::Open(std::move(source), error);
    if (!decoder)
        return Fail(error, 0u);
    std::unique_ptr<Sample> sample =
        Sample::Load(NextHandle(), *decoder, maxChannels, flags & (BASS_SAMPLE_LOOP | BASS_SAMPLE_3D), error);
    if (!sample)
        return Fail(error, 0u);
    const uint32_t handle = sample->Handle();
    m_samples[handle] = std::move(sample);
    return handle;
}

bool AudioLibrary::FreeSample(HSAMPLE handle, Lock& lock)
{
    if (!m_samples.count(handle))
        return Fail(BASS_ERROR_HANDLE, false);
    // Freeing a channel may wait for its sync: look the sample up again each time.
    for (auto found = m_samples.find(handle); found != m_samples.end(); found = m_samples.find(handle))
    {
        if (found->second->Channels().empty())
        {
            m_samples.erase(found);
            break;
        }
        FreeChannel(found->second->Channels().front(), lock);
    }
    return true;
}

HCHANNEL AudioLibrary::GetSampleChannel(HSAMPLE handle, bool onlyNew, Lock& lock)
{
    auto found = m_samples.find(handle);
    if (found == m_samples.end())
        return Fail(BASS_ERROR_HANDLE, 0u);
    const std::vector<uint32_t>& channels = found->second->Channels();
    if (channels.size() >= found->second->MaxChannels())
    {
        if (onlyNew)
            return Fail(BASS_ERROR_NOCHAN, 0u);
        // Take over a channel that is not playing, else the oldest.
        auto idle = std::find_if(channels.begin(), channels.end(), [this](uint32_t channel) {
            return m_channels[channel]->Activity(m_outputPaused) != BASS_ACTIVE_PLAYING;
        });
        FreeChannel(idle != channels.end() ? *idle : channels.front(), lock);
        // The wait for a running sync may have let the sample go.
        found = m_samples.find(handle);
        if (found == m_samples.end())
            return Fail(BASS_ERROR_HANDLE, 0u);
    }
    Sample& sample = *found->second;
    std::unique_ptr<SampleChannel> channel = SampleChannel::Create(NextHandle(), sample);
    if (!channel)
        return Fail(BASS_ERROR_NOCHAN, 0u);
    sample.Channels().push_back(channel->Handle());
    return AddChannel(std::move(channel));
}

bool AudioLibrary::OnWorker() const
{
    return m_workerId == std::this_thread::get_id();
}

void AudioLibrary::WaitForSync(uint32_t channel, Lock& lock)
{
    if (OnWorker())
        return;
    m_syncDone.wait(lock, [this, channel] { return m_syncChannel != channel; });
}

void AudioLibrary::FreeChannel(uint32_t handle, Lock& lock)
{
    // The sync procedure's user data usually dies with the channel: let a running one finish first.
    WaitForSync(handle, lock);
    auto found = m_channels.find(handle);
    if (found == m_channels.end())
        return;
    if (auto* sampleChannel = dynamic_cast<SampleChannel*>(found->second.get()))
    {
        std::vector<uint32_t>& channels = m_samples.at(sampleChannel->SampleHandle())->Channels();
        channels.erase(std::remove(channels.begin(), channels.end(), handle), channels.end());
    }
    m_channels.erase(found);
}

HSYNC AudioLibrary::SetSync(uint32_t handle, uint32_t type, SYNCPROC* proc, void* user)
{
    Channel* channel = FindChannel(handle);
    if (!channel)
        return 0;
    if ((type & ~(BASS_SYNC_ONETIME | BASS_SYNC_MIXTIME)) != BASS_SYNC_SLIDE)
        return Fail(BASS_ERROR_ILLTYPE, 0u);
    if (!proc)
        return Fail(BASS_ERROR_ILLPARAM, 0u);
    return channel->AddSync(NextHandle(), type, proc, user);
}

bool AudioLibrary::Set3DAttributes(uint32_t handle, int mode, float min, float max, int iangle, int oangle,
                                   float outvol)
{
    Sound3D* settings = nullptr;
    Channel* channel = nullptr;
    bool is3D = false;
    auto sample = m_samples.find(handle);
    if (sample != m_samples.end())
    {
        settings = &sample->second->Defaults3D();
        is3D = (sample->second->Flags() & BASS_SAMPLE_3D) != 0;
    }
    else
    {
        channel = FindChannel(handle);
        if (!channel)
            return false;
        settings = &channel->Settings3D();
        is3D = channel->Is3D();
    }
    if (!is3D || !On3DDevice())
        return Fail(BASS_ERROR_NO3D, false);
    if (!settings->SetAttributes(mode, min, max, iangle, oangle, outvol))
        return Fail(BASS_ERROR_ILLPARAM, false);
    if (channel)
        channel->Mark3DChanged();
    return true;
}

bool AudioLibrary::Set3DPosition(uint32_t handle, const BASS_3DVECTOR* pos, const BASS_3DVECTOR* orient,
                                 const BASS_3DVECTOR* vel)
{
    Channel* channel = FindChannel(handle);
    if (!channel)
        return false;
    if (!channel->Is3D() || !On3DDevice())
        return Fail(BASS_ERROR_NO3D, false);
    Sound3D& settings = channel->Settings3D();
    Assign(settings.position, pos);
    Assign(settings.orientation, orient);
    Assign(settings.velocity, vel);
    channel->Mark3DChanged();
    return true;
}

bool AudioLibrary::Set3DFactors(float distance, float rolloff, float doppler)
{
    if (!On3DDevice())
        return Fail(m_device ? BASS_ERROR_NO3D : BASS_ERROR_INIT, false);
    if (std::isnan(distance) || std::isnan(rolloff) || std::isnan(doppler) || rolloff > 10.0f || doppler > 10.0f)
        return Fail(BASS_ERROR_ILLPARAM, false);
    if (distance > 0.0f)
        m_distanceFactor = distance;
    if (rolloff >= 0.0f)
        m_rolloffFactor = rolloff;
    if (doppler >= 0.0f)
        m_dopplerFactor = doppler;
    m_factorsChanged = true;
    return true;
}

bool AudioLibrary::Get3DFactors(float* distance, float* rolloff, float* doppler) const
{
    if (!On3DDevice())
        return Fail(m_device ? BASS_ERROR_NO3D : BASS_ERROR_INIT, false);
    if (distance)
        *distance = m_distanceFactor;
    if (rolloff)
        *rolloff = m_rolloffFactor;
    if (doppler)
        *doppler = m_dopplerFactor;
    return true;
}

bool AudioLibrary::SetListener(const BASS_3DVECTOR* pos, const BASS_3DVECTOR* vel, const BASS_3DVECTOR* front,
                               const BASS_3DVECTOR* top)
{
    if (!On3DDevice())
        return Fail(m_device ? BASS_ERROR_NO3D : BASS_ERROR_INIT, false);
    Assign(m_listenerPosition, pos);
    Assign(m_listenerVelocity, vel);
    Assign(m_listenerFront, front);
    Assign(m_listenerTop, top);
    m_listenerChanged = true;
    return true;
}

void AudioLibrary::Apply3D()
{
    if (!m_device)
        return;
    // Only what changed is handed to OpenAL: scenes place every sound every frame.
    if (m_factorsChanged)
    {
        // Distances are in units of distanceFactor metres.
        alSpeedOfSound(kSpeedOfSound / m_distanceFactor);
        alDopplerFactor(m_dopplerFactor);
    }
    if (m_listenerChanged)
    {
        SetListenerVector(AL_POSITION, m_listenerPosition);
        SetListenerVector(AL_VELOCITY, m_listenerVelocity);
        const ALfloat orientation[6] = {m_listenerFront.x, m_listenerFront.y, -m_listenerFront.z,
                                        m_listenerTop.x,   m_listenerTop.y,   -m_listenerTop.z};
        alListenerfv(AL_ORIENTATION, orientation);
    }
    for (auto& entry : m_channels)
    {
        if (m_factorsChanged || entry.second->Has3DChanges())
            entry.second->Apply3D(m_rolloffFactor);
    }
    m_factorsChanged = false;
    m_listenerChanged = false;
}

void AudioLibrary::WorkerLoop(uint64_t generation)
{
    Lock lock(m_mutex);
    // Free moves the generation on; a worker left over from an earlier Init stops then too.
    while (m_generation == generation)
    {
        m_wakeWorker.wait_for(lock, kWorkerInterval, [this, generation] { return m_generation != generation; });
        if (m_generation != generation)
            break;
        std::vector<SyncCall> fired;
        const Clock::time_point now = Clock::now();
        for (auto& entry : m_channels)
        {
            entry.second->AdvanceSlides(now, fired);
            entry.second->UpdatePlayback(m_outputPaused);
        }
        RunSyncs(fired, generation, lock);
    }
}

void AudioLibrary::RunSyncs(const std::vector<SyncCall>& calls, uint64_t generation, Lock& lock)
{
    for (const SyncCall& call : calls)
    {
        // A channel freed by an earlier procedure takes its syncs with it.
        if (m_generation != generation || !m_channels.count(call.channel))
            continue;
        m_syncChannel = call.channel;
        lock.unlock();
        call.proc(call.sync, call.channel, call.data, call.user);
        lock.lock();
        m_syncChannel = 0;
        m_syncDone.notify_all();
    }
}
}
