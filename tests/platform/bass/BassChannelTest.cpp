#include "BassFixture.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace
{
// What a sync procedure saw.
struct SyncRecord
{
    std::atomic<int> calls{0};
    std::atomic<uint32_t> data{0};
    std::atomic<bool> onOtherThread{false};
    std::thread::id testThread = std::this_thread::get_id();

    static void Proc(HSYNC, uint32_t, uint32_t data, void* user)
    {
        SyncRecord& record = *static_cast<SyncRecord*>(user);
        record.data = data;
        record.onOtherThread = std::this_thread::get_id() != record.testThread;
        ++record.calls;
    }
};

bool WaitFor(const std::function<bool()>& condition, double seconds = 2.0)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

float Attribute(uint32_t handle, uint32_t attrib)
{
    float value = -1.0f;
    EXPECT_TRUE(BASS_ChannelGetAttribute(handle, attrib, &value));
    return value;
}

const uint32_t kPlaying = BASS_ACTIVE_PLAYING;
const uint32_t kPaused = BASS_ACTIVE_PAUSED;
const uint32_t kStopped = BASS_ACTIVE_STOPPED;
}

TEST_F(BassTest, AttributesCheckTheirValues)
{
    const HCHANNEL channel = LoadChannel(WriteTone("tone.wav"));
    EXPECT_FLOAT_EQ(Attribute(channel, BASS_ATTRIB_VOL), 1.0f);
    EXPECT_FLOAT_EQ(Attribute(channel, BASS_ATTRIB_FREQ), 44100.0f);
    EXPECT_TRUE(BASS_ChannelSetAttribute(channel, BASS_ATTRIB_VOL, 0.25f));
    EXPECT_FLOAT_EQ(Attribute(channel, BASS_ATTRIB_VOL), 0.25f);
    EXPECT_TRUE(BASS_ChannelSetAttribute(channel, BASS_ATTRIB_FREQ, 22050.0f));
    EXPECT_FLOAT_EQ(Attribute(channel, BASS_ATTRIB_FREQ), 22050.0f);
    // 0 stands for the sound's own rate.
    EXPECT_TRUE(BASS_ChannelSetAttribute(channel, BASS_ATTRIB_FREQ, 0.0f));
    EXPECT_FLOAT_EQ(Attribute(channel, BASS_ATTRIB_FREQ), 44100.0f);

    EXPECT_FALSE(BASS_ChannelSetAttribute(channel, BASS_ATTRIB_VOL, -0.5f));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
    EXPECT_FALSE(BASS_ChannelSetAttribute(channel, BASS_ATTRIB_VOL, std::nanf("")));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
    EXPECT_FLOAT_EQ(Attribute(channel, BASS_ATTRIB_VOL), 0.25f);
    float value = 0.0f;
    EXPECT_FALSE(BASS_ChannelGetAttribute(channel, 99, &value));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLTYPE);
    EXPECT_FALSE(BASS_ChannelGetAttribute(channel + 1000, BASS_ATTRIB_VOL, &value));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

TEST_F(BassTest, SlideEndsWithItsSyncOnTheLibraryThread)
{
    const HCHANNEL channel = LoadChannel(WriteTone("tone.wav"));
    SyncRecord oneTime;
    SyncRecord every;
    ASSERT_NE(BASS_ChannelSetSync(channel, BASS_SYNC_SLIDE | BASS_SYNC_ONETIME, 0, SyncRecord::Proc, &oneTime), 0u);
    ASSERT_NE(BASS_ChannelSetSync(channel, BASS_SYNC_SLIDE, 0, SyncRecord::Proc, &every), 0u);

    ASSERT_TRUE(BASS_ChannelSlideAttribute(channel, BASS_ATTRIB_VOL, 0.0f, 400));
    PlayFor(0.15);
    const float midway = Attribute(channel, BASS_ATTRIB_VOL);
    EXPECT_GT(midway, 0.1f);
    EXPECT_LT(midway, 0.9f);
    EXPECT_EQ(oneTime.calls, 0);

    ASSERT_TRUE(WaitFor([&] { return oneTime.calls > 0; }));
    EXPECT_EQ(oneTime.data, static_cast<uint32_t>(BASS_ATTRIB_VOL));
    EXPECT_TRUE(oneTime.onOtherThread);
    EXPECT_FLOAT_EQ(Attribute(channel, BASS_ATTRIB_VOL), 0.0f);

    // The one-time sync is gone; the other hears every slide.
    ASSERT_TRUE(BASS_ChannelSlideAttribute(channel, BASS_ATTRIB_FREQ, 22050.0f, 0));
    ASSERT_TRUE(WaitFor([&] { return every.calls == 2; }));
    EXPECT_EQ(every.data, static_cast<uint32_t>(BASS_ATTRIB_FREQ));
    EXPECT_FLOAT_EQ(Attribute(channel, BASS_ATTRIB_FREQ), 22050.0f);
    PlayFor(0.1);
    EXPECT_EQ(oneTime.calls, 1);
}

TEST_F(BassTest, SettingAnAttributeCancelsItsSlide)
{
    const HCHANNEL channel = LoadChannel(WriteTone("tone.wav"));
    SyncRecord record;
    BASS_ChannelSetSync(channel, BASS_SYNC_SLIDE | BASS_SYNC_ONETIME, 0, SyncRecord::Proc, &record);
    ASSERT_TRUE(BASS_ChannelSlideAttribute(channel, BASS_ATTRIB_VOL, 0.0f, 100));
    ASSERT_TRUE(BASS_ChannelSetAttribute(channel, BASS_ATTRIB_VOL, 0.75f));
    PlayFor(0.3);
    EXPECT_EQ(record.calls, 0);
    EXPECT_FLOAT_EQ(Attribute(channel, BASS_ATTRIB_VOL), 0.75f);

    EXPECT_EQ(BASS_ChannelSetSync(channel, 2, 0, SyncRecord::Proc, &record), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLTYPE);
    EXPECT_EQ(BASS_ChannelSetSync(channel, BASS_SYNC_SLIDE, 0, nullptr, &record), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
}

TEST_F(BassTest, SyncProceduresMayCallTheLibraryAndFreeWaitsForThem)
{
    const HSTREAM stream = BASS_StreamCreateFile(0, WriteTone("tone.wav").c_str(), 0, 0, 0);
    ASSERT_NE(stream, 0u);
    struct Slow
    {
        std::atomic<bool> started{false};
        std::atomic<bool> finished{false};
        std::atomic<uint32_t> activity{99};
    } slow;
    auto proc = [](HSYNC, uint32_t channel, uint32_t, void* user) {
        Slow& state = *static_cast<Slow*>(user);
        state.started = true;
        BASS_ChannelPause(channel);
        state.activity = BASS_ChannelIsActive(channel);
        PlayFor(0.3);
        state.finished = true;
    };
    ASSERT_TRUE(BASS_ChannelPlay(stream, 0));
    BASS_ChannelSetSync(stream, BASS_SYNC_SLIDE | BASS_SYNC_ONETIME, 0, proc, &slow);
    BASS_ChannelSlideAttribute(stream, BASS_ATTRIB_VOL, 0.0f, 0);
    ASSERT_TRUE(WaitFor([&] { return slow.started.load(); }));

    EXPECT_TRUE(BASS_StreamFree(stream));
    EXPECT_TRUE(slow.finished);
    EXPECT_EQ(slow.activity, kPaused);
    EXPECT_EQ(BASS_ChannelIsActive(stream), kStopped);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

TEST_F(BassTest, PlayPauseAndTheEndOfASound)
{
    SoundFiles::Tone shortTone;
    shortTone.toneSeconds = 0.2;
    const HCHANNEL channel = LoadChannel(WriteTone("short.wav", shortTone));
    EXPECT_EQ(BASS_ChannelIsActive(channel), kStopped);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_OK);
    EXPECT_FALSE(BASS_ChannelPause(channel));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NOPLAY);

    ASSERT_TRUE(BASS_ChannelPlay(channel, 0));
    EXPECT_EQ(BASS_ChannelIsActive(channel), kPlaying);
    ASSERT_TRUE(BASS_ChannelPause(channel));
    EXPECT_EQ(BASS_ChannelIsActive(channel), kPaused);
    EXPECT_FALSE(BASS_ChannelPause(channel));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ALREADY);
    ASSERT_TRUE(BASS_ChannelPlay(channel, 0));
    ASSERT_TRUE(WaitFor([&] { return BASS_ChannelIsActive(channel) == kStopped; }));
    EXPECT_EQ(BASS_ChannelGetPosition(channel, BASS_POS_BYTE), BASS_ChannelGetLength(channel, BASS_POS_BYTE));

    // Played again without restart after its end, a sound starts from the beginning.
    ASSERT_TRUE(BASS_ChannelPlay(channel, 0));
    EXPECT_EQ(BASS_ChannelIsActive(channel), kPlaying);
    EXPECT_LT(Seconds(channel, BASS_ChannelGetPosition(channel, BASS_POS_BYTE)), 0.15);
}

TEST_F(BassTest, StreamsEndAndLoop)
{
    SoundFiles::Tone shortTone;
    shortTone.toneSeconds = 0.2;
    shortTone.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    const std::string path = WriteTone("short.ogg", shortTone);
    const HSTREAM once = BASS_StreamCreateFile(0, path.c_str(), 0, 0, 0);
    const HSTREAM looping = BASS_StreamCreateFile(0, path.c_str(), 0, 0, BASS_SAMPLE_LOOP);
    ASSERT_TRUE(BASS_ChannelPlay(once, 0));
    ASSERT_TRUE(BASS_ChannelPlay(looping, 0));
    ASSERT_TRUE(WaitFor([&] { return BASS_ChannelIsActive(once) == kStopped; }));
    PlayFor(0.3);
    EXPECT_EQ(BASS_ChannelIsActive(looping), kPlaying);
    EXPECT_EQ(BASS_ChannelGetPosition(once, BASS_POS_BYTE), BASS_ChannelGetLength(once, BASS_POS_BYTE));

    // Without its loop flag the stream plays out and stops.
    EXPECT_EQ(BASS_ChannelFlags(looping, 0, BASS_SAMPLE_LOOP) & BASS_SAMPLE_LOOP, 0u);
    ASSERT_TRUE(WaitFor([&] { return BASS_ChannelIsActive(looping) == kStopped; }));
    EXPECT_EQ(BASS_ChannelFlags(once, BASS_SAMPLE_LOOP, BASS_SAMPLE_LOOP) & BASS_SAMPLE_LOOP,
              static_cast<uint32_t>(BASS_SAMPLE_LOOP));
    ASSERT_TRUE(BASS_ChannelPlay(once, 1));
    PlayFor(0.5);
    EXPECT_EQ(BASS_ChannelIsActive(once), kPlaying);
}

TEST_F(BassTest, PositionsInBytesAndSeconds)
{
    const std::string path = WriteTone("tone.wav");
    const HCHANNEL channel = LoadChannel(path);
    const HSTREAM stream = BASS_StreamCreateFile(0, path.c_str(), 0, 0, 0);
    for (uint32_t handle : {channel, stream})
    {
        SCOPED_TRACE(handle == channel ? "sample" : "stream");
        const uint64_t half = BASS_ChannelSeconds2Bytes(handle, 0.5);
        EXPECT_EQ(half, 44100u);
        EXPECT_DOUBLE_EQ(Seconds(handle, half), 0.5);
        ASSERT_TRUE(BASS_ChannelSetPosition(handle, half, BASS_POS_BYTE));
        EXPECT_EQ(BASS_ChannelGetPosition(handle, BASS_POS_BYTE), half);
        ASSERT_TRUE(BASS_ChannelUpdate(handle, 0));

        ASSERT_TRUE(BASS_ChannelPlay(handle, 0));
        PlayFor(0.1);
        const double playing = Seconds(handle, BASS_ChannelGetPosition(handle, BASS_POS_BYTE));
        EXPECT_GT(playing, 0.5);
        EXPECT_LT(playing, 0.9);
        ASSERT_TRUE(BASS_ChannelSetPosition(handle, BASS_ChannelSeconds2Bytes(handle, 0.1), BASS_POS_BYTE));
        EXPECT_LT(Seconds(handle, BASS_ChannelGetPosition(handle, BASS_POS_BYTE)), 0.3);

        EXPECT_FALSE(BASS_ChannelSetPosition(handle, BASS_ChannelSeconds2Bytes(handle, 1.5), BASS_POS_BYTE));
        EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_POSITION);
        EXPECT_EQ(BASS_ChannelIsActive(handle), kPlaying);
        EXPECT_EQ(BASS_ChannelSeconds2Bytes(handle, -1.0), static_cast<uint64_t>(-1));
        EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
        EXPECT_EQ(BASS_ChannelGetPosition(handle, 1), static_cast<uint64_t>(-1));
        EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NOTAVAIL);
    }
    EXPECT_LT(BASS_ChannelBytes2Seconds(channel + 1000, 100), 0.0);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

TEST_F(BassTest, SampleChannelsAreLimitedAndFreedWithTheSample)
{
    const HSAMPLE sample = BASS_SampleLoad(0, WriteTone("tone.wav").c_str(), 0, 0, 1, 0);
    const HCHANNEL first = BASS_SampleGetChannel(sample, 0);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(BASS_SampleGetChannel(sample, 1), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NOCHAN);

    // With one channel allowed, a new one takes over from the old.
    const HCHANNEL second = BASS_SampleGetChannel(sample, 0);
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    EXPECT_EQ(BASS_ChannelIsActive(first), kStopped);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);

    EXPECT_TRUE(BASS_SampleFree(sample));
    EXPECT_FALSE(BASS_ChannelPlay(second, 0));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    EXPECT_EQ(BASS_SampleGetChannel(sample, 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    // A stream handle is no sample and the other way round.
    const HSTREAM stream = BASS_StreamCreateFile(0, WriteTone("other.wav").c_str(), 0, 0, 0);
    EXPECT_FALSE(BASS_SampleFree(stream));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    const HCHANNEL channel = LoadChannel(WriteTone("third.wav"));
    EXPECT_FALSE(BASS_StreamFree(channel));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

TEST_F(BassTest, LevelFollowsThePlayingData)
{
    const std::string path = WriteTone("tone.wav");
    const HCHANNEL channel = LoadChannel(path);
    const HSTREAM stream = BASS_StreamCreateFile(0, path.c_str(), 0, 0, 0);
    for (uint32_t handle : {channel, stream})
    {
        EXPECT_EQ(BASS_ChannelGetLevel(handle), static_cast<uint32_t>(-1));
        EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NOPLAY);
        ASSERT_TRUE(BASS_ChannelPlay(handle, 0));
        PlayFor(0.1);
        const uint32_t level = BASS_ChannelGetLevel(handle);
        // A sine of amplitude 0.5 peaks at half of full scale in 20 ms, on both sides of a mono sound.
        EXPECT_NEAR(level & 0xFFFF, 16384, 200);
        EXPECT_EQ(level >> 16, level & 0xFFFF);
    }
    EXPECT_EQ(BASS_ChannelGetLevel(stream + 1000), static_cast<uint32_t>(-1));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}
