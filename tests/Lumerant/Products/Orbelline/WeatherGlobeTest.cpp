// The weather layer on the kit's globe under the scene harness: a scripted
// reply puts an icon and a temperature beside a city's label.
#include "GlobeShot.h"
#include "KitGlobeScene.h"
#include "ScriptedWeather.h"

#include "Orbelline/Captions/CaptionBatch.h"

#include <HostTestTools.h>
#include <ImageFiles.h>
#include <SceneHarness.h>
#include <TestPaths.h>
#include <TextureFont.h>

#include <OgreViewport.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

using namespace WeatherTesting;

namespace
{
const float kLatitude = 52.52f;
const float kLongitude = 13.405f;

// The globe looking down at a city whose label stands at its place on the
// screen, with the weather layer placing its icon and temperature beside it.
class WeatherGlobeScene : public KitGlobeScene
{
public:
    bool InitScene() override
    {
        KitGlobeScene::InitScene();
        LookAt(kLatitude, kLongitude);
        if (!m_Font.Load("UTF16Font.fnt", "OutlineUTF16Font.tga"))
            return false;
        float latitude = kLatitude;
        float longitude = kLongitude;
        SphericalToCartesian(place.position, latitude, longitude, kRadius);
        place.weatherID = 2950159;
        place.scale = 1.0f;
        place.alpha = 1.0f;
        m_Label = std::make_unique<Orbelline3D::CCaptionBatch>(sceneManager, &m_Font, "", "OrbellineText");
        m_LabelHandle = m_Label->AddCaption(L"Berlin", Ogre::ColourValue::White, 0, false);
        m_Label->Build();
        weather = std::make_unique<ScriptedWeather>(sceneManager, &m_Font, nullptr);
        weather->RegisterPlace(&place);
        Answer answer = Feed("2950159\t21.7\t10\t0\t0\t0");
        answer.gate = release.get_future().share();
        weather->answers.push_back(answer);
        weather->RequestUpdate();
        return true;
    }

    void UpdateScene(const Ogre::FrameEvent&) override
    {
        // The label stands where the city is on the screen, as an objects group places it.
        const Ogre::Vector3 clip = camera->getProjectionMatrix() * (camera->getViewMatrix() * place.position);
        const Ogre::Viewport* viewport = camera->getViewport();
        place.anchor[0] = (clip.x + 1.0f) * 0.5f * static_cast<float>(viewport->getActualWidth());
        place.anchor[1] = (1.0f - clip.y) * 0.5f * static_cast<float>(viewport->getActualHeight());
        const float labelAt[2] = {place.anchor[0] - 100.0f, place.anchor[1]};
        m_Label->SetCaptionParameters(m_LabelHandle, labelAt, 30.0f, 1.0f, 1.0f);
        m_Label->Update();
        weather->sunDirection = place.position.normalisedCopy();
        weather->DrawPlace(&place);
        weather->Update(false);
    }

    Orbelline3D::WeatherPlace place;
    // The server answers once it is set.
    std::promise<void> release;
    std::unique_ptr<ScriptedWeather> weather;

private:
    TextureFont m_Font;
    std::unique_ptr<Orbelline3D::CCaptionBatch> m_Label;
    Orbelline3D::CaptionHandle m_LabelHandle;
};
}

TEST(WeatherGlobeTest, AScriptedReplyShowsAnIconBesideTheCityLabel)
{
    EnterTestWorkingFolder();
    const SceneHarnessOptions options = KitGlobeOptions();
    auto* scene = new WeatherGlobeScene();
    SceneHarness harness(scene, options);
    ASSERT_TRUE(harness.Load()) << ::testing::PrintToString(harness.Log().Lines());
    harness.Frame(40); // past the globe's fade-in
    const uint32_t before = harness.PixelAt(240 + 18 + 16, 135 + 14 + 16);
    scene->release.set_value();
    for (int frame = 0; frame < 100 && !scene->weather->HasReadings(); ++frame)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        harness.Frame();
    }
    ASSERT_TRUE(scene->weather->HasReadings());
    harness.Frame();
    EXPECT_EQ(1, scene->place.iconCode);
    EXPECT_TRUE(scene->place.day);
    EXPECT_NEAR(240.0f, scene->place.anchor[0], 1.0f) << "the camera looks down at the city";

    // The clear sky by day: the sun's yellow in the middle of the 32 x 32 icon.
    const uint32_t sun = harness.PixelAt(240 + 18 + 16, 135 + 14 + 16);
    EXPECT_GT((sun >> 16) & 0xFF, 200u) << std::hex << sun;
    EXPECT_GT((sun >> 8) & 0xFF, 170u) << std::hex << sun;
    EXPECT_LT(sun & 0xFF, 100u) << std::hex << sun;
    EXPECT_NE(before, sun) << "no icon before the reply";
    if (const char* folder = std::getenv("ORBELLINE_SHOT_DIR"))
    {
        RgbaImage image{static_cast<int>(harness.Width()), static_cast<int>(harness.Height()), harness.Pixels()};
        EXPECT_TRUE(WritePng(std::string(folder) + "/WeatherIcon.png", image));
    }
}
