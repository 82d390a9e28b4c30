// The clock tower as it sounds: the recorded output of the town at the full
// hour, heard from the foot of the tower.
#include "JubriethScene.h"

#include "Town/Traffic/Car.h"

#include <Common/Camera/CCameraControl.h>

#include <BASSSoundManager.h>
#include <OgreBASSSound.h>
#include <ScopedEnvironment.h>
#include <SoundFiles.h>
#include <TestRerun.h>
#include <sound/SoundMatch.h>
#include <sound/WaveCapture.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace
{
// One of the kit's sounds, as its file holds it.
std::vector<float> SoundOf(const std::string& file)
{
    return SoundFiles::ReadMono(SceneKits::FolderOf("JubriethWallpaper") + "/Sounds/" + file);
}

// The town listened to from beside its clock tower, with every other sound
// of the town silent.
class ListeningTown : public OpenJubrieth
{
public:
    void ListenAtTheTower()
    {
        tuning.SetParameter("Sounds.CarBeep.Probability", 0.0f);
        for (const std::shared_ptr<Town3D::Car>& car : m_carSystem.m_cars)
        {
            if (car->m_engineSound)
                car->m_engineSound->SetVolume(0.0f);
        }
        for (OgreBASS::CSound* sound : sounds)
            sound->SetVolume(0.0f);
        Ogre::Camera* listener = sceneManager->createCamera("TowerListener");
        Ogre::SceneNode* node = sceneManager->getRootSceneNode()->createChildSceneNode(
            sceneManager->getSceneNode("Dummy_sound_clock_01")->_getDerivedPosition() + Ogre::Vector3(0, -4, 0));
        node->attachObject(listener);
        m_CameraControl.reset();
        SetCurrentCamera(listener);
    }

    bool Chiming()
    {
        for (const auto& [key, chime] : m_clockSounds)
        {
            if (chime->IsPlaying())
                return true;
        }
        return false;
    }
};
}

TEST(JubriethChimesTest, TheFullHourSoundsTheHourMelodyThenOneBellPerHour)
{
    // Recording needs a process whose audio library has not started.
    if (TestRerun::InANewProcess())
        return;
    ScopedEnvironment zone;
    zone.Set("TZ", "UTC");
    SceneHarnessOptions options = JubriethOptions();
    options.width = 96;
    options.height = 54;
    options.recordSound = true;
    options.options["EnableSounds"] = "True";
    options.date = UtcTime(2026, 6, 21, 13, 59, 58);
    auto* town = new ListeningTown();
    std::unique_ptr<SceneHarness> harness = LoadJubrieth(town, options);
    ASSERT_TRUE(harness);
    ASSERT_NE(nullptr, town->soundManager);
    // As the host does at a volume one hears.
    town->enableSounds(true);
    town->ListenAtTheTower();
    harness->Frame(5);
    ASSERT_FALSE(town->Chiming()) << "nothing before the hour";

    // 14:00: frames in real time until the tower has been quiet a while.
    harness->SetDate(UtcTime(2026, 6, 21, 14));
    const auto end = std::chrono::steady_clock::now() + 15s;
    auto quietSince = std::chrono::steady_clock::now();
    bool heardAny = false;
    while (std::chrono::steady_clock::now() < end)
    {
        harness->Frame();
        const auto now = std::chrono::steady_clock::now();
        if (town->Chiming())
        {
            heardAny = true;
            quietSince = now;
        }
        else if (heardAny && now - quietSince > 500ms)
        {
            break;
        }
        PlayFor(0.01);
    }
    ASSERT_TRUE(heardAny);
    WaveCapture::RecordFor(0.2);
    harness.reset();

    // Each 50 ms of the recording by the one of the two sounds it matches better.
    const std::vector<float> hour = SoundOf("hour_f.ogg");
    const std::vector<float> bell = SoundOf("timebell_v2_f.ogg");
    const std::vector<float> samples = SoundFiles::ReadMono(WaveCapture::OutputPath());
    const size_t window = WaveCapture::kRate / 20;
    std::string heard;
    double hourSeconds = 0.0;
    double bellSeconds = 0.0;
    for (size_t from = 0; from + window <= samples.size(); from += window)
    {
        if (Signal::Rms(samples, from, from + window) < Signal::kLoud)
            continue;
        const bool isHour = SoundMatch::Find(samples, from, from + window, hour, false).correlation >
                            SoundMatch::Find(samples, from, from + window, bell, false).correlation;
        (isHour ? hourSeconds : bellSeconds) += 0.05;
        const char kind = isHour ? 'H' : 'B';
        if (heard.empty() || heard.back() != kind)
            heard += kind;
    }
    // The bells follow one another without a pause: two of them sound twice
    // as long as one.
    EXPECT_EQ("HB", heard) << hourSeconds << " s hour, " << bellSeconds << " s bells";
    EXPECT_NEAR(2.0, hourSeconds, 0.25);
    EXPECT_NEAR(2 * 0.8, bellSeconds, 0.25);
}
