// The village on its kit under the harness: options, visibility bits, the
// cameras its names give, units by hardware level, garlands, shiny and glass
// materials, halos, glows per window, the ice and the fir lamps.
#include "VillageHarness.h"
#include "Lumerant/TestSupport/DefaultSoundDialogCheck.h"
#include "Lumerant/TestSupport/SceneCallLog.h"
#include "Drifthollow/Drifthollow/DrifthollowWallpaper.h"
#include "Drifthollow/Drifthollow/Drifthollow.h"
#include "Drifthollow/Materials/ReflectiveMaterials.h"
#include "Drifthollow/Units/VillageUnits.h"

#include "Common/Effects/PlanarIceReflection.h"
#include "Common/Events/EventManager.h"
#include "Common/SnowScenes/WindowGlows.h"

#include <CGlowOgre.h>
#include <CRandomBlur.h>
#include <GlowVisibilityMask.h>
#include <HostTestTools.h>
#include <LogCapture.h>
#include <QuadMesh.h>
#include <SceneFileBuilder.h>
#include <SceneHarness.h>
#include <TestPaths.h>
#include <TuningControl.h>
#include <UnitsWithoutTexture.h>

#include <OgreAnimationState.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Drifthollow3D::Garland;
using Drifthollow3D::GarlandLamp;

Ogre::Pass* FirstPass(const std::string& material)
{
    return Ogre::MaterialManager::getSingleton().getByName(material, Ogre::RGN_AUTODETECT)->getTechnique(0)->getPass(0);
}

Ogre::Pass* FirstPass(Ogre::Entity* entity, size_t subEntity = 0)
{
    return entity->getSubEntity(subEntity)->getMaterial()->getTechnique(0)->getPass(0);
}

Ogre::SceneManager* Manager(const SceneHarness& harness)
{
    return Village(harness).sceneManager;
}

// Every texel of the blur's picture, rendered afresh.
std::vector<uint8_t> BlurredTexels(CRandomBlur& blur)
{
    blur.rendered = false;
    const Ogre::TexturePtr blurred = blur.Render();
    std::vector<uint8_t> texels(blurred->getWidth() * blurred->getHeight() * 4);
    blurred->getBuffer()->blitToMemory(
        Ogre::PixelBox(blurred->getWidth(), blurred->getHeight(), 1, Ogre::PF_BYTE_RGBA, texels.data()));
    return texels;
}
}

TEST(DrifthollowSceneTest, OptionsSwitchOnlyOnTheExactWordAndTheHardwareGroupSetsTheLevel)
{
    const struct
    {
        std::map<std::string, std::string> options;
        bool boids, shadows, glow;
        int level;
    } cases[] = {
        {{}, true, true, true, 4},
        {{{"HardwareGroup", "1"}, {"EnableBoids", "false"}}, true, true, true, 4},
        {{{"HardwareGroup", "3"}, {"EnableBoids", "False"}, {"EnableShadows", "False"}}, false, false, true, 4},
        {{{"HardwareGroup", "2"}, {"EnableGlow", "False"}}, true, true, false, 1},
        {{{"HardwareGroup", "0"}}, true, true, true, 2},
    };
    for (const auto& row : cases)
    {
        SceneHarnessOptions options;
        options.options = row.options;
        auto harness = LoadVillage(options);
        ASSERT_TRUE(harness);
        harness->Frame(2);
        const Drifthollow& scene = Village(*harness);
        SCOPED_TRACE(row.level);
        EXPECT_EQ(row.boids, scene.AreBoidsEnabled());
        EXPECT_EQ(row.boids, scene.GetBoids() != nullptr);
        EXPECT_EQ(row.shadows, scene.AreShadowsEnabled());
        EXPECT_EQ(row.glow, scene.IsGlowEnabled());
        EXPECT_EQ(row.glow, !scene.GetGlows()->GetGlows().empty());
        EXPECT_TRUE(scene.IsSmokeEnabled() && scene.IsIceEnabled() && scene.AreFireworksEnabled());
        EXPECT_EQ(row.level, scene.GetHardwareLevel());
        // The rink's mirror grows with the hardware, up to the window's size.
        ASSERT_TRUE(scene.GetIce() && scene.GetIce()->GetTexture());
        EXPECT_EQ(std::min(row.level == 1 ? 512u : 1024u, harness->Width()), scene.GetIce()->GetTexture()->getWidth());
        EXPECT_EQ(harness->Height(), scene.GetIce()->GetTexture()->getHeight());
    }
}

TEST(DrifthollowSceneTest, PausesOnlyWhenTheFrameIsFullyBright)
{
    auto harness = LoadVillage();
    ASSERT_TRUE(harness);
    Drifthollow& scene = Village(*harness);
    scene.transitionBrightness = 0.5f;
    EXPECT_FALSE(scene.canPauseWhenStopped());
    scene.transitionBrightness = 0.99f;
    EXPECT_TRUE(scene.canPauseWhenStopped());
}

TEST(DrifthollowSceneTest, WithEveryBitTakenTheMasksAreZeroAndNothingIsGivenBack)
{
    std::vector<uint32_t> taken;
    while (const uint32_t flag = TakeGlowVisibilityFlag())
        taken.push_back(flag);
    const uint32_t before = GlowVisibilityMask.load();
    {
        auto harness = LoadVillage();
        ASSERT_TRUE(harness);
        harness->Frame(2);
        EXPECT_EQ(0u, Village(*harness).GetGlowFlag());
        EXPECT_EQ(0u, Village(*harness).GetIce()->GetVisibilityFlag());
        // The glows and the ice run on without a bit and free none of those others hold.
        EXPECT_EQ(before, GlowVisibilityMask.load());
    }
    for (uint32_t flag : taken)
        ReleaseGlowVisibilityFlags(flag);
}

TEST(DrifthollowSceneTest, CamerasAreFiledByTheGroupAndTimeTheirNamesGive)
{
    auto harness = LoadVillage();
    ASSERT_TRUE(harness);
    const Drifthollow3D::DrifthollowCameraControl& cameras = Village(*harness).GetCameras();
    ASSERT_EQ(1u, cameras.GetFireworkCameras().m_Items.size());
    EXPECT_EQ("Camera1_20", cameras.GetFireworkCameras().m_Items[0].camera->getName());
    EXPECT_FLOAT_EQ(20.0f, cameras.GetFireworkCameras().m_Items[0].cycleTime);
    // Groups 2 to 5: Camera2_10, Camera3_15b, none, Camera5_8; CameraTop is no camera of the show.
    const auto& groups = cameras.GetGroups().m_Items;
    ASSERT_EQ(4u, groups.size());
    const Drifthollow3D::TXRCameraInfo& third = groups[1]->m_Items.at(0);
    EXPECT_EQ("Camera3_15b", third.camera->getName());
    EXPECT_EQ(3, third.group);
    EXPECT_FLOAT_EQ(15.0f, third.cycleTime);
    EXPECT_TRUE(groups[2]->m_Items.empty());
    // The flight of 12 s plays over the 10 s the camera is shown.
    const Drifthollow3D::TXRCameraInfo& flight = groups[0]->m_Items.at(0);
    ASSERT_NE(nullptr, flight.animation);
    EXPECT_FLOAT_EQ(1.2f, flight.speed);
    EXPECT_THAT(harness->Log().LinesStartingWith("Bad camera"), ::testing::ElementsAre("Bad camera Camera0_10.\n"));
    EXPECT_FLOAT_EQ(300.0f, Village(*harness).camera->getNearClipDistance());
}

TEST(DrifthollowSceneTest, TheFirstCameraComesFromTheInitialGroupAndFadesWithTypeZero)
{
    auto harness = LoadVillage();
    ASSERT_TRUE(harness);
    Drifthollow& scene = Village(*harness);
    scene.SetCameraTransitionType(0);
    harness->Frame();
    // The values start the show at group 3.
    ASSERT_NE(nullptr, scene.GetCurrentCamera());
    EXPECT_EQ("Camera3_15b", scene.GetCurrentCamera()->getName());
    std::vector<std::pair<float, float>> brightness;
    const float step = 1.0f / 30.0f;
    for (int frame = 1; frame < 30 * 16; ++frame)
    {
        harness->Frame();
        brightness.emplace_back(step * static_cast<float>(frame), scene.transitionBrightness);
    }
    for (const auto& [time, value] : brightness)
    {
        if (time > 1.6f && time < 13.4f)
        {
            EXPECT_FLOAT_EQ(1.0f, value) << "at " << time;
        }
        if (time > 14.95f && time < 15.05f)
        {
            EXPECT_NEAR(0.0f, value, 0.01f) << "at the change, " << time;
        }
    }
    EXPECT_NE("Camera3_15b", scene.GetCurrentCamera()->getName());
}

TEST(DrifthollowSceneTest, TheHardwareLevelChoosesTheUnitCounts)
{
    const struct
    {
        const char* group;
        const char* suffix;
    } cases[] = {{"2", "_2"}, {"0", "_3"}, {"1", "_5"}};
    for (const auto& c : cases)
    {
        // The kit's values with 12.7 people for this level only.
        std::ifstream kit(SceneKits::FolderOf("DrifthollowWallpaper") + "/values.txt");
        std::string values;
        for (std::string line; std::getline(kit, line);)
        {
            if (line.rfind("Units.People.NumPeople" + std::string(c.suffix) + " ", 0) != 0)
                values += line + "\n";
        }
        values += "Units.People.NumPeople" + std::string(c.suffix) + " 12.7\n";
        const std::string folder = TestPaths::MakeTempDir("DrifthollowUnits");
        TestPaths::WriteTextFile(folder + "/level_values.txt", values);
        SceneHarnessOptions options;
        options.options["HardwareGroup"] = c.group;
        options.options["values.txt"] = "level_values.txt";
        options.AddContentFolder(folder);
        auto harness = LoadVillage(options);
        ASSERT_TRUE(harness);
        EXPECT_THAT(harness->Log().LinesStartingWith("InitUnits: NumPeople"),
                    ::testing::ElementsAre("InitUnits: NumPeople == 12"))
            << c.group;
        EXPECT_FLOAT_EQ(12.7f, harness->App()->tuning.GetParameterRecord("Units.People.NumPeople").Value);
        ASSERT_NE(nullptr, Village(*harness).GetUnits()->GetController());
    }
}

TEST(DrifthollowSceneTest, GarlandsFollowTheLampNumbersAndOnlyLitLampsGlow)
{
    auto harness = LoadVillage();
    ASSERT_TRUE(harness);
    const Drifthollow& scene = Village(*harness);
    const auto& garlands = scene.GetGarlands()->GetGarlands();
    // Decoration02_ and 03_; without a garland 04 the lamp of 05 belongs to none.
    ASSERT_EQ(2u, garlands.size());
    EXPECT_EQ(6u, garlands[0]->GetLamps().size());
    EXPECT_EQ(2u, garlands[1]->GetLamps().size()) << "lamp 04 follows a gap";
    const uint32_t glow = scene.GetGlowFlag();
    ASSERT_NE(0u, glow);
    for (int second = 0; second < 4; ++second)
    {
        harness->Frame(15);
        for (const auto& garland : garlands)
        {
            for (const GarlandLamp& lamp : garland->GetLamps())
            {
                EXPECT_EQ(lamp.lit, (lamp.entity->getVisibilityFlags() & glow) != 0) << lamp.entity->getName();
                const float expected = lamp.lit ? garland->litLampAmbient : garland->unlitLampAmbient;
                EXPECT_FLOAT_EQ(expected, FirstPass(lamp.entity)->getSelfIllumination().r) << lamp.entity->getName();
            }
        }
    }
}

TEST(DrifthollowSceneTest, ShinyMaterialsGlassesAndHalosAreDressed)
{
    auto harness = LoadVillage();
    ASSERT_TRUE(harness);
    const auto& sets = Village(*harness).GetReflectiveMaterials()->GetMaterials();
    const auto names = [&sets](const std::string& prefix) {
        std::vector<std::string> found;
        if (sets.count(prefix))
            for (const Ogre::MaterialPtr& material : sets.at(prefix))
                found.push_back(material->getName());
        return found;
    };
    EXPECT_THAT(names("Gold"), ::testing::Contains("Goldfish"));
    EXPECT_THAT(names("Window"), ::testing::Contains("Window01"));
    for (const auto& [prefix, materials] : sets)
        for (const Ogre::MaterialPtr& material : materials)
            EXPECT_NE("window01", material->getName());
    // The windows' environment factor follows its parameter.
    harness->App()->tuning.SetParameter("EnvSpecMaterials.Window.EnvironmentFactor", 0.25f);
    const Ogre::GpuProgramParametersSharedPtr window = FirstPass("Window01")->getFragmentProgramParameters();
    EXPECT_FLOAT_EQ(0.25f, *window->getFloatPointer(window->getConstantDefinition("environmentFactor").physicalIndex));

    Ogre::Pass* lighthouse = FirstPass("Lighthouse_glass 01");
    EXPECT_EQ(Ogre::SBF_SOURCE_ALPHA, lighthouse->getSourceBlendFactor());
    EXPECT_EQ(Ogre::SBF_ONE_MINUS_SOURCE_ALPHA, lighthouse->getDestBlendFactor());
    Ogre::Pass* lamp = FirstPass("Lamp_glass 02");
    EXPECT_EQ(Ogre::SBF_ONE, lamp->getSourceBlendFactor());
    EXPECT_EQ(Ogre::SBF_ONE, lamp->getDestBlendFactor());
    EXPECT_FALSE(lamp->getDepthWriteEnabled());
    EXPECT_EQ(60, Manager(*harness)->getEntity("Lamp_glass02")->getRenderQueueGroup());
    const Ogre::GpuProgramParametersSharedPtr glass = lamp->getFragmentProgramParameters();
    const float* fresnel = glass->getFloatPointer(glass->getConstantDefinition("fresnelParams").physicalIndex);
    EXPECT_FLOAT_EQ(3.0f, fresnel[0]);
    EXPECT_FLOAT_EQ(0.9f, fresnel[2]);

    Ogre::Entity* halo = Manager(*harness)->getEntity("bb2_Lamp_Halo01");
    EXPECT_EQ(61, halo->getRenderQueueGroup());
    EXPECT_EQ(Ogre::SBF_ONE, FirstPass(halo)->getDestBlendFactor());
    EXPECT_FALSE(FirstPass(halo)->getDepthWriteEnabled());
    EXPECT_THAT(FirstPass(halo)->getFragmentProgram()->getParameter("preprocessor_defines"),
                ::testing::HasSubstr("USE_MATERIAL_DIFFUSE_COLOR=1"));
}

TEST(DrifthollowSceneTest, TwoWindowsHaveAGlowEachAndOnlyTheCurrentOneUpdates)
{
    SceneHarnessOptions options;
    options.windows = 2;
    auto harness = LoadVillage(options);
    ASSERT_TRUE(harness);
    harness->Frame(3);
    const Drifthollow& scene = Village(*harness);
    const auto& glows = scene.GetGlows()->GetGlows();
    ASSERT_EQ(2u, glows.size());
    int updating = 0;
    for (const auto& [window, glow] : glows)
    {
        const bool current = window == scene.currentWindow;
        updating += glow->GetTexture()->getBuffer()->getRenderTarget()->isAutoUpdated() ? 1 : 0;
        EXPECT_EQ(current, glow->GetTexture()->getBuffer()->getRenderTarget()->isAutoUpdated());
    }
    EXPECT_EQ(1, updating);
}

// The framework calls the village's hooks in this order: loading, cameras,
// set-up, sounds; then each frame the camera step once, and for each window
// its selection, the frame update (the scene's own only for the first
// window) and the hook before the window is drawn, from the first frame
// on for every window but the first of the first frame.
TEST(DrifthollowSceneTest, TheFrameworkCallsTheHooksInTheirOrderOncePerFrameAndWindow)
{
    SceneHarnessOptions options;
    options.windows = 2;
    auto* scene = new SceneCallLog<Drifthollow>();
    auto harness = LoadVillage(options, scene);
    ASSERT_TRUE(harness);
    ExpectFrameworkCallOrder(*harness, *scene);
}

// The first frame draws before the shadows and the rink's mirror (no render
// texture is drawn while the windows change), and the shadows' one picture
// leaves the receivers' second unit to itself: every unit has a picture all
// the same.
TEST(DrifthollowSceneTest, EveryUnitTheVillageDrawsWithHoldsAPictureFromTheFirstFrameOn)
{
    auto harness = LoadVillage();
    ASSERT_TRUE(harness);
    const UnitsWithoutTexture watch(Manager(*harness));
    harness->Frame(3);
    EXPECT_THAT(watch.Found(), ::testing::IsEmpty());
}

// The glow picture is black but where the lamps, windows and garlands the
// glow drew stand: its blur keeps to them and blurs them as the whole blur does.
TEST(DrifthollowSceneTest, TheGlowIsBlurredOnlyAroundWhatItDrewAndAsTheWholeBlurWould)
{
    auto harness = LoadVillage();
    ASSERT_TRUE(harness);
    harness->Frame(3);
    const Drifthollow& scene = Village(*harness);
    const auto found = scene.GetGlows()->GetGlows().find(scene.currentWindow);
    ASSERT_NE(found, scene.GetGlows()->GetGlows().end());
    CRandomBlur& blur = *found->second->GetBlur();
    const Ogre::FloatRect drawn = blur.DrawnArea();
    EXPECT_GT(drawn.width() * drawn.height(), 0.0f);
    EXPECT_LT(drawn.width() * drawn.height(), 0.9f);
    const std::vector<uint8_t> around = BlurredTexels(blur);
    blur.SetContentArea(Ogre::FloatRect(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(BlurredTexels(blur), around);
}

TEST(DrifthollowSceneTest, IceParametersReachTheRinkAtOnce)
{
    auto harness = LoadVillage();
    ASSERT_TRUE(harness);
    const PlanarIceReflection* ice = Village(*harness).GetIce();
    ASSERT_EQ(1u, ice->GetMaterials().size());
    EXPECT_EQ("Ice 01", ice->GetMaterials()[0]->getName());
    harness->App()->tuning.SetParameter("Ice.Bump.ProjectionScale.w", 0.75f);
    const Ogre::GpuProgramParametersSharedPtr fragment =
        ice->GetMaterials()[0]->getTechnique(0)->getPass(0)->getFragmentProgramParameters();
    const float* scale = fragment->getFloatPointer(fragment->getConstantDefinition("projectionScale").physicalIndex);
    EXPECT_FLOAT_EQ(0.75f, scale[3]);
    EXPECT_FLOAT_EQ(1.0f, scale[0]);
    // The mirror plane passes through the skating dummy.
    EXPECT_FLOAT_EQ(3.0f, -ice->GetPlane().d);
}

TEST(DrifthollowSceneTest, AFirLampOfTwoPartsKeepsItsSecondMaterialButColoursBoth)
{
    auto harness = LoadVillage();
    ASSERT_TRUE(harness);
    const FirLamps& fir = Village(*harness).GetFirLamps();
    ASSERT_EQ(4u, fir.GetLamps().size());
    Ogre::Entity* first = fir.GetLamps()[0];
    ASSERT_EQ(2u, first->getNumSubEntities());
    EXPECT_TRUE(FirstPass(first, 0)->hasFragmentProgram());
    EXPECT_EQ("Drifthollow/LampFragment", FirstPass(first, 0)->getFragmentProgramName());
    EXPECT_NE("Drifthollow/LampFragment", FirstPass(first, 1)->getFragmentProgramName());
    for (int second = 0; second < 9; ++second)
    {
        harness->Frame(30);
        const unsigned int frame = fir.GetLightmap()->getCurrentFrame();
        const float colour = frame == 0 ? 1.0f : 0.1f;
        for (size_t part = 0; part < 2; ++part)
        {
            EXPECT_FLOAT_EQ(colour, FirstPass(first, part)->getSelfIllumination().r);
            EXPECT_FLOAT_EQ(colour, FirstPass(first, part)->getAmbient().g);
        }
    }
}

// A playlist runs scenes one after another in one process: the village
// gives back its event manager, and the next village sets up as the first.
TEST(DrifthollowSceneTest, SwitchedAwayTheVillageLeavesNoEventManagerBehind)
{
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        auto harness = LoadVillage();
        ASSERT_TRUE(harness);
        harness->Frame(30);
        ASSERT_NE(nullptr, EventManager::getSingletonPtr());
        EXPECT_EQ(2u, Village(*harness).GetGarlands()->GetGarlands().size());
        ASSERT_NE(nullptr, Village(*harness).GetUnits()->GetController());
        harness.reset();
        EXPECT_EQ(nullptr, EventManager::getSingletonPtr());
    }
}

// A scene file with a camera of no showing time, a garland lamp and nothing
// else the village looks for: the scene logs what it lacks and runs on.
TEST(DrifthollowSceneTest, ASceneWithoutItsContentLogsWhatItLacksAndRunsOn)
{
    const std::string folder = TestPaths::MakeTempDir("DrifthollowBare");
    SceneFileBuilder builder;
    builder.AddMaterial("Ground 01", {});
    builder.AddMaterial("Garland_lamp 02_01", {});
    QuadMesh ground;
    ground.AddQuad({0, 0, 0}, {3000, 0, 0}, {0, 3000, 0});
    ground.AddTo(builder, "Landscape01", "Ground 01");
    QuadMesh lamp;
    lamp.AddBox({0, 0, 0}, {20, 20, 20});
    lamp.AddTo(builder, "Decoration02_01", "Garland_lamp 02_01", SceneFileBuilder::Translation(0, 0, 100));
    builder.AddCamera("Camera2_0", "", SceneFileBuilder::LookingAt({0, -2000, 500}, {0, 0, 0}),
                      SceneFileBuilder::Perspective(0.8f, 16.0f / 9.0f, 300.0f, 20000.0f));
    ASSERT_TRUE(builder.Write(folder + "/drifthollow.SSS"));
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(folder);
    SceneHarness harness(new Drifthollow(), options);
    ASSERT_TRUE(harness.Load());
    harness.Frame(30 * 11);
    const Drifthollow& scene = Village(harness);
    for (const char* lack : {"Drifthollow: no entity Unit_walk01", "Drifthollow: no entity Flag01",
                             "Drifthollow: no material XRGlass", "Drifthollow: no Shadowed_objects.txt",
                             "Camera Camera2_0: cycle time 0"})
        EXPECT_THAT(harness.Log().LinesStartingWith(lack), ::testing::SizeIs(1)) << lack;
    EXPECT_EQ(nullptr, scene.GetUnits()->GetController());
    // Shown 10 s: the camera changed at the start and once more after 10 s.
    EXPECT_EQ(2, scene.GetCameras().GetSwitchCount());
    EXPECT_EQ("Camera2_0", scene.GetCurrentCamera()->getName());
    ASSERT_EQ(1u, scene.GetGarlands()->GetGarlands().size());
}

// The village's dialog is the default one: its sound boxes write the
// village's keys and the scene's music and sounds follow them.
TEST(DrifthollowSceneTest, TheDialogsSoundBoxesWriteTheirKeysAndTheVillageFollows)
{
    EnterTestWorkingFolder();
    ExpectTheDefaultSoundDialogDrivesTheScene<DrifthollowWallpaper>("Drifthollow",
                                                                    SceneKits::FolderOf("DrifthollowWallpaper"));
}
