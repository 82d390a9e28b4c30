// The stargazing scene on its kit: what createScene builds and in which
// state, what the render-window parameters decide, the setters' figures, the
// per-display work of a frame and what a user sees.
#include "AstrolindRun.h"

#include "Orbelline/Camera/StarrySkyAutoviewCamera.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"
#include "Orbelline/Navigation/OrbellineSpeedControl.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/StarrySky/Constellation.h"
#include "Orbelline/StarrySky/ConstellationImage.h"
#include "Orbelline/StarrySky/StarrySkyGrid.h"
#include "Orbelline/StarrySky/StarrySkyGridPart.h"
#include "Orbelline/StarrySky/StarrySkyOrbelline.h"
#include "Orbelline/StarrySky/Sun.h"

#include <SpeedControl.h>
#include <OgreBASSSound.h>
#include <LogCapture.h>
#include <SolidImage.h>
#include <TestPaths.h>
#include <TestRerun.h>
#include <sound/SoundMatch.h>
#include <sound/WaveCapture.h>

#include <nlohmann/json.hpp>

#include <TextureFont.h>

#include <OgreCamera.h>
#include <OgreMaterial.h>
#include <OgreResourceGroupManager.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <limits>

using namespace Orbelline3D;

// The scene as built: the sky tour the only camera, the singletons, the sun
// and the Moon over the sky map, every planet shown, no picker, the grid
// hidden until the settings show it.
TEST(AstrolindSceneTest, CreateSceneBuildsTheSkyMap)
{
    AstrolindRun run;
    ASSERT_TRUE(run.loaded);
    Astrolind& scene = *run.app;
    ASSERT_NE(nullptr, scene.cameraManager);
    EXPECT_EQ(kAutoSkyCamera, scene.cameraManager->GetCurrentType());
    EXPECT_NE(nullptr, dynamic_cast<CStarrySkyAutoviewCamera*>(scene.cameraManager->GetCurrentCamera()));
    for (int type : {0, 1, 2})
        EXPECT_EQ(nullptr, scene.cameraManager->GetCamera(type)) << type;
    EXPECT_NE(nullptr, dynamic_cast<OrbellineSpeedControl*>(SpeedControl::getSingletonPtr()));
    ASSERT_NE(nullptr, CObjectsDB::getSingletonPtr());
    EXPECT_TRUE(CObjectsDB::getSingleton().IsOpen());

    ASSERT_NE(nullptr, scene.sun);
    ASSERT_NE(nullptr, scene.sun->GetEntity());
    EXPECT_EQ(97, scene.sun->GetEntity()->getRenderQueueGroup());
    const nlohmann::json dump = run.harness->Dump();
    EXPECT_EQ(50, dump["entities"][scene.sun->GetEntity()->getName()]["renderQueuePriority"].get<int>());
    ASSERT_NE(nullptr, scene.starrySky);
    Ogre::Entity* moon = scene.starrySky->GetSolarSystem().GetMoon().entity;
    ASSERT_NE(nullptr, moon);
    EXPECT_EQ(97, moon->getRenderQueueGroup());
    EXPECT_EQ(70, dump["entities"][moon->getName()]["renderQueuePriority"].get<int>());
    EXPECT_EQ(8u, scene.starrySky->GetSolarSystem().GetRenderOrder().size());
    for (CPlanet* planet : scene.starrySky->GetSolarSystem().GetRenderOrder())
        EXPECT_TRUE(planet->entity->getVisible()) << planet->GetName();
    EXPECT_TRUE(scene.starrySky->AreConstellationsInitialised());
    EXPECT_TRUE(scene.starrySky->GetStarPickObjects().empty() ||
                scene.starrySky->GetConstellationCaptions() != nullptr);
    ASSERT_NE(nullptr, scene.skyGrid);
    EXPECT_FALSE(scene.skyGrid->IsVisible());
    // The grid lays its captions for the sky tour's view (whose up it was
    // given in the sky's frame), not for the camera before the tour.
    const Ogre::Vector3 up =
        scene.starrySky->GetSkyNode()->_getDerivedOrientation().Inverse() * scene.camera->getDerivedUp();
    for (const auto& part : scene.skyGrid->GetParts())
        if (part->GetParentNode() == scene.starrySky->GetSkyNode())
        {
            EXPECT_TRUE(part->IsOppositeToCamera(-up));
            EXPECT_FALSE(part->IsOppositeToCamera(up));
        }
    EXPECT_TRUE(scene.highResTextures);
    EXPECT_EQ(0.0f, scene.zoom);
}

// "ShrinkTextures" reduces only for exactly "True"; "Scale" is taken only
// when it is one number.
TEST(AstrolindSceneTest, RenderWindowParametersDecideTexturesAndZoom)
{
    const struct
    {
        std::map<std::string, std::string> parameters;
        bool highTextures;
        float zoom;
    } cases[] = {
        {{{"ShrinkTextures", "True"}, {"Scale", "0.5"}}, false, 0.5f},
        {{{"ShrinkTextures", "true"}, {"Scale", "abc"}}, true, 0.0f},
        {{{"ShrinkTextures", "False"}, {"Scale", ""}}, true, 0.0f},
        {{}, true, 0.0f},
    };
    for (const auto& c : cases)
    {
        AstrolindRun run(c.parameters);
        ASSERT_TRUE(run.loaded);
        EXPECT_EQ(c.highTextures, run.app->highResTextures);
        EXPECT_FLOAT_EQ(c.zoom, run.app->zoom);
    }
}

// Zoom outside -2..2 and NaN change nothing; the brightness runs from the
// tuning minimum through the sky's own middle value to the maximum.
TEST(AstrolindSceneTest, SettersTakeTheirRanges)
{
    AstrolindRun run;
    ASSERT_TRUE(run.loaded);
    Astrolind& scene = *run.app;
    scene.SetZoom(0.25f);
    scene.SetZoom(2.5f);
    EXPECT_FLOAT_EQ(0.25f, scene.zoom);
    scene.SetZoom(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(0.25f, scene.zoom);
    scene.SetZoom(-2.0f);
    EXPECT_FLOAT_EQ(-2.0f, scene.zoom);

    for (const auto& [brightness, magnitude] :
         {std::pair{-1.0f, 6.5f}, std::pair{0.0f, 7.0f}, std::pair{0.5f, 7.75f}, std::pair{1.0f, 8.5f}})
    {
        scene.SetStarBrightness(brightness);
        EXPECT_FLOAT_EQ(magnitude, scene.starrySky->GetSkyMapMinVisibleMagnitude()) << brightness;
    }

    AnimatedScalePair& bodies = scene.starrySky->GetSolarSystem().GetScaleAnimation();
    AnimatedScalePair& shifts = scene.starrySky->GetPlanetCaptionShifts();
    scene.SetPlanetsSize(1.0f, false);
    for (const AnimatedScalePair* pair : {&bodies, &shifts})
    {
        EXPECT_FLOAT_EQ(1.0f, pair->current.planets);
        EXPECT_FLOAT_EQ(1.0f, pair->current.moon);
    }
    scene.SetPlanetsSize(0.0f, true);
    EXPECT_FLOAT_EQ(0.35f, bodies.target.planets);
    EXPECT_FLOAT_EQ(0.5f, bodies.target.moon);
    EXPECT_FLOAT_EQ(1.0f, bodies.current.planets) << "eases from where it stood";
}

TEST(AstrolindSceneTest, BillboardNodesTakeTheModeOfTheirPrefix)
{
    const struct
    {
        const char* name;
        int mode;
    } cases[] = {{"bb_", -1}, {"bb2_", -1}, {"bb_Star", 1}, {"bb2_Sun01", 0}, {"bb3_Test", 2}, {"bbX_Test", -1},
                 {"bb3_", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.mode, Astrolind::BillboardMode(c.name)) << c.name;
}

namespace
{
// The scene with its billboard step open, to register nodes a test adds.
class BillboardedSky : public Astrolind
{
public:
    using Astrolind::Astrolind;
    using Astrolind::CreateBillboards;
};
}

// A "bb_" node turns about its own z axis until its y axis faces the camera
// (a "bb2_" node would tilt out of its plane); a bare prefix and a name of
// no prefix are no billboards and keep their orientation.
TEST(AstrolindSceneTest, BbNodesTurnAboutTheirZAxisToFaceTheCamera)
{
    EnterTestWorkingFolder();
    auto* app = new BillboardedSky("en");
    SceneHarness harness(app, AstrolindOptions());
    ASSERT_TRUE(harness.Load());
    Ogre::SceneNode* root = app->sceneManager->getRootSceneNode();
    const Ogre::Vector3 eye = app->camera->getDerivedPosition();
    // The camera lies off each node's x-y plane, towards -x.
    const Ogre::Vector3 offset(5000.0f, 0.0f, -3000.0f);
    Ogre::SceneNode* marker = root->createChildSceneNode("bb_Marker", eye + offset);
    Ogre::SceneNode* bare = root->createChildSceneNode("bb_", eye + offset);
    Ogre::SceneNode* other = root->createChildSceneNode("bbX_Marker", eye + offset);
    app->CreateBillboards();
    harness.Frame(2);

    const Ogre::Vector3 toCamera = app->camera->getDerivedPosition() - marker->_getDerivedPosition();
    const Ogre::Quaternion turned = marker->_getDerivedOrientation();
    EXPECT_GT((turned * Ogre::Vector3::UNIT_Z).dotProduct(Ogre::Vector3::UNIT_Z), 0.9999f) << "about z only";
    const Ogre::Vector3 across(toCamera.x, toCamera.y, 0.0f);
    EXPECT_GT((turned * Ogre::Vector3::UNIT_Y).dotProduct(across.normalisedCopy()), 0.999f) << "y faces the camera";
    for (Ogre::SceneNode* node : {bare, other})
        EXPECT_TRUE(node->getOrientation().equals(Ogre::Quaternion::IDENTITY, Ogre::Degree(1e-3f))) << node->getName();
}

// "zh_CN" opens the database in English; other codes are passed on.
TEST(AstrolindSceneTest, TheDatabaseLanguageFollowsTheInterface)
{
    for (const auto& [language, expected] : {std::pair<const char*, const char*>{"zh_CN", "en"}, {"zh_TW", "zh_TW"}})
    {
        AstrolindRun run({}, language);
        ASSERT_TRUE(run.loaded);
        EXPECT_EQ(expected, CObjectsDB::getSingleton().GetLanguage()) << language;
    }
}

// Reduced textures halve the sky's artwork and full ones bring it back at
// once in the materials; the caption font and the small textures stay; the
// same choice twice reloads nothing.
TEST(AstrolindSceneTest, TextureQualityReloadsTheArtwork)
{
    AstrolindRun run;
    ASSERT_TRUE(run.loaded);
    Astrolind& scene = *run.app;
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    const auto texture = [&textures](const std::string& name) { return textures.getByName(name, Ogre::RGN_AUTODETECT); };
    const auto width = [&texture](const char* name) { return texture(name) ? texture(name)->getWidth() : 0u; };
    const Ogre::TexturePtr artwork = texture("ConArtOrion.png");
    ASSERT_TRUE(artwork);
    ASSERT_EQ(128u, artwork->getWidth());
    ASSERT_EQ(1u, scene.starrySky->GetTextureNames().count("ConArtOrion.png"));
    const std::string fontName = scene.starrySky->GetCaptionFont()->GetTextureName();
    const Ogre::TexturePtr font = texture(fontName);
    const Ogre::TexturePtr backdrop = texture("Stars.png");

    scene.SetHighResTexturesEnabled(true);
    EXPECT_EQ(artwork, texture("ConArtOrion.png")) << "nothing reloaded";

    scene.SetHighResTexturesEnabled(false);
    EXPECT_EQ(64u, width("ConArtOrion.png"));
    EXPECT_EQ(font, texture(fontName)) << "fonts are never reloaded";
    EXPECT_EQ(backdrop, texture("Stars.png")) << "small textures stay";
    bool shown = false;
    for (const auto& [name, constellation] : scene.starrySky->GetConstellations())
        if (Ogre::Entity* image = constellation->GetImage().GetEntity())
            for (Ogre::TextureUnitState* unit :
                 image->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getTextureUnitStates())
                shown = shown || unit->_getTexturePtr() == texture("ConArtOrion.png");
    EXPECT_TRUE(shown) << "the artwork's material shows the reloaded texture";
    run.harness->Frame();

    scene.SetHighResTexturesEnabled(true);
    EXPECT_EQ(128u, width("ConArtOrion.png"));
    run.harness->Frame();
}

// A texture of 2048 pixels or more halves when textures are reduced and
// comes back whole; one whose file is gone stays loaded as it was, with a
// line in the log.
TEST(AstrolindSceneTest, TextureQualityReloadsLargeTextures)
{
    AstrolindRun run;
    ASSERT_TRUE(run.loaded);
    Astrolind& scene = *run.app;
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    const std::string kept = TestPaths::MakeTempDir("astrolind-kept");
    const std::string gone = TestPaths::MakeTempDir("astrolind-gone");
    SolidImage(Ogre::ColourValue::Red, 2048).save(kept + "/Wide.png");
    SolidImage(Ogre::ColourValue::Blue, 2048).save(gone + "/Gone.png");
    const char* group = "LargeTextures";
    groups.createResourceGroup(group);
    for (const std::string& folder : {kept, gone})
        groups.addResourceLocation(folder, "FileSystem", group);
    groups.initialiseResourceGroup(group);
    for (const char* name : {"Wide.png", "Gone.png"})
        ASSERT_TRUE(textures.load(name, group)) << name;
    const Ogre::TexturePtr stays = textures.getByName("Gone.png", Ogre::RGN_AUTODETECT);
    groups.removeResourceLocation(gone, group);
    const auto width = [&textures](const char* name) {
        const Ogre::TexturePtr texture = textures.getByName(name, Ogre::RGN_AUTODETECT);
        return texture && texture->isLoaded() ? texture->getWidth() : 0u;
    };

    LogCapture log;
    scene.SetHighResTexturesEnabled(false);
    EXPECT_EQ(1024u, width("Wide.png"));
    EXPECT_EQ(stays, textures.getByName("Gone.png", Ogre::RGN_AUTODETECT));
    EXPECT_EQ(2048u, width("Gone.png"));
    EXPECT_TRUE(log.Contains("void __cdecl Astrolind::SetHighResTexturesEnabled(bool): Cannot reload Gone.png, "
                             "texture not found."));
    run.harness->Frame();

    scene.SetHighResTexturesEnabled(true);
    EXPECT_EQ(2048u, width("Wide.png"));
    run.harness->Frame();
}

// With two displays the sky tour still steps once a frame: the second
// display only turns the captions to its view.
TEST(AstrolindSceneTest, ASecondDisplayOnlyTurnsTheCaptions)
{
    Ogre::Quaternion views[2];
    for (int windows : {1, 2})
    {
        EnterTestWorkingFolder();
        SceneHarnessOptions options = AstrolindOptions();
        options.windows = windows;
        auto* app = new Astrolind("en");
        SceneHarness harness(app, options);
        ASSERT_TRUE(harness.Load());
        harness.Frame(20);
        views[windows - 1] = app->camera->getParentSceneNode()->getOrientation();
    }
    EXPECT_TRUE(views[0].equals(views[1], Ogre::Radian(1e-5f)))
        << views[0] << " against " << views[1];
}

// The sun's visibility is worked out when render-queue group 97 starts,
// under the key -1 without span mode; other groups leave it alone.
TEST(AstrolindSceneTest, OnlyGroup97UpdatesTheSunsVisibility)
{
    AstrolindRun run;
    ASSERT_TRUE(run.loaded);
    Astrolind& scene = *run.app;
    scene.rotationSpeed = 0.0f;
    static_cast<CStarrySkyAutoviewCamera*>(scene.cameraManager->GetCurrentCamera())->SetSpeed(0.0f);
    run.harness->Frame();
    Ogre::SceneNode* view = scene.camera->getParentSceneNode();
    view->lookAt(scene.sun->GetNode()->_getDerivedPosition(), Ogre::Node::TS_WORLD);
    view->_update(true, true);
    run.harness->Frame();
    view->lookAt(scene.sun->GetNode()->_getDerivedPosition(), Ogre::Node::TS_WORLD);
    view->_update(true, true);

    scene.sun->ResetObturation();
    bool skip = false;
    for (Ogre::uint8 group : {Ogre::uint8(96), Ogre::uint8(98)})
    {
        scene.renderQueueStarted(group, "", skip);
        EXPECT_EQ(0.0f, scene.sun->GetObturation()) << int(group);
    }
    scene.renderQueueStarted(97, "", skip);
    EXPECT_GT(scene.sun->GetObturation(), 0.0f) << "the sun in the middle of the view";
}

// The music plays at the volume the sound controller gives and pauses when
// the channel goes silent. Recording needs a process whose audio library has
// not started yet.
TEST(AstrolindSceneTest, TheMusicFollowsItsChannel)
{
    if (TestRerun::InANewProcess())
        return;
    AstrolindRun run = AstrolindRun::Recording();
    ASSERT_TRUE(run.loaded);
    Astrolind* app = run.app;
    ASSERT_NE(nullptr, app->music);
    app->setMusicVolume(0.8f);
    app->enableMusic(true);
    EXPECT_TRUE(app->music->IsPlaying());
    const SoundMatch music = run.RecordedKitMusic();
    app->enableMusic(false);
    EXPECT_FALSE(app->music->IsPlaying());
    EXPECT_GT(music.gain, 0.05) << "the kit's music";
    EXPECT_GT(music.correlation, 0.8) << "and nothing else";
}

// The Moon is seen from the place under the camera: latitude and longitude
// (0..360) of the camera's position, +Z north and longitude 0 towards -Y.
TEST(AstrolindSceneTest, TheMoonsObserverStandsUnderTheCamera)
{
    const auto point = [](float latitude, float longitude) {
        const float a = Ogre::Degree(latitude).valueRadians();
        const float b = Ogre::Degree(longitude).valueRadians();
        return 18550.0f * Ogre::Vector3(std::cos(a) * std::sin(b), -std::cos(a) * std::cos(b), std::sin(a));
    };
    const struct
    {
        float latitude;
        float longitude;
        double expectedLongitude;
    } cases[] = {{30.0f, 45.0f, 45.0}, {-20.0f, -90.0f, 270.0}, {0.0f, 180.0f, 180.0}};
    for (const auto& c : cases)
    {
        double latitude = 0.0;
        double longitude = 0.0;
        Astrolind::ObserverAngles(point(c.latitude, c.longitude), latitude, longitude);
        EXPECT_NEAR(c.latitude, latitude, 1e-3) << c.latitude << " " << c.longitude;
        EXPECT_NEAR(c.expectedLongitude, longitude, 1e-3) << c.latitude << " " << c.longitude;
    }

    AstrolindRun run;
    ASSERT_TRUE(run.loaded);
    run.harness->Frame();
    const CMoon& moon = run.app->starrySky->GetSolarSystem().GetMoon();
    double latitude = 0.0;
    double longitude = 0.0;
    Astrolind::ObserverAngles(run.app->camera->getDerivedPosition(), latitude, longitude);
    EXPECT_DOUBLE_EQ(latitude, moon.observerLatitude);
    EXPECT_DOUBLE_EQ(longitude, moon.observerLongitude);
    EXPECT_GT(run.app->camera->getDerivedPosition().length(), 18000.0f) << "the observer stands on the globe";
}
