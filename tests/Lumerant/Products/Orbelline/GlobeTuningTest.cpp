// The globe's scene-wide tuning values: what they hold once the scene is
// made, and how the scene follows later changes.
#include "GlobeSceneRun.h"
#include "GlobeTuningFiles.h"

#include "Orbelline/App/OrbellineLite.h"
#include "Orbelline/Groups/FontScaling.h"
#include "Orbelline/Lighting/LightingEffect.h"
#include "Orbelline/Navigation/OrbellineCamera.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"

#include <TextureFont.h>

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Orbelline3D;

namespace
{
float Value(COrbelline& scene, const char* name)
{
    return scene.tuning.GetParameterRecord(name).Value;
}

// The bias a material's first pass draws with: its program's when the
// program takes one, else its first unit's.
float EffectiveBias(const std::string& name)
{
    Ogre::Pass* pass = Ogre::MaterialManager::getSingleton().getByName(name)->getTechnique(0)->getPass(0);
    if (pass->hasFragmentProgram())
        if (const Ogre::GpuConstantDefinition* definition =
                pass->getFragmentProgramParameters()->_findNamedConstantDefinition("mipmapBias", false))
            return *pass->getFragmentProgramParameters()->getFloatPointer(definition->physicalIndex);
    return pass->getTextureUnitState(0)->getTextureMipmapBias();
}

// The letter spacing each group's captions are built with, as their batch holds it.
std::vector<float> BatchSpacings(const COrbelline& scene)
{
    std::vector<float> spacings;
    for (const COrbellineObjectsGroup& group : scene.objectsGroups)
        spacings.push_back(group.GetCaptionBatch() ? group.GetCaptionBatch()->m_fLetterSpacing : -1.0f);
    return spacings;
}
}

TEST(GlobeTuningTest, AValuesFileWithoutAUsableMiddleScrollSpeedGetsTheSceneSpeeds)
{
    struct Case
    {
        const char* lines;
        std::array<float, 3> speeds;
    };
    const Case cases[] = {
        {"", {1.5f, 0.5f, 0.15f}},
        {"UI.TrackpadScrollSpeed.Min 3\nUI.TrackpadScrollSpeed.Mid 0.05\nUI.TrackpadScrollSpeed.Max 2\n",
         {1.5f, 0.5f, 0.15f}},
        {"UI.TrackpadScrollSpeed.Min 3\nUI.TrackpadScrollSpeed.Mid 0.1\nUI.TrackpadScrollSpeed.Max 2\n",
         {3.0f, 0.1f, 2.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lines);
        GlobeTuningFiles files;
        files.WriteValues(c.lines);
        GlobeSceneRun run(new COrbelline(), files.Options());
        ASSERT_TRUE(run.harness->Load());
        COrbelline& scene = *run.scene;
        EXPECT_FLOAT_EQ(Value(scene, "UI.TrackpadScrollSpeed.Min"), c.speeds[0]);
        EXPECT_FLOAT_EQ(Value(scene, "UI.TrackpadScrollSpeed.Mid"), c.speeds[1]);
        EXPECT_FLOAT_EQ(Value(scene, "UI.TrackpadScrollSpeed.Max"), c.speeds[2]);
        EXPECT_EQ(scene.trackpadScrollSpeeds, c.speeds);
        // At the middle zoom the view pans at the middle speed.
        EXPECT_FLOAT_EQ(scene.panFactor, c.speeds[1]);
    }
}

TEST(GlobeTuningTest, EveryLinkHoldsItsValueOnceTheSceneIsMade)
{
    GlobeTuningFiles files;
    files.WriteValues("Scale.AnimationSpeed 0.7\n"
                      "Objects.AlphaPlane.NearAngle 0.25\nObjects.AlphaPlane.FarAngle 0.45\n"
                      "FontScaling.h1200 70\nFontScaling.h768 90\nFontScaling.MinHeight 1000\n"
                      "FontScaling.MinHeightScale 1.1\nFontScaling.BaseScaleMax_WindowHeightFactor 0.5\n"
                      "UI.TrackpadShiftZoomSpeed 0.002\nUI.TrackpadShiftRotationSpeed 0.003\n"
                      "UI.TrackpadScrollSpeedSkyMap.Min 1.1\nUI.TrackpadScrollSpeedSkyMap.Mid 0.9\n"
                      "UI.TrackpadScrollSpeedSkyMap.Max 0.6\n"
                      "Mark.Size.SkyMapFactor 4000\nAtmosphere.HeightFactor 1.5\n"
                      "FontPaddingX 3\nFontPaddingY 4\nFontPaddingItalicX 5\nFontPaddingItalicY 6\n"
                      "TextLetterSpacing 7\nTextLetterSpacingItalic 9\n"
                      "UI.Keyboard.MoveSpeed 0.4\nUI.Keyboard.ScaleSpeed 0.5\nUI.Keyboard.RotationSpeed 0.6\n");
    GlobeSceneRun run(new COrbelline(), files.Options());
    ASSERT_TRUE(run.harness->Load());
    COrbelline& scene = *run.scene;

    EXPECT_FLOAT_EQ(scene.scaleAnimationSpeed, 0.7f);
    EXPECT_FLOAT_EQ(AlphaPlaneAngles::NearAngle, 0.25f);
    EXPECT_FLOAT_EQ(AlphaPlaneAngles::FarAngle, 0.45f);
    EXPECT_FLOAT_EQ(FontScaling::h1200, 70.0f);
    EXPECT_FLOAT_EQ(FontScaling::h768, 90.0f);
    EXPECT_FLOAT_EQ(FontScaling::MinHeight, 1000.0f);
    EXPECT_FLOAT_EQ(FontScaling::MinHeightScale, 1.1f);
    EXPECT_FLOAT_EQ(FontScaling::BaseScaleMaxWindowHeightFactor, 0.5f);
    EXPECT_FLOAT_EQ(scene.trackpadShiftZoomSpeed, 0.002f);
    EXPECT_FLOAT_EQ(scene.trackpadShiftRotationSpeed, 0.003f);
    EXPECT_EQ(scene.skyMapScrollSpeeds, (std::array<float, 3>{1.1f, 0.9f, 0.6f}));
    EXPECT_FLOAT_EQ(scene.globeRadius, 18600.0f);
    EXPECT_FLOAT_EQ(scene.markSkyMapFactor, 4000.0f);
    EXPECT_FLOAT_EQ(scene.atmosphereHeightFactor, 1.5f);
    ASSERT_NE(scene.regularFont, nullptr);
    EXPECT_EQ(scene.regularFont->GetTexelOffset(), Ogre::Vector2(3.0f, 4.0f));
    EXPECT_EQ(scene.italicFont->GetTexelOffset(), Ogre::Vector2(5.0f, 6.0f));
    for (size_t i = 0; i < scene.objectsGroups.size(); ++i)
        EXPECT_FLOAT_EQ(scene.objectsGroups[i].m_fLetterSpacing, i == 2 || i == 3 || i == 6 || i == 8 ? 9.0f : 7.0f)
            << "group " << i;
    // Read when the scene starts, not only on a change.
    EXPECT_FLOAT_EQ(scene.keyboardMoveSpeed, 0.4f);
    EXPECT_FLOAT_EQ(scene.keyboardScaleSpeed, 0.5f);
    EXPECT_FLOAT_EQ(scene.keyboardRotationSpeed, 0.6f);
    // Registered with their defaults.
    EXPECT_FLOAT_EQ(Value(scene, "LineWidthFactor"), 1.0f);
    for (const char* channel : {"Objects.ShadowColor.r", "Objects.ShadowColor.g", "Objects.ShadowColor.b"})
        EXPECT_TRUE(scene.tuning.HasParameter(channel)) << channel;
}

// Each change of a value reaches its own reaction, and a name that only
// looks like a family's does not.
TEST(GlobeTuningTest, ChangesReachTheirReactions)
{
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    TuningControl& tuning = scene.tuning;

    struct Case
    {
        const char* name;
        float value;
        std::function<void()> before;
        std::function<bool()> reacted;
    };
    const Case cases[] = {
        {"UI.Keyboard.MoveSpeed", 2.5f, [] {}, [&] { return scene.keyboardMoveSpeed == 2.5f; }},
        {"UI.Keyboard.RotationSpeed", 1.5f, [] {}, [&] { return scene.keyboardRotationSpeed == 1.5f; }},
        {"UI.TrackpadScrollSpeed.Mid", 0.8f, [] {}, [&] { return scene.panFactor == 0.8f; }},
        {"OrbellineRadius", 18000.0f, [] {}, [&] { return scene.globeRadius == 18000.0f; }},
        {"Camera.Orbelline.Invented", 1.0f, [&] { scene.cameraChanged = false; }, [&] { return scene.cameraChanged; }},
        {"Billboard.Size.Invented", 1.0f, [&] { scene.cameraChanged = false; }, [&] { return scene.cameraChanged; }},
        {"FontScaling.h1200", 66.0f, [] {}, [] { return FontScaling::h1200 == 66.0f; }},
        // No font-scaling value: the sizes stay as they are.
        {"FontScalingh768", 33.0f, [] { FontScaling::h768 = 1.0f; }, [] { return FontScaling::h768 == 1.0f; }},
        {"FontScaling.Invented", 1.0f, [] { FontScaling::h768 = 1.0f; }, [] { return FontScaling::h768 == 92.0f; }},
        {"Objects.AlphaPlane.FarAngle", 0.7f, [] {}, [] { return AlphaPlaneAngles::FarAngle == 0.7f; }},
        {"Mark.Size.SkyMapFactor", 3000.0f, [] {}, [&] { return scene.markSkyMapFactor == 3000.0f; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.before();
        tuning.SetParameter(c.name, c.value);
        EXPECT_TRUE(c.reacted());
    }
}

// The text shade takes the shade power as it stands at each update, so an
// edited value, or another globe of the process with its own, reaches it.
TEST(GlobeTuningTest, TheTextShadeFollowsTheShadePowerAsItIsNow)
{
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    TuningControl& tuning = scene.tuning;
    scene.SetLightingMode(2);
    TourLookAt(scene, *globe.run.harness, 0.0f, 0.0f, 0.0f);
    // Half way through the terminator wherever the camera looks, shading
    // toward black at full strength: the shade is 1 - 0.5^power.
    tuning.SetParameter("Atmosphere.Lighting.TerminatorClarity", 0.0f);
    tuning.SetParameter("Atmosphere.Lighting.TerminatorOffset", 0.5f);
    tuning.SetParameter("Atmosphere.Lighting.TextShadeStrength", 1.0f);
    for (const char* component : {"r", "g", "b"})
        tuning.SetParameter(std::string("Atmosphere.Lighting.TextShadeColor.") + component, 0.0f);
    for (const float power : {1.0f, 3.0f, 2.0f})
    {
        tuning.SetParameter("Atmosphere.Lighting.TextShadePower", power);
        scene.UpdateTextShadeColor();
        EXPECT_FLOAT_EQ(1.0f - std::pow(0.5f, power), scene.textShadeColor.r) << power;
        EXPECT_FLOAT_EQ(scene.textShadeColor.r, scene.textShadeColor.b) << power;
    }
}

TEST(GlobeTuningTest, FogAndMipmapValuesReachTheGroupsAndTheirCategories)
{
    GlobeTuningFiles files;
    files.WriteValues("Fog.Default.Color.r 51\nFog.Default.Color.g 102\nFog.Default.Color.b 204\n"
                      "Fog.Default.Orbelline.MidStart 1234\nFog.Scattering.Orbelline.MaxEnd 4321\n"
                      "MipmapBias.TextMoving 0.9\nMipmapBias.TextStill -0.4\nMipmapBias.WeatherMoving 0.8\n");
    GlobeSceneRun run(new COrbelline(), files.Options());
    ASSERT_TRUE(run.harness->Load());
    COrbelline& scene = *run.scene;

    // The links ran at registration: the globe's two fog groups carry the
    // file's colour and distances, and the biases are stored.
    ASSERT_EQ(scene.fogGroups.count("Default.Orbelline"), 1u);
    ASSERT_EQ(scene.fogGroups.count("Scattering.Orbelline"), 1u);
    const OrbellineFogGroup& globeFog = scene.fogGroups["Default.Orbelline"];
    EXPECT_FLOAT_EQ(globeFog.levels[OrbellineFogGroup::Mid].start, 1234.0f);
    EXPECT_FLOAT_EQ(scene.fogGroups["Scattering.Orbelline"].levels[OrbellineFogGroup::Max].end, 4321.0f);
    EXPECT_NEAR(globeFog.levels[OrbellineFogGroup::Min].blue, 0.8f, 1e-6f);
    EXPECT_TRUE(globeFog.enabled);
    EXPECT_FALSE(scene.fogGroups["Scattering.Orbelline"].enabled);
    EXPECT_FLOAT_EQ(scene.textMovingBias, 0.9f);
    EXPECT_FLOAT_EQ(scene.textStillBias, -0.4f);
    EXPECT_FLOAT_EQ(scene.weatherMovingBias, 0.8f);
    EXPECT_FLOAT_EQ(scene.weatherStillBias, -0.7f) << "the scene's default";

    // A green fog colours every level of every group and the globe's fog.
    scene.tuning.SetParameter("Fog.Default.Color.r", 0.0f);
    scene.tuning.SetParameter("Fog.Default.Color.g", 255.0f);
    scene.tuning.SetParameter("Fog.Default.Color.b", 0.0f);
    ASSERT_GE(scene.fogGroups.size(), 2u);
    for (const auto& [name, group] : scene.fogGroups)
        for (const OrbellineFogSettings& level : group.levels)
        {
            SCOPED_TRACE(name);
            EXPECT_FLOAT_EQ(level.red, 0.0f);
            EXPECT_FLOAT_EQ(level.green, 1.0f);
            EXPECT_FLOAT_EQ(level.blue, 0.0f);
            EXPECT_FLOAT_EQ(level.alpha, 1.0f);
        }
    EXPECT_EQ(scene.sceneManager->getFogMode(), Ogre::FOG_LINEAR);
    EXPECT_EQ(scene.sceneManager->getFogColour(), Ogre::ColourValue(0.0f, 1.0f, 0.0f, 1.0f));

    // Each bias reaches its own category and no other; the text and weather
    // ones the value of the camera's present state.
    const bool moving = scene.cameraManager->GetCurrentCamera()->IsMoving();
    struct Case
    {
        const char* material;
        float bias;
    };
    const Case cases[] = {{"BaseProbe", 1.5f},        {"FontProbe", moving ? 0.2f : 0.1f},
                          {"bb2_Points 01", 0.3f},    {"BuildProbe", 0.4f},
                          {"WeatherProbe", moving ? 0.6f : 0.5f}, {"RotationProbe", 0.7f},
                          {"StarsProbe", 0.75f},      {"AnimalProbe", 0.85f},
                          {"TreeCrownProbe", 0.95f}};
    for (const Case& c : cases)
    {
        // The scene's points material exists already.
        Ogre::Pass* pass = Ogre::MaterialManager::getSingleton()
                               .createOrRetrieve(c.material, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME)
                               .first.staticCast<Ogre::Material>()
                               ->getTechnique(0)
                               ->getPass(0);
        if (pass->getNumTextureUnitStates() == 0)
            pass->createTextureUnitState();
    }
    const std::pair<const char*, float> values[] = {
        {"MipmapBias.Base", 1.5f},        {"MipmapBias.TextStill", 0.1f},   {"MipmapBias.TextMoving", 0.2f},
        {"MipmapBias.Points", 0.3f},      {"MipmapBias.Buildings", 0.4f},   {"MipmapBias.WeatherStill", 0.5f},
        {"MipmapBias.WeatherMoving", 0.6f}, {"MipmapBias.RotatingObjects", 0.7f}, {"MipmapBias.Stars", 0.75f},
        {"MipmapBias.Faunelle", 0.85f},   {"MipmapBias.Trees", 0.95f}};
    for (const auto& [name, value] : values)
        scene.tuning.SetParameter(name, value);
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(EffectiveBias(c.material), c.bias) << c.material;
}

// The kit's own values: captions facing the viewer show and fade towards
// the limb, and every key has a speed.
TEST(GlobeTuningTest, TheKitsValuesShowCaptionsAndLetTheKeysSteer)
{
    GlobeSceneRun run(new COrbelline());
    ASSERT_TRUE(run.harness->Load());
    COrbelline& scene = *run.scene;
    EXPECT_FLOAT_EQ(AlphaPlaneAngles::HorizonAlpha(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(AlphaPlaneAngles::HorizonAlpha(1.0f), 0.0f);
    EXPECT_LT(AlphaPlaneAngles::NearAngle, AlphaPlaneAngles::FarAngle);
    EXPECT_GT(scene.keyboardMoveSpeed, 0.0f);
    EXPECT_GT(scene.keyboardScaleSpeed, 0.0f);
    EXPECT_GT(scene.keyboardRotationSpeed, 0.0f);
}

TEST(GlobeTuningTest, CaptionsAreBuiltAgainWithTheNewLettersAndLines)
{
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    TuningControl& tuning = scene.tuning;
    const std::vector<float> before = BatchSpacings(scene);
    ASSERT_GT(std::count_if(before.begin(), before.end(), [](float s) { return s >= 0.0f; }), 4);

    // The italic spacing reaches the islands, archipelagos, ocean objects and
    // waters, and their captions are made with it.
    tuning.SetParameter("TextLetterSpacingItalic", 61.0f);
    const std::vector<float> after = BatchSpacings(scene);
    for (size_t i = 0; i < after.size(); ++i)
    {
        SCOPED_TRACE("group " + std::to_string(i));
        const bool italic = i == 2 || i == 3 || i == 6 || i == 8;
        EXPECT_FLOAT_EQ(scene.objectsGroups[i].m_fLetterSpacing, italic ? 61.0f : 0.0f);
        if (italic && after[i] >= 0.0f)
            EXPECT_GT(after[i], before[i]);
        else
            EXPECT_FLOAT_EQ(after[i], before[i]);
    }

    const CCaptionBatch* cities = scene.objectsGroups[0].GetCaptionBatch();
    ASSERT_NE(cities, nullptr);
    const float lineBefore = cities->m_fLineHeight;
    const std::string material = cities->GetBaseMaterialName();
    tuning.SetParameter("TextLineInterval", 244.0f);
    for (const COrbellineObjectsGroup& group : scene.objectsGroups)
        EXPECT_FLOAT_EQ(group.m_fLineInterval, 244.0f);
    cities = scene.objectsGroups[0].GetCaptionBatch();
    EXPECT_FLOAT_EQ(cities->m_fLineHeight, 2.0f * lineBefore);
    EXPECT_EQ(cities->GetBaseMaterialName(), material);

    tuning.SetParameter("FontPaddingX", 21.0f);
    EXPECT_EQ(scene.regularFont->GetTexelOffset().x, 21.0f);
    EXPECT_NE(scene.objectsGroups[0].GetCaptionBatch(), nullptr);
}

TEST(GlobeTuningTest, WithoutTheCaptionFontTheFontValuesAreNotLinked)
{
    GlobeTuningFiles files;
    files.WriteValues("");
    // The reduced globe: the full one's grid does not start without a font yet.
    GlobeSceneRun run(new COrbellineLite(), files.Options(false));
    ASSERT_TRUE(run.harness->Load());
    COrbelline& scene = *run.scene;
    ASSERT_EQ(scene.regularFont, nullptr);
    // ("FontPaddingX" and "FontPaddingY" are values of the kit.)
    for (const char* name : {"FontPaddingItalicX", "FontPaddingItalicY", "TextLetterSpacing", "TextLetterSpacingItalic"})
        EXPECT_FALSE(scene.tuning.HasParameter(name)) << name;
    scene.tuning.SetParameter("TextLetterSpacing", 7.0f);
    for (const COrbellineObjectsGroup& group : scene.objectsGroups)
        EXPECT_FLOAT_EQ(group.m_fLetterSpacing, 0.0f);
}
