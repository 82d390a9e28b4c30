#include "SoundEngineFixture.h"

#include "BASSLibrary.h"
#include "BASSSoundManager.h"
#include "EngineException.h"
#include "TestRerun.h"

#include <filesystem>

namespace
{
std::filesystem::path ProgramPath()
{
    return std::filesystem::read_symlink("/proc/self/exe");
}

// Runs the current test again from a copy of this program in a folder without
// the audio library.
TestRerun::Result RunCopyWithoutLibrary()
{
    const std::string folder = TestPaths::MakeTempDir("nobass");
    TestPaths::LinkTestLibraries(folder);
    const std::filesystem::path copy = std::filesystem::path(folder) / "SoundTests";
    std::filesystem::copy_file(ProgramPath(), copy);
    return TestRerun::RunCurrentTestAlone({}, copy.string());
}

// CreateSound throws the engine's "item not found"; its description is returned.
std::string ItemNotFoundDescription(CBASSSoundManager& manager, bool stream)
{
    try
    {
        manager.CreateSound("missing", "missing.ogg", false, stream, false);
    }
    catch (const Ogre::Exception& e)
    {
        EXPECT_EQ(GetEngineErrorCode(e), ENGINE_ERR_ITEM_NOT_FOUND);
        EXPECT_EQ(e.getSource(), "CBASSSoundManager::CreateSound()");
        return e.getDescription();
    }
    ADD_FAILURE() << "no exception";
    return std::string();
}
}

TEST_F(SoundEngineTest, InitLogsTheBannerAndTheDevices)
{
    CBASSSoundManager manager;
    EXPECT_FALSE(manager.m_enabled);
    EXPECT_TRUE(manager.m_playing);
    ASSERT_TRUE(manager.Init());
    EXPECT_TRUE(manager.m_enabled);
    std::vector<std::string> expected = BannerLines();
    expected.push_back("*** --- Active device: Wave File Writer Driver: OpenAL Soft");
    expected.push_back("*** --- BASS successfully initialized");
    EXPECT_EQ(SoundLines(), expected);
}

TEST_F(SoundEngineTest, WithoutAnAudioDeviceTheSceneRunsSilent)
{
    // OpenAL Soft reads its driver list once per process: this runs in a new one.
    if (TestRerun::InANewProcess())
        return;
    ScopedEnvironment noDevice;
    noDevice.Set("ALSOFT_DRIVERS", "no-such-driver");
    WriteSound("tone.wav");
    AddSoundsToResources();
    CBASSSoundManager manager;
    EXPECT_FALSE(manager.Init());
    EXPECT_FALSE(manager.m_enabled);
    std::vector<std::string> expected = BannerLines();
    expected.push_back("*** --- BASS initialization failed, Error: BASS_ERROR_DRIVER");
    EXPECT_EQ(SoundLines(), expected);
    EXPECT_FALSE(manager.CreateSound("tone", "tone.wav", false, false, false));
    EXPECT_TRUE(manager.m_sounds.empty());
    EXPECT_EQ(manager.GetSound("tone"), nullptr);
}

TEST_F(SoundEngineTest, WithoutTheLibraryOnlyTheBannerIsLogged)
{
    if (std::filesystem::exists(ProgramPath().parent_path() / "libbass.so"))
    {
        const TestRerun::Result child = RunCopyWithoutLibrary();
        EXPECT_TRUE(child.passed) << child.output;
        return;
    }
    CBASSSoundManager manager;
    EXPECT_FALSE(manager.Init());
    EXPECT_FALSE(manager.m_enabled);
    EXPECT_EQ(SoundLines(), BannerLines());
    EXPECT_FALSE(LoadBASSLibrary());
    EXPECT_EQ(BASS_Init, nullptr);
}

TEST_F(SoundEngineTest, SoundsAreCreatedUnderFreeNames)
{
    SoundFiles::Tone vorbis;
    vorbis.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    WriteSound("music.ogg", vorbis);
    WriteSound("beep.wav");
    WriteText("broken.wav", "RIFF but not really a sound file, only text");
    AddSoundsToResources();

    CBASSSoundManager disabled;
    EXPECT_FALSE(disabled.CreateSound("music", "music.ogg", true, true, false));
    EXPECT_TRUE(disabled.m_sounds.empty());

    CBASSSoundManager manager;
    ASSERT_TRUE(manager.Init());
    ASSERT_TRUE(manager.CreateSound("music", "music.ogg", true, true, false));
    ASSERT_TRUE(manager.CreateSound("beep", "beep.wav", false, false, true));
    OgreBASS::CSound* music = manager.GetSound("music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->GetName(), "music");
    EXPECT_TRUE(manager.HasSound("beep"));
    EXPECT_FALSE(manager.HasSound("Beep"));
    EXPECT_EQ(manager.GetSound("unknown"), nullptr);

    // A taken name keeps its first sound.
    EXPECT_FALSE(manager.CreateSound("music", "beep.wav", false, false, false));
    EXPECT_EQ(manager.GetSound("music"), music);

    // Data that is no sound is logged and not registered.
    EXPECT_FALSE(manager.CreateSound("broken", "broken.wav", false, false, false));
    EXPECT_FALSE(manager.CreateSound("broken", "broken.wav", false, true, false));
    EXPECT_FALSE(manager.HasSound("broken"));
    EXPECT_EQ(manager.m_sounds.size(), 2u);

    const std::vector<std::string> lines = SoundLines();
    const std::vector<std::string> tail(lines.end() - 4, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"*** --- Loaded sound: music.ogg", "*** --- Loaded sound: beep.wav",
                                              "*** --- Error creating sound broken.wav Error: BASS_ERROR_FILEFORM",
                                              "*** --- Error creating stream broken.wav Error: BASS_ERROR_FILEFORM"}));

    // A resource that does not exist is the engine's "item not found".
    for (bool stream : {false, true})
        EXPECT_NE(ItemNotFoundDescription(manager, stream).find("missing.ogg"), std::string::npos);
    EXPECT_FALSE(manager.HasSound("missing"));
}

TEST(SoundManagerWithoutEngine, CreateSoundNeedsTheResourceGroups)
{
    WaveCapture capture;
    CBASSSoundManager manager;
    ASSERT_TRUE(manager.Init());
    EXPECT_EQ(ItemNotFoundDescription(manager, true), "Unable to find Ogre::ResourceGroupManager");
}

TEST_F(SoundEngineTest, DestroyingAnEnabledManagerFreesTheLibrary)
{
    {
        CBASSSoundManager disabled;
    }
    {
        CBASSSoundManager manager;
        ASSERT_TRUE(manager.Init());
        EXPECT_NE(BASS_GetDevice(), static_cast<uint32_t>(-1));
    }
    EXPECT_EQ(BASS_GetDevice(), static_cast<uint32_t>(-1));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
    // The next scene's manager starts the library again.
    CBASSSoundManager next;
    EXPECT_TRUE(next.Init());
}
