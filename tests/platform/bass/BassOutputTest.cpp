// What the library plays, as OpenAL Soft's wave back end records it.
#include "BassFixture.h"

namespace
{
// Stops the library so that the recording is complete, and reads it.
std::vector<float> FinishRecording(const WaveCapture& capture)
{
    BASS_Free();
    return capture.Samples();
}

// Waits until the channel's play position has reached the given time.
void PlayUntil(HCHANNEL channel, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (BASS_ChannelBytes2Seconds(channel, BASS_ChannelGetPosition(channel, BASS_POS_BYTE)) < seconds &&
           std::chrono::steady_clock::now() < deadline)
        PlayFor(0.005);
}
}

TEST_F(BassTest, ASamplePlaysItsTone)
{
    const HCHANNEL channel = LoadChannel(WriteTone("tone.wav"));
    ASSERT_TRUE(BASS_ChannelPlay(channel, 0));
    PlayFor(1.3);
    const std::vector<float> samples = FinishRecording(m_capture);

    const std::vector<Signal::Segment> loud = Signal::LoudSegments(samples);
    ASSERT_EQ(loud.size(), 1u);
    EXPECT_NEAR(loud[0].Seconds(), 1.0, 0.05);
    EXPECT_GT(Signal::Rms(samples, loud[0].begin, loud[0].end), 0.1);
    EXPECT_NEAR(Signal::ZeroCrossingFrequency(samples, loud[0].begin + 441, loud[0].end - 441), 440.0, 5.0);
}

TEST_F(BassTest, PausedOutputWritesSilence)
{
    const HCHANNEL channel = LoadChannel(WriteTone("tone.wav"));
    BASS_ChannelFlags(channel, BASS_SAMPLE_LOOP, BASS_SAMPLE_LOOP);
    ASSERT_TRUE(BASS_ChannelPlay(channel, 0));
    PlayFor(0.5);
    ASSERT_TRUE(BASS_Pause());
    // The channel keeps playing as far as its owner can tell.
    EXPECT_EQ(BASS_ChannelIsActive(channel), static_cast<uint32_t>(BASS_ACTIVE_PLAYING));
    PlayFor(0.8);
    ASSERT_TRUE(BASS_Start());
    PlayFor(0.5);
    const std::vector<float> samples = FinishRecording(m_capture);

    const std::vector<Signal::Segment> loud = Signal::LoudSegments(samples);
    ASSERT_EQ(loud.size(), 2u);
    const size_t gapBegin = loud[0].end;
    const size_t gapEnd = loud[1].begin;
    EXPECT_NEAR(static_cast<double>(gapEnd - gapBegin) / WaveCapture::kRate, 0.8, 0.4);
    EXPECT_LT(Signal::Rms(samples, gapBegin + 441, gapEnd - 441), Signal::kSilent);
}

TEST_F(BassTest, GlobalSampleVolumeScalesSamplesOnly)
{
    SoundFiles::Tone tone;
    tone.toneSeconds = 3.0;
    const std::string path = WriteTone("tone.wav", tone);
    const HCHANNEL sample = LoadChannel(path);
    ASSERT_TRUE(BASS_SetConfig(BASS_CONFIG_GVOL_SAMPLE, 0));
    ASSERT_TRUE(BASS_ChannelPlay(sample, 0));
    // The start-up ramp: from silence to full over 1.5 s, then full for 0.6 s.
    // Each step waits for the mixer to play its 50 ms, so that a busy machine
    // stretches no step of the recorded ramp.
    for (int step = 1; step <= 30; ++step)
    {
        PlayUntil(sample, step * 0.05);
        BASS_SetConfig(BASS_CONFIG_GVOL_SAMPLE, static_cast<uint32_t>(step * 10000 / 30));
    }
    PlayFor(0.6);
    BASS_ChannelPause(sample);
    // A stream ignores the sample volume.
    ASSERT_TRUE(BASS_SetConfig(BASS_CONFIG_GVOL_SAMPLE, 0));
    const HSTREAM stream = BASS_StreamCreateFile(0, path.c_str(), 0, 0, 0);
    PlayFor(0.3);
    ASSERT_TRUE(BASS_ChannelPlay(stream, 0));
    PlayFor(0.4);
    const std::vector<float> samples = FinishRecording(m_capture);

    const std::vector<Signal::Segment> loud = Signal::LoudSegments(samples);
    ASSERT_EQ(loud.size(), 2u);
    // The ramp's part of the sound rises steadily up to the level of the unscaled stream.
    const Signal::Segment& ramp = loud[0];
    const size_t length = ramp.end - ramp.begin;
    const size_t window = WaveCapture::kRate / 20;
    const double full = Signal::Rms(samples, ramp.end - 4 * window, ramp.end - window);
    double previous = 0.0;
    for (size_t tenths : {1, 3, 5})
    {
        const double level =
            Signal::Rms(samples, ramp.begin + length * tenths / 10, ramp.begin + length * tenths / 10 + window);
        EXPECT_GT(level, previous * 1.2) << tenths << " tenths into the ramp";
        previous = level;
    }
    EXPECT_LT(Signal::Rms(samples, ramp.begin + length / 10, ramp.begin + length / 10 + window), full * 0.5);
    EXPECT_NEAR(loud[1].Seconds(), 0.4, 0.2);
    EXPECT_NEAR(Signal::Rms(samples, loud[1].begin + 441, loud[1].end - 441) / full, 1.0, 0.05);
}

TEST_F(BassTest, DistantSoundsAreQuieter)
{
    const HCHANNEL channel = LoadChannel(WriteTone("tone.wav"), BASS_SAMPLE_3D | BASS_SAMPLE_LOOP);
    ASSERT_TRUE(BASS_ChannelSet3DAttributes(channel, BASS_3DMODE_NORMAL, 1.0f, 1000.0f, -1, -1, -1.0f));
    const BASS_3DVECTOR nearby = {0.0f, 0.0f, 1.0f};
    const BASS_3DVECTOR distant = {0.0f, 0.0f, 10.0f};
    ASSERT_TRUE(BASS_ChannelSet3DPosition(channel, &nearby, nullptr, nullptr));
    BASS_Apply3D();
    ASSERT_TRUE(BASS_ChannelPlay(channel, 0));
    PlayFor(0.6);
    ASSERT_TRUE(BASS_ChannelSet3DPosition(channel, &distant, nullptr, nullptr));
    BASS_Apply3D();
    PlayFor(0.6);
    const std::vector<float> samples = FinishRecording(m_capture);

    const std::vector<Signal::Segment> loud = Signal::LoudSegments(samples);
    ASSERT_FALSE(loud.empty());
    const size_t tenth = WaveCapture::kRate / 10;
    const size_t start = loud[0].begin;
    const double nearLevel = Signal::Rms(samples, start + tenth, start + 4 * tenth);
    const double farLevel = Signal::Rms(samples, start + 8 * tenth, start + 11 * tenth);
    // The inverse-distance law: a tenth of the level at ten times the distance.
    EXPECT_GT(nearLevel, 0.1);
    EXPECT_NEAR(farLevel / nearLevel, 0.1, 0.03);
}

TEST_F(BassTest, ThreeDFactorsReadBackAsSetAndNegativeOnesKeepTheirs)
{
    float distance = 0.0f;
    float rolloff = 0.0f;
    float doppler = 0.0f;
    ASSERT_TRUE(BASS_Get3DFactors(&distance, &rolloff, &doppler));
    EXPECT_EQ(1.0f, distance);
    EXPECT_EQ(1.0f, rolloff);
    EXPECT_EQ(1.0f, doppler);

    ASSERT_TRUE(BASS_Set3DFactors(-1.0f, 2.0f, -1.0f));
    ASSERT_TRUE(BASS_Set3DFactors(0.5f, -1.0f, 3.0f));
    ASSERT_TRUE(BASS_Get3DFactors(&distance, &rolloff, &doppler));
    EXPECT_EQ(0.5f, distance);
    EXPECT_EQ(2.0f, rolloff);
    EXPECT_EQ(3.0f, doppler);
    // One factor alone.
    rolloff = 0.0f;
    ASSERT_TRUE(BASS_Get3DFactors(nullptr, &rolloff, nullptr));
    EXPECT_EQ(2.0f, rolloff);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_OK);
}
