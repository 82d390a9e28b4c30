#include "BassFixture.h"

#include "TestRerun.h"

TEST(BassDevice, InitOpensTheDefaultDeviceUntilFree)
{
    WaveCapture capture;
    ASSERT_TRUE(BASS_Init(-1, WaveCapture::kRate, BASS_DEVICE_3D, nullptr, nullptr));

    const uint32_t device = BASS_GetDevice();
    BASS_DEVICEINFO info = {};
    ASSERT_TRUE(BASS_GetDeviceInfo(device, &info));
    EXPECT_STREQ(info.name, "Wave File Writer");
    EXPECT_STREQ(info.driver, "OpenAL Soft");
    EXPECT_EQ(info.flags, static_cast<uint32_t>(BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT | BASS_DEVICE_INIT));
    EXPECT_FALSE(BASS_GetDeviceInfo(device + 1, &info));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_DEVICE);

    EXPECT_FALSE(BASS_Init(-1, WaveCapture::kRate, BASS_DEVICE_3D, nullptr, nullptr));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ALREADY);

    EXPECT_TRUE(BASS_Free());
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_OK);
    EXPECT_FALSE(BASS_Free());
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
    EXPECT_EQ(BASS_GetDevice(), static_cast<uint32_t>(-1));
    ASSERT_TRUE(BASS_GetDeviceInfo(device, &info));
    EXPECT_EQ(info.flags & BASS_DEVICE_INIT, 0u);

    // A later scene initialises the library again.
    EXPECT_TRUE(BASS_Init(static_cast<int>(device), WaveCapture::kRate, 0, nullptr, nullptr));
    EXPECT_TRUE(BASS_Free());
}

TEST(BassDevice, WithoutAnOutputDeviceInitFails)
{
    // OpenAL Soft reads its driver list once per process: this runs in a new one.
    if (TestRerun::InANewProcess({"ALSOFT_DRIVERS=no-such-driver"}))
        return;
    EXPECT_FALSE(BASS_Init(-1, WaveCapture::kRate, BASS_DEVICE_3D, nullptr, nullptr));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_DRIVER);
    BASS_DEVICEINFO info = {};
    EXPECT_FALSE(BASS_GetDeviceInfo(0, &info));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_DEVICE);
    EXPECT_FALSE(BASS_Init(3, WaveCapture::kRate, 0, nullptr, nullptr));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_DEVICE);
}

TEST(BassDevice, CallsThatNeedTheDeviceFailBeforeInit)
{
    WaveCapture capture;
    const std::string path = capture.Folder() + "/tone.wav";
    SoundFiles::Write(path, SoundFiles::Tone());

    EXPECT_EQ(BASS_SampleLoad(0, path.c_str(), 0, 0, 1, 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
    EXPECT_EQ(BASS_StreamCreateFile(0, path.c_str(), 0, 0, 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
    EXPECT_FALSE(BASS_Pause());
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
    EXPECT_FALSE(BASS_Set3DFactors(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
    float rolloff = -1.0f;
    EXPECT_FALSE(BASS_Get3DFactors(nullptr, &rolloff, nullptr));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
    EXPECT_EQ(-1.0f, rolloff);
    EXPECT_FALSE(BASS_ChannelPlay(1, 0));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

TEST(BassDevice, VersionAndConfiguration)
{
    EXPECT_EQ(BASS_GetVersion() >> 16, static_cast<uint32_t>(BASSVERSION));
    // The global sample volume is process-wide and can be set before Init.
    EXPECT_TRUE(BASS_SetConfig(BASS_CONFIG_GVOL_SAMPLE, 0));
    EXPECT_TRUE(BASS_SetConfig(BASS_CONFIG_GVOL_SAMPLE, 10000));
    EXPECT_FALSE(BASS_SetConfig(BASS_CONFIG_GVOL_SAMPLE, 10001));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
    EXPECT_FALSE(BASS_SetConfig(99, 1));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLTYPE);
}
