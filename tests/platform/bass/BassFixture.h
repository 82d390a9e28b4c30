#pragma once

#include "sound/WaveCapture.h"

#include "bass.h"

#include <gtest/gtest.h>

#include <string>

// The library started on the wave-file device with 3D support; the test's
// sounds are written into the capture's folder. The global sample volume is
// the library's for the whole process: it goes back to full after each test.
class BassTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(BASS_Init(-1, WaveCapture::kRate, BASS_DEVICE_3D, nullptr, nullptr)); }

    void TearDown() override
    {
        BASS_Free();
        BASS_SetConfig(BASS_CONFIG_GVOL_SAMPLE, 10000);
    }

    std::string WriteTone(const std::string& name, const SoundFiles::Tone& tone = SoundFiles::Tone())
    {
        const std::string path = m_capture.Folder() + "/" + name;
        SoundFiles::Write(path, tone);
        return path;
    }

    // A sample with its one channel.
    HCHANNEL LoadChannel(const std::string& path, uint32_t flags = 0)
    {
        const HSAMPLE sample = BASS_SampleLoad(0, path.c_str(), 0, 0, 1, flags);
        EXPECT_NE(sample, 0u) << BASS_ErrorGetCode();
        return BASS_SampleGetChannel(sample, 0);
    }

    static double Seconds(uint32_t handle, uint64_t bytes) { return BASS_ChannelBytes2Seconds(handle, bytes); }

    WaveCapture m_capture;
};
