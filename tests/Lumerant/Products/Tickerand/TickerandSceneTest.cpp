// The Tickerand scene on its kit: what it shows, how its layers are drawn
// (the dump), its camera with and without the kit's, and when it makes its
// sounds.
#include "TickerandScene.h"

#include "Tickerand/Tickerand/TickerandLite.h"

#include <BASSSoundManager.h>
#include <OgreBASSSound.h>
#include <TickerandKitWriter.h>

#include <OgreCamera.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreViewport.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>

namespace
{
nlohmann::json Blend(Ogre::SceneBlendFactor source, Ogre::SceneBlendFactor destination)
{
    return nlohmann::json::array({static_cast<int>(source), static_cast<int>(destination)});
}

// The first pass of the material of an entity in the dump.
const nlohmann::json& FirstPassOf(const nlohmann::json& dump, const std::string& entity)
{
    const std::string material = dump["entities"][entity]["materials"][0];
    return dump["materials"][material][0]["passes"][0];
}

int Channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFF);
}
}

TEST(TickerandSceneTest, TheClockFadesInFromBlackLitAndInItsColours)
{
    const std::unique_ptr<SceneHarness> harness = LoadTickerand(new Tickerand(0));
    ASSERT_TRUE(harness);
    harness->Frame();
    const uint32_t first = harness->PixelAt(harness->Width() / 2, harness->Height() / 2);
    EXPECT_LT(Channel(first, 16) + Channel(first, 8) + Channel(first, 0), 30) << std::hex << first;
    // Past the first second.
    harness->Frame(40);
    EXPECT_FLOAT_EQ(1.0f, harness->App()->transitionBrightness);
    const uint32_t middle = harness->PixelAt(harness->Width() / 2, harness->Height() / 2);
    EXPECT_GT(std::max({Channel(middle, 16), Channel(middle, 8), Channel(middle, 0)}), 64) << std::hex << middle;
    // The wooden case at the sides: brown, red above blue.
    const uint32_t side = harness->PixelAt(8, harness->Height() / 2);
    EXPECT_GT(Channel(side, 16), Channel(side, 0) + 20) << std::hex << side;
    EXPECT_FALSE(harness->Log().Contains("Exception"));
}

TEST(TickerandSceneTest, TheDumpShowsHowTheLayersAreDrawn)
{
    const std::unique_ptr<SceneHarness> harness = LoadTickerand(new Tickerand(0));
    ASSERT_TRUE(harness);
    harness->Frame();
    const nlohmann::json dump = harness->Dump();
    SCOPED_TRACE(dump.dump(1).substr(0, 20000));

    // The digits add their light; with the kit's speed 0 they do not scroll, their glow does.
    for (const char* digit : {"Cifra01", "Cifra12"})
    {
        const nlohmann::json& pass = FirstPassOf(dump, digit);
        EXPECT_EQ(Blend(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE), pass["blend"]) << digit;
        EXPECT_TRUE(pass["textureUnits"][0]["effects"].empty()) << digit;
        EXPECT_EQ(nlohmann::json::array({1.0}), pass["fragmentProgram"]["constants"]["opacity"]);
    }
    const nlohmann::json& glow = FirstPassOf(dump, "Cifra_glow07");
    EXPECT_EQ(Blend(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE), glow["blend"]);
    EXPECT_FALSE(glow["textureUnits"][0]["effects"].empty()) << "the kit scrolls the glow";

    const nlohmann::json& occluder = FirstPassOf(dump, "Pin_occ");
    EXPECT_EQ(10, dump["entities"]["Pin_occ"]["renderQueue"]);
    EXPECT_FALSE(occluder["colourWrite"]);
    EXPECT_TRUE(occluder["depthWrite"]);
    EXPECT_EQ(Blend(Ogre::SBF_ZERO, Ogre::SBF_ZERO), occluder["blend"]);
    const nlohmann::json& plate = FirstPassOf(dump, "Plata_back01");
    EXPECT_EQ(10, dump["entities"]["Plata_back01"]["renderQueue"]);
    EXPECT_TRUE(plate["depthWrite"]);
    EXPECT_EQ(Blend(Ogre::SBF_ONE, Ogre::SBF_ZERO), plate["blend"]);

    for (const char* arrow : {"Arrow_hour01", "Arrow_hour01shadow", "Arrow_min01", "Arrow_sec01shadow"})
        EXPECT_EQ(100, dump["entities"][arrow]["renderQueue"]) << arrow;
    EXPECT_EQ(dump["entities"]["Dial01"]["renderQueue"], dump["entities"]["Wheel_hourarrow01"]["renderQueue"])
        << "an arbor's wheel is no arrow";

    const nlohmann::json& shadow = FirstPassOf(dump, "Dial_shadow01");
    EXPECT_EQ(Blend(Ogre::SBF_DEST_COLOUR, Ogre::SBF_SOURCE_COLOUR), shadow["blend"]);
    EXPECT_FALSE(shadow["lighting"]);
    EXPECT_FALSE(FirstPassOf(dump, "Wheel01")["depthWrite"]) << "the loader's materials write no depth";

    EXPECT_FALSE(dump["entities"]["Boundbox01"]["visible"]);
    EXPECT_EQ(nlohmann::json::array({1.0, 1.0, 1.0, 1.0}), dump["ambient"]);
}

TEST(TickerandSceneTest, TheBaseMaterialsStopWritingDepthAndTheDigitsUseTheScenesOwnTemplate)
{
    const std::unique_ptr<SceneHarness> harness = LoadTickerand(new Tickerand(0));
    ASSERT_TRUE(harness);
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    for (const char* name : {"Diffuse", "DiffuseAlpha", "Diffuse-Alpha", "Diffuse-Alpha-Lightmap"})
    {
        const Ogre::MaterialPtr material = materials.getByName(name, Ogre::RGN_AUTODETECT);
        ASSERT_TRUE(material) << name;
        EXPECT_FALSE(material->getTechnique(0)->getPass(0)->getDepthWriteEnabled()) << name;
    }
    const Ogre::Pass* digit = materials.getByName("Cifra 05", Ogre::RGN_AUTODETECT)->getTechnique(0)->getPass(0);
    EXPECT_EQ("Tickerand/DiffuseAlphaFragment", digit->getFragmentProgramName());
}

// The kit's camera takes over every window and the span camera; the nodes
// named for the camera face it, wherever the loader lists them.
TEST(TickerandSceneTest, TheKitsCameraIsTheScenesAndTheGlintsFaceIt)
{
    const std::unique_ptr<SceneHarness> harness = LoadTickerand(new Tickerand(0));
    ASSERT_TRUE(harness);
    harness->Frame();
    BaseApplication* app = harness->App();
    ASSERT_NE(nullptr, app->camera);
    EXPECT_EQ("Camera01", app->camera->getName());
    EXPECT_FALSE(app->sceneManager->hasCamera("Camera")) << "the engine's camera goes";
    EXPECT_EQ(app->camera, app->windows.front()->viewport->getCamera());
    EXPECT_TRUE(app->camera->getDerivedDirection().positionEquals(Ogre::Vector3::UNIT_Y, 1e-4f));
    Ogre::SceneNode* cameraNode = app->camera->getParentSceneNode();
    for (const char* glint : {"bb_Lamp", "bb2_Lamp"})
    {
        Ogre::SceneNode* node = app->sceneManager->getSceneNode(glint);
        EXPECT_EQ(cameraNode, node->getAutoTrackTarget()) << glint;
        const Ogre::Vector3 toCamera = (cameraNode->_getDerivedPosition() - node->_getDerivedPosition()).normalisedCopy();
        EXPECT_TRUE((node->_getDerivedOrientation() * Ogre::Vector3::UNIT_Y).positionEquals(toCamera, 1e-3f)) << glint;
    }
}

TEST(TickerandSceneTest, WithoutTheKitsCameraTheViewComesFromAboveRolledAQuarterTurn)
{
    const std::string kit = CopyOfTheKit();
    TickerandKit::SceneOptions withoutCamera;
    withoutCamera.withCamera = false;
    ASSERT_TRUE(TickerandKit::WriteScene(kit + "/clock.sss", TickerandKit::Variant::Gold, withoutCamera));
    const std::unique_ptr<SceneHarness> harness = LoadTickerand(new Tickerand(0), SceneHarnessOptions(), kit);
    ASSERT_TRUE(harness);
    harness->Frame(3);
    const Ogre::Camera* camera = harness->App()->camera;
    EXPECT_TRUE(camera->getDerivedPosition().positionEquals(Ogre::Vector3(300.0f, -300.0f, 500.0f), 1e-3f));
    const Ogre::Vector3 toOrigin = Ogre::Vector3(-300.0f, 300.0f, -500.0f).normalisedCopy();
    EXPECT_TRUE(camera->getDerivedDirection().positionEquals(toOrigin, 1e-4f));
    // Turned to the origin with its yaw about Y, then rolled: its up is what was its left.
    const Ogre::Vector3 right = Ogre::Vector3::UNIT_Y.crossProduct(-toOrigin).normalisedCopy();
    EXPECT_TRUE(camera->getDerivedUp().positionEquals(-right, 1e-4f)) << camera->getDerivedUp();
    EXPECT_FLOAT_EQ(10.0f, camera->getNearClipDistance());
    EXPECT_FLOAT_EQ(1000.0f, camera->getFarClipDistance());
}

// The scene makes its sounds only when its host says exactly "True".
TEST(TickerandSceneTest, SoundsComeOnlyWithEnableSoundsTrue)
{
    struct Case
    {
        const char* value;
        bool sounds;
    };
    const Case cases[] = {{nullptr, false}, {"true", false}, {"True", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value ? c.value : "(none)");
        SceneHarnessOptions options;
        options.recordSound = true;
        if (c.value)
            options.options["EnableSounds"] = c.value;
        const std::unique_ptr<SceneHarness> harness = LoadTickerand(new Tickerand(0), options);
        ASSERT_TRUE(harness);
        harness->Frame();
        Tickerand* scene = SceneOf(*harness);
        EXPECT_EQ(c.sounds, scene->soundManager != nullptr);
        if (c.sounds)
        {
            for (const char* sound : {"Stroke", "Music", "Pendulum"})
                EXPECT_NE(nullptr, scene->soundManager->GetSound(sound)) << sound;
        }
    }
}

// The host's channels set their volumes while the scene still loads, before
// it has made its sounds: the sounds take them when they are made.
TEST(TickerandSceneTest, VolumesSetWhileTheSceneLoadsReachItsSounds)
{
    SceneHarnessOptions options;
    options.recordSound = true;
    options.options["EnableSounds"] = "True";
    auto* scene = new Tickerand(0);
    scene->SetTickingVolume(0.25f);
    scene->SetChimesVolume(0.5f);
    const std::unique_ptr<SceneHarness> harness = LoadTickerand(scene, options);
    ASSERT_TRUE(harness);
    ASSERT_NE(nullptr, scene->soundManager);
    const struct
    {
        const char* sound;
        float volume;
    } cases[] = {{"Pendulum", 0.25f}, {"Music", 0.5f}, {"Stroke", 0.5f}};
    for (const auto& c : cases)
    {
        OgreBASS::CSound* sound = scene->soundManager->GetSound(c.sound);
        ASSERT_NE(nullptr, sound) << c.sound;
        EXPECT_FLOAT_EQ(c.volume, sound->GetVolume()) << c.sound;
    }
}

TEST(TickerandSceneTest, TheSilverAndTheReducedClockLoadTheirOwnFiles)
{
    struct Case
    {
        std::function<Tickerand*()> make;
        const char* file;
        bool globe;
    };
    const Case cases[] = {{[] { return new Tickerand(1); }, "clock_silver.sss", true},
                          {[] { return new TickerandLite(); }, "clocklite.sss", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        Tickerand* scene = c.make();
        EXPECT_EQ(c.file, scene->GetSceneFile());
        EXPECT_EQ(1, scene->GetColorScheme());
        const std::unique_ptr<SceneHarness> harness = LoadTickerand(scene);
        ASSERT_TRUE(harness);
        harness->Frame(40);
        EXPECT_EQ(12u, scene->GetHands().Hands().size());
        EXPECT_EQ(c.globe, harness->App()->sceneManager->hasEntity("Globedisk01"));
        const uint32_t middle = harness->PixelAt(harness->Width() / 2, harness->Height() / 2);
        EXPECT_GT(std::max({Channel(middle, 16), Channel(middle, 8), Channel(middle, 0)}), 64) << std::hex << middle;
        EXPECT_FALSE(harness->Log().Contains("Exception"));
    }
}
