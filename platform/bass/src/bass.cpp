// The exported entry points: argument checks and the mapping onto the
// library's state and channels.
#include "bass.h"

#include "AudioLibrary.h"
#include "FileByteSource.h"
#include "MemoryByteSource.h"
#include "UserByteSource.h"

#include <cmath>
#include <memory>

using bass::AudioLibrary;
using bass::Channel;
using bass::Clock;
using bass::Fail;

namespace
{
const uint32_t kVersion = 0x02040000;
const uint32_t kFailed32 = static_cast<uint32_t>(-1);
const uint64_t kFailed64 = static_cast<uint64_t>(-1);

AudioLibrary& Library()
{
    return AudioLibrary::Instance();
}

// The bytes a stream or sample is decoded from: memory of the caller or a file.
std::unique_ptr<bass::ByteSource> OpenSource(int mem, const void* file, uint64_t offset, uint64_t length, int& error)
{
    if (!file || (mem && length == 0))
    {
        error = BASS_ERROR_ILLPARAM;
        return nullptr;
    }
    if (mem)
        return std::make_unique<bass::MemoryByteSource>(static_cast<const unsigned char*>(file) + offset, length);
    std::unique_ptr<bass::ByteSource> source =
        bass::FileByteSource::Open(static_cast<const char*>(file), offset, length);
    if (!source)
        error = BASS_ERROR_FILEOPEN;
    return source;
}

// Opens what a stream or sample is made from and hands it to create.
template <typename Create>
uint32_t CreateFrom(int mem, const void* file, uint64_t offset, uint64_t length, Create&& create)
{
    return Library().Call(0u, [&](AudioLibrary::Lock&) {
        int error = BASS_OK;
        std::unique_ptr<bass::ByteSource> source = OpenSource(mem, file, offset, length, error);
        if (!source)
            return Fail(error, 0u);
        return create(std::move(source));
    });
}

bool ValidPositionMode(uint32_t mode)
{
    return mode == BASS_POS_BYTE;
}
}

// Every definition below has the C linkage of its declaration in bass.h.
int BASS_ErrorGetCode(void)
{
    return bass::GetLastError();
}

uint32_t BASS_GetVersion(void)
{
    bass::SetLastError(BASS_OK);
    return kVersion;
}

int BASS_Init(int device, uint32_t freq, uint32_t flags, void*, const void*)
{
    return Library().Call(0, [&](AudioLibrary::Lock&) { return Library().Init(device, freq, flags) ? 1 : 0; });
}

int BASS_Free(void)
{
    return Library().Call(0, [](AudioLibrary::Lock& lock) { return Library().Free(lock) ? 1 : 0; });
}

int BASS_GetDeviceInfo(uint32_t device, BASS_DEVICEINFO* info)
{
    return Library().Call(0, [&](AudioLibrary::Lock&) { return Library().GetDeviceInfo(device, info) ? 1 : 0; });
}

uint32_t BASS_GetDevice(void)
{
    return Library().Call(kFailed32, [](AudioLibrary::Lock&) { return Library().GetDevice(); });
}

int BASS_Pause(void)
{
    return Library().Call(0, [](AudioLibrary::Lock&) { return Library().PauseOutput() ? 1 : 0; });
}

int BASS_Start(void)
{
    return Library().Call(0, [](AudioLibrary::Lock&) { return Library().StartOutput() ? 1 : 0; });
}

int BASS_SetConfig(uint32_t option, uint32_t value)
{
    return Library().Call(0, [&](AudioLibrary::Lock&) {
        if (option != BASS_CONFIG_GVOL_SAMPLE)
            return Fail(BASS_ERROR_ILLTYPE, 0);
        return Library().SetSampleVolume(value) ? 1 : 0;
    });
}

HSTREAM BASS_StreamCreateFile(int mem, const void* file, uint64_t offset, uint64_t length, uint32_t flags)
{
    return CreateFrom(mem, file, offset, length, [&](std::unique_ptr<bass::ByteSource> source) {
        return Library().CreateStream(std::move(source), flags);
    });
}

HSTREAM BASS_StreamCreateFileUser(uint32_t system, uint32_t flags, const BASS_FILEPROCS* procs, void* user)
{
    return Library().Call(0u, [&](AudioLibrary::Lock&) {
        if (system != STREAMFILE_NOBUFFER || !procs || !procs->read || !procs->seek || !procs->length)
            return Fail(BASS_ERROR_ILLPARAM, 0u);
        // From here on the caller's file is closed through its procedure, also when creation fails.
        return Library().CreateStream(std::make_unique<bass::UserByteSource>(*procs, user), flags);
    });
}

int BASS_StreamFree(HSTREAM handle)
{
    return Library().Call(0, [&](AudioLibrary::Lock& lock) { return Library().FreeStream(handle, lock) ? 1 : 0; });
}

HSAMPLE BASS_SampleLoad(int mem, const void* file, uint64_t offset, uint32_t length, uint32_t max, uint32_t flags)
{
    return CreateFrom(mem, file, offset, length, [&](std::unique_ptr<bass::ByteSource> source) {
        return Library().LoadSample(std::move(source), max, flags);
    });
}

int BASS_SampleFree(HSAMPLE handle)
{
    return Library().Call(0, [&](AudioLibrary::Lock& lock) { return Library().FreeSample(handle, lock) ? 1 : 0; });
}

HCHANNEL BASS_SampleGetChannel(HSAMPLE handle, int onlynew)
{
    return Library().Call(
        0u, [&](AudioLibrary::Lock& lock) { return Library().GetSampleChannel(handle, onlynew != 0, lock); });
}

int BASS_ChannelPlay(uint32_t handle, int restart)
{
    return Library().CallChannel(
        handle, 0, [&](Channel& channel) { return channel.Play(restart != 0, Library().OutputPaused()) ? 1 : 0; });
}

int BASS_ChannelPause(uint32_t handle)
{
    return Library().CallChannel(handle, 0, [](Channel& channel) { return channel.Pause() ? 1 : 0; });
}

uint32_t BASS_ChannelIsActive(uint32_t handle)
{
    return Library().CallChannel(handle, static_cast<uint32_t>(BASS_ACTIVE_STOPPED),
                                 [](Channel& channel) { return channel.Activity(Library().OutputPaused()); });
}

uint32_t BASS_ChannelGetLevel(uint32_t handle)
{
    return Library().CallChannel(handle, kFailed32,
                                 [](Channel& channel) { return channel.Level(Library().OutputPaused()); });
}

uint32_t BASS_ChannelFlags(uint32_t handle, uint32_t flags, uint32_t mask)
{
    return Library().CallChannel(handle, kFailed32, [&](Channel& channel) { return channel.Flags(flags, mask); });
}

int BASS_ChannelGetAttribute(uint32_t handle, uint32_t attrib, float* value)
{
    return Library().CallChannel(handle, 0, [&](Channel& channel) {
        if (!value)
            return Fail(BASS_ERROR_ILLPARAM, 0);
        return channel.GetAttribute(attrib, *value, Clock::now()) ? 1 : 0;
    });
}

int BASS_ChannelSetAttribute(uint32_t handle, uint32_t attrib, float value)
{
    return Library().CallChannel(handle, 0,
                                 [&](Channel& channel) { return channel.SetAttribute(attrib, value) ? 1 : 0; });
}

int BASS_ChannelSlideAttribute(uint32_t handle, uint32_t attrib, float value, uint32_t time)
{
    return Library().CallChannel(
        handle, 0, [&](Channel& channel) { return channel.SlideAttribute(attrib, value, time, Clock::now()) ? 1 : 0; });
}

HSYNC BASS_ChannelSetSync(uint32_t handle, uint32_t type, uint64_t, SYNCPROC* proc, void* user)
{
    return Library().Call(0u, [&](AudioLibrary::Lock&) { return Library().SetSync(handle, type, proc, user); });
}

uint64_t BASS_ChannelGetPosition(uint32_t handle, uint32_t mode)
{
    return Library().CallChannel(handle, kFailed64, [&](Channel& channel) {
        if (!ValidPositionMode(mode))
            return Fail(BASS_ERROR_NOTAVAIL, kFailed64);
        channel.UpdatePlayback(Library().OutputPaused());
        return channel.Format().FramesToBytes(channel.Position());
    });
}

int BASS_ChannelSetPosition(uint32_t handle, uint64_t pos, uint32_t mode)
{
    return Library().CallChannel(handle, 0, [&](Channel& channel) {
        if (!ValidPositionMode(mode))
            return Fail(BASS_ERROR_NOTAVAIL, 0);
        return channel.SetPosition(channel.Format().BytesToFrames(pos), Library().OutputPaused()) ? 1 : 0;
    });
}

uint64_t BASS_ChannelGetLength(uint32_t handle, uint32_t mode)
{
    return Library().CallChannel(handle, kFailed64, [&](Channel& channel) {
        if (!ValidPositionMode(mode) || channel.Length() < 0)
            return Fail(BASS_ERROR_NOTAVAIL, kFailed64);
        return channel.Format().FramesToBytes(static_cast<uint64_t>(channel.Length()));
    });
}

double BASS_ChannelBytes2Seconds(uint32_t handle, uint64_t pos)
{
    return Library().Call(-1.0, [&](AudioLibrary::Lock&) {
        const bass::SoundFormat* format = Library().FormatOf(handle);
        if (!format)
            return -1.0;
        return static_cast<double>(pos) / (static_cast<double>(format->rate) * format->BytesPerFrame());
    });
}

uint64_t BASS_ChannelSeconds2Bytes(uint32_t handle, double pos)
{
    return Library().Call(kFailed64, [&](AudioLibrary::Lock&) {
        const bass::SoundFormat* format = Library().FormatOf(handle);
        if (!format)
            return kFailed64;
        if (!(pos >= 0.0) || !std::isfinite(pos))
            return Fail(BASS_ERROR_ILLPARAM, kFailed64);
        return format->FramesToBytes(static_cast<uint64_t>(pos * format->rate));
    });
}

int BASS_ChannelUpdate(uint32_t handle, uint32_t)
{
    // Samples have no buffer to refill: for them this succeeds without doing anything.
    return Library().CallChannel(handle, 0, [](Channel& channel) {
        channel.UpdatePlayback(Library().OutputPaused());
        return 1;
    });
}

int BASS_ChannelSet3DAttributes(uint32_t handle, int mode, float min, float max, int iangle, int oangle, float outvol)
{
    return Library().Call(0, [&](AudioLibrary::Lock&) {
        return Library().Set3DAttributes(handle, mode, min, max, iangle, oangle, outvol) ? 1 : 0;
    });
}

int BASS_ChannelSet3DPosition(uint32_t handle, const BASS_3DVECTOR* pos, const BASS_3DVECTOR* orient,
                              const BASS_3DVECTOR* vel)
{
    return Library().Call(
        0, [&](AudioLibrary::Lock&) { return Library().Set3DPosition(handle, pos, orient, vel) ? 1 : 0; });
}

int BASS_Set3DFactors(float distf, float rollf, float doppf)
{
    return Library().Call(0, [&](AudioLibrary::Lock&) { return Library().Set3DFactors(distf, rollf, doppf) ? 1 : 0; });
}

int BASS_Get3DFactors(float* distf, float* rollf, float* doppf)
{
    return Library().Call(0, [&](AudioLibrary::Lock&) { return Library().Get3DFactors(distf, rollf, doppf) ? 1 : 0; });
}

int BASS_Set3DPosition(const BASS_3DVECTOR* pos, const BASS_3DVECTOR* vel, const BASS_3DVECTOR* front,
                       const BASS_3DVECTOR* top)
{
    return Library().Call(0, [&](AudioLibrary::Lock&) { return Library().SetListener(pos, vel, front, top) ? 1 : 0; });
}

void BASS_Apply3D(void)
{
    Library().Call(0, [](AudioLibrary::Lock&) {
        Library().Apply3D();
        return 0;
    });
}
