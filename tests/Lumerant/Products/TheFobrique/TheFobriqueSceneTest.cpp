// The Fobrique on its kit under the harness: what it shows, its hands on
// the wall clock, its water, its draw order and its camera.
#include "Lumerant/TestSupport/SceneKits.h"
#include "TheFobrique/TheFobrique/TheFobrique.h"

#include <BASSSoundManager.h>
#include <FobriqueKitWriter.h>
#include <HostTestTools.h>
#include <OffscreenRendererEffectChain.h>
#include <SceneHarness.h>
#include <ScopedEnvironment.h>
#include <TestPaths.h>
#include <TestRerun.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgreRenderTexture.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <AL/al.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
std::string KitFolder()
{
    return SceneKits::FolderOf("TheFobriqueWallpaper");
}

// A copy of the kit whose scene file has the options.
std::string KitWith(const FobriqueKit::SceneOptions& options)
{
    const std::string folder = TestPaths::MakeTempDir("fobrique-kit");
    std::filesystem::copy(KitFolder(), folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(FobriqueKit::WriteScene(folder + "/thefobrique.SSS", options));
    return folder;
}

// The scene as its host plays it: from its kit alone, without the base materials.
std::unique_ptr<SceneHarness> Load(SceneHarnessOptions options = SceneHarnessOptions(),
                                   const std::string& kit = KitFolder())
{
    EnterTestWorkingFolder();
    options.AddContentFolder(kit);
    options.skipBaseMaterials = true;
    auto harness = std::make_unique<SceneHarness>(new TheFobrique(), options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

TheFobrique* SceneOf(const SceneHarness& harness)
{
    return static_cast<TheFobrique*>(harness.App());
}

int Channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFF);
}

// How far a node has turned about its own z axis from the scene file's pose, degrees.
float TurnOf(const SceneHarness& harness, const char* name)
{
    Ogre::SceneNode* node = harness.App()->sceneManager->getSceneNode(name);
    const Ogre::Vector3 x = (node->getInitialOrientation().Inverse() * node->getOrientation()) * Ogre::Vector3::UNIT_X;
    return Ogre::Radian(std::atan2(x.y, x.x)).valueDegrees();
}
}

TEST(TheFobriqueSceneTest, TheWatchShowsUnderTheWaterAndFadesIn)
{
    const std::unique_ptr<SceneHarness> harness = Load();
    ASSERT_TRUE(harness);
    harness->Frame(40);
    EXPECT_FLOAT_EQ(1.0f, harness->App()->transitionBrightness);
    const uint32_t middle = harness->PixelAt(harness->Width() / 2, harness->Height() / 2);
    EXPECT_GT(std::max({Channel(middle, 16), Channel(middle, 8), Channel(middle, 0)}), 64) << std::hex << middle;
    EXPECT_FALSE(harness->Log().Contains("Exception"));
    TheFobrique* scene = SceneOf(*harness);
    EXPECT_TRUE(scene->IsWaterReady());
    EXPECT_TRUE(scene->GetHands().IsReady());
    EXPECT_FALSE(scene->sceneManager->getEntity("Water01")->isVisible());
    // The controlled camera draws the viewports.
    EXPECT_EQ("MainCamera01", scene->camera->getName());
}

TEST(TheFobriqueSceneTest, TheHandsShowTheLocalTimeAndTheMoonItsAge)
{
    ScopedEnvironment zone;
    zone.Set("TZ", "UTC");
    SceneHarnessOptions options;
    options.date = UtcTime(2024, 1, 1, 3, 30, 15);
    const std::unique_ptr<SceneHarness> harness = Load(options);
    ASSERT_TRUE(harness);
    harness->Frame(2);
    EXPECT_NEAR(-(105.0f + Ogre::Radian(0.04f).valueDegrees()), TurnOf(*harness, "Arrow_hour01"), 0.05f);
    EXPECT_NEAR(TurnOf(*harness, "Arrow_hour01"), TurnOf(*harness, "Arrow_hour01shadow"), 1e-3f);
    EXPECT_NEAR(114.0f, TurnOf(*harness, "W_moondisk01"), 0.05f);
    EXPECT_NEAR(-360.0f / 31.0f, TurnOf(*harness, "Arrow_data01"), 0.05f);
}

TEST(TheFobriqueSceneTest, WithoutTheHourHandOnlyTheHandsStandStill)
{
    FobriqueKit::SceneOptions options;
    options.withHourHand = false;
    const std::unique_ptr<SceneHarness> harness = Load(SceneHarnessOptions(), KitWith(options));
    ASSERT_TRUE(harness);
    harness->Frame(60);
    EXPECT_TRUE(harness->Log().Contains("Hour pointer object not found."));
    EXPECT_NEAR(0.0f, TurnOf(*harness, "Arrow_min01"), 1e-3f);
    // The wheels still tick and the camera still tours.
    EXPECT_LT(TurnOf(*harness, "Cogwheel_01"), -1.0f);
    EXPECT_TRUE(SceneOf(*harness)->GetCameraControl().GetCurrent().first);
}

TEST(TheFobriqueSceneTest, WithoutTheControlledCameraThereIsNoCameraStep)
{
    FobriqueKit::SceneOptions options;
    options.withMainCamera = false;
    const std::unique_ptr<SceneHarness> harness = Load(SceneHarnessOptions(), KitWith(options));
    ASSERT_TRUE(harness);
    harness->Frame(5);
    EXPECT_FALSE(SceneOf(*harness)->GetCameraControl().GetCurrent().first);
    EXPECT_FALSE(harness->Log().Contains("Exception"));
}

TEST(TheFobriqueSceneTest, TheWatchIsDrawnInLayersThenItsMovingParts)
{
    const std::unique_ptr<SceneHarness> harness = Load();
    ASSERT_TRUE(harness);
    const nlohmann::json dump = harness->Dump();
    const nlohmann::json& entities = dump["entities"];
    EXPECT_EQ(39, entities["Arrow_min01"]["renderQueue"]);
    EXPECT_EQ(1000, entities["W_cover01"]["renderQueuePriority"]);
    EXPECT_EQ(1010, entities["W_shell01"]["renderQueuePriority"]);
    // The first moving part present comes after a gap.
    EXPECT_EQ(1012, entities["Balancewheel_01shadow"]["renderQueuePriority"]);
    EXPECT_EQ(1030, entities["W_glass01"]["renderQueuePriority"]);
}

TEST(TheFobriqueSceneTest, TheCausticRampsItsGreysAndGivesEachReceiverOneTechnique)
{
    const std::unique_ptr<SceneHarness> harness = Load();
    ASSERT_TRUE(harness);
    TheFobrique3D::TheFobriqueCaustic& caustic = SceneOf(*harness)->GetCaustic();
    ASSERT_TRUE(caustic.IsEnabled());
    // Only the water carries the caustic's bit.
    const Ogre::Entity* water = SceneOf(*harness)->GetWater().GetEntity();
    EXPECT_TRUE(water->getVisibilityFlags() & caustic.GetVisibilityBit());
    EXPECT_FALSE(harness->App()->sceneManager->getEntity("W_face01")->getVisibilityFlags() & caustic.GetVisibilityBit());

    const struct
    {
        float start, step;
        int level;
        int grey;
    } cases[] = {{0.1f, 0.1f, 0, 25}, {0.1f, 0.1f, 1, 51}, {0.1f, 0.1f, 2, 76}, {0.1f, 0.1f, 8, 229},
                 {0.9f, 0.1f, 2, (static_cast<int>(1.1f * 255.0f)) & 0xFF}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(caustic.CreateBrightTexture(c.start, c.step));
        const Ogre::TexturePtr& bright = caustic.GetBrightTexture();
        const int side = 256 >> c.level;
        std::vector<uint8_t> texels(static_cast<size_t>(side) * side * 4);
        bright->getBuffer(0, c.level)->blitToMemory(Ogre::PixelBox(side, side, 1, Ogre::PF_BYTE_RGBA, texels.data()));
        // Grey: red, green and blue alike, alpha full.
        for (size_t channel : {size_t(0), size_t(1), size_t(2), texels.size() - 2})
            EXPECT_EQ(c.grey, texels[channel]) << c.start << " level " << c.level << " byte " << channel;
        EXPECT_EQ(255, texels[3]);
    }

    // A receiver has its "Caustic" technique once, with the projected pass second.
    const Ogre::MaterialPtr face = harness->App()->sceneManager->getEntity("W_face01")->getSubEntity(0)->getMaterial();
    const auto caustics = [&face] {
        int count = 0;
        for (const Ogre::Technique* technique : face->getTechniques())
            count += technique->getName() == "Caustic";
        return count;
    };
    EXPECT_EQ(1, caustics());
    caustic.AddReceiver(face);
    EXPECT_EQ(1, caustics());
    EXPECT_EQ(2, face->getTechnique("Caustic")->getNumPasses());
    EXPECT_EQ("Caustic", face->getTechnique("Caustic")->getSchemeName());
    // The shadows take no caustic.
    const Ogre::MaterialPtr shadow =
        harness->App()->sceneManager->getEntity("Arrow_min01shadow")->getSubEntity(0)->getMaterial();
    EXPECT_EQ(nullptr, shadow->getTechnique("Caustic"));
}

namespace
{
// The caustic texture's greys, row by row, as the receivers read it (row 0 at v = 0).
struct CausticTexels
{
    explicit CausticTexels(const Ogre::TexturePtr& texture)
        : width(static_cast<int>(texture->getWidth())), height(static_cast<int>(texture->getHeight())),
          texels(static_cast<size_t>(width) * height * 4)
    {
        texture->getBuffer()->blitToMemory(Ogre::PixelBox(width, height, 1, Ogre::PF_BYTE_RGBA, texels.data()));
    }
    int Grey(int x, int y) const { return texels[(static_cast<size_t>(y) * width + x) * 4]; }
    // How far blue strays from red: the caustic only brightens or darkens.
    int Tint(int x, int y) const
    {
        const size_t at = (static_cast<size_t>(y) * width + x) * 4;
        return std::abs(texels[at + 2] - texels[at]);
    }
    // The texel where the texture matrix puts a world point.
    Ogre::Vector2 TexelOf(const Ogre::Matrix4& textureMatrix, const Ogre::Vector3& world) const
    {
        const Ogre::Vector4 uv = textureMatrix * Ogre::Vector4(world.x, world.y, world.z, 1.0f);
        return {uv.x / uv.w * width, uv.y / uv.w * height};
    }
    int GreyAt(const Ogre::Vector2& texel) const { return Grey(static_cast<int>(texel.x), static_cast<int>(texel.y)); }

    int width, height;
    std::vector<uint8_t> texels;
};

// Of the texels, how many are tinted; under the water (above the base grey), how many; of those
// brighter than flat water, how many, how many at full white and their mean
// distance from a texel.
struct BrightTexels
{
    BrightTexels(const CausticTexels& caustic, const Ogre::Vector2& from)
    {
        double distances = 0.0;
        for (int y = 0; y < caustic.height; ++y)
        {
            for (int x = 0; x < caustic.width; ++x)
            {
                const int grey = caustic.Grey(x, y);
                tinted += caustic.Tint(x, y) > 2;
                underWater += grey > 115;
                if (grey < 150)
                    continue;
                ++count;
                white += grey == 255;
                distances += from.distance(Ogre::Vector2(static_cast<float>(x), static_cast<float>(y)));
            }
        }
        meanDistance = count ? static_cast<float>(distances / count) : 0.0f;
    }
    int tinted = 0;
    int underWater = 0;
    int count = 0;
    int white = 0;
    float meanDistance = 0.0f;
};
}

TEST(TheFobriqueSceneTest, TheCausticLightRingsOutFromADropWhereTheReceiversReadIt)
{
    // The water only takes the test's drop.
    const std::string kit = KitWith(FobriqueKit::SceneOptions());
    std::ofstream(kit + "/values.txt", std::ios::app) << "Water.HighQuality.Waves.Number 0\n";
    const std::unique_ptr<SceneHarness> harness = Load(SceneHarnessOptions(), kit);
    ASSERT_TRUE(harness);
    TheFobrique* scene = SceneOf(*harness);
    TheFobrique3D::TheFobriqueWater& water = scene->GetWater();
    const TheFobrique3D::TheFobriqueCaustic& caustic = scene->GetCaustic();
    ASSERT_TRUE(caustic.IsEnabled());
    ASSERT_TRUE(water.Waves().empty());
    scene->UpdateWater();
    // The caustic texture is drawn from the second frame on.
    harness->Frame(2);
    ASSERT_GT(water.Columns(), 40);

    // Flat water leaves the middle grey: the watch under it keeps its colours.
    const Ogre::Vector3 origin = water.GetSceneNode()->_getDerivedPosition();
    const auto worldOf = [&](int column, int row) {
        return origin + water.Vertices()[static_cast<size_t>(row) * water.Columns() + column].position;
    };
    const CausticTexels flat(caustic.GetTexture());
    const Ogre::Vector2 middle = flat.TexelOf(caustic.GetTextureMatrix(), origin);
    EXPECT_NEAR(127, flat.GreyAt(middle), 3);

    // A drop in the upper left quarter of the grid, away from the middle.
    const int column = water.Columns() / 5, row = water.Rows() * 7 / 10;
    water.Drop(column - 3, row - 3, 3.0f);
    const Ogre::Vector2 drop = flat.TexelOf(caustic.GetTextureMatrix(), worldOf(column, row));
    const Ogre::Vector2 mirrored(drop.x, flat.height - drop.y);
    ASSERT_GT(drop.distance(mirrored), 80.0f);
    std::vector<BrightTexels> rings;
    for (int steps : {8, 8})
    {
        for (int i = 0; i < steps; ++i)
            scene->UpdateWater();
        harness->Frame(1);
        const CausticTexels rippled(caustic.GetTexture());
        rings.emplace_back(rippled, drop);
        // Light gathers round the drop, while the water elsewhere (and under
        // the drop's mirror image) stays flat.
        EXPECT_GT(rings.back().count, 50);
        EXPECT_LT(rings.back().meanDistance, drop.distance(mirrored) / 2.0f);
        EXPECT_NEAR(127, rippled.GreyAt(mirrored), 3);
        EXPECT_NEAR(127, rippled.GreyAt(middle), 3);
        EXPECT_EQ(0, rings.back().tinted);
        // Only the sharpest foci reach full white.
        EXPECT_LT(rings.back().white * 100, rings.back().underWater) << rings.back().white;
    }
    // The ring of light spreads with the ripples.
    EXPECT_GT(rings[1].meanDistance, rings[0].meanDistance + 3.0f)
        << rings[0].meanDistance << " then " << rings[1].meanDistance;
    EXPECT_FALSE(harness->Log().Contains("Exception"));
}

TEST(TheFobriqueSceneTest, TheSoundListenerFollowsTheTouringCamera)
{
    SceneHarnessOptions options;
    options.recordSound = true;
    options.options["EnableSounds"] = "True";
    const std::unique_ptr<SceneHarness> harness = Load(options);
    ASSERT_TRUE(harness);
    TheFobrique* scene = SceneOf(*harness);
    ASSERT_NE(nullptr, scene->soundManager);
    Ogre::Vector3 first;
    for (int frames : {1, 20})
    {
        harness->Frame(frames);
        const Ogre::Camera* camera = scene->camera;
        const Ogre::Vector3 at = camera->getDerivedPosition();
        EXPECT_TRUE(at.positionEquals(scene->soundManager->m_listenerPosition, 1e-3f));
        // The library's space is left-handed, OpenAL's right-handed; the
        // listener looks along the camera's up, its top along the view.
        float x = 0, y = 0, z = 0;
        alGetListener3f(AL_POSITION, &x, &y, &z);
        EXPECT_TRUE(Ogre::Vector3(x, y, -z).positionEquals(at, 1e-2f)) << x << " " << y << " " << z;
        float orientation[6] = {};
        alGetListenerfv(AL_ORIENTATION, orientation);
        const Ogre::Vector3 front(orientation[0], orientation[1], -orientation[2]);
        const Ogre::Vector3 top(orientation[3], orientation[4], -orientation[5]);
        EXPECT_TRUE(front.normalisedCopy().positionEquals(camera->getDerivedUp(), 1e-3f)) << front;
        EXPECT_TRUE(top.normalisedCopy().positionEquals(camera->getDerivedDirection(), 1e-3f)) << top;
        if (frames == 1)
            first = at;
    }
    // The tour and its drift have moved the camera, and the listener with it.
    EXPECT_GT(first.distance(scene->soundManager->m_listenerPosition), 0.1f);
}

TEST(TheFobriqueSceneTest, TheCameraPlanesAreReadOnceAndANearPlaneOfNothingKeepsTheCamerasOwn)
{
    // The planes are read once per process.
    if (TestRerun::InANewProcess())
        return;
    const std::string kit = TestPaths::MakeTempDir("fobrique-planes");
    std::filesystem::copy(KitFolder(), kit, std::filesystem::copy_options::recursive);
    {
        // The kit's values but for the planes.
        std::ifstream in(KitFolder() + "/values.txt");
        std::ofstream out(kit + "/values.txt", std::ios::trunc);
        for (std::string line; std::getline(in, line);)
        {
            if (line.rfind("ControlledCamera.", 0) != 0)
                out << line << "\n";
        }
        out << "ControlledCamera.NearPlane 0\nControlledCamera.FarPlane 2500\n";
    }
    float ownNear = 0.0f;
    {
        const std::unique_ptr<SceneHarness> harness = Load(SceneHarnessOptions(), kit);
        ASSERT_TRUE(harness);
        Ogre::Camera* camera = SceneOf(*harness)->GetCameraControl().GetCamera();
        ownNear = camera->getNearClipDistance();
        harness->Frame();
        EXPECT_GT(camera->getNearClipDistance(), 0.0f);
        EXPECT_FLOAT_EQ(ownNear, camera->getNearClipDistance());
        EXPECT_FLOAT_EQ(2500.0f, camera->getFarClipDistance());
    }
    // A second run of the scene keeps the first run's planes, whatever its values say.
    const std::unique_ptr<SceneHarness> again = Load();
    ASSERT_TRUE(again);
    again->Frame();
    Ogre::Camera* camera = SceneOf(*again)->GetCameraControl().GetCamera();
    EXPECT_FLOAT_EQ(ownNear, camera->getNearClipDistance());
    EXPECT_FLOAT_EQ(2500.0f, camera->getFarClipDistance());
}

namespace
{
// The first pass of the material of that name.
Ogre::Pass* FirstPassOf(const std::string& material)
{
    return Ogre::MaterialManager::getSingleton().getByName(material)->getTechnique(0)->getPass(0);
}

// The fragment program's float constant of that name, as four values.
std::vector<float> FragmentConstant(const std::string& material, const std::string& name, size_t count)
{
    const Ogre::GpuProgramParametersSharedPtr parameters = FirstPassOf(material)->getFragmentProgramParameters();
    const Ogre::GpuConstantDefinition* constant = parameters->_findNamedConstantDefinition(name);
    if (!constant)
        return {};
    const float* values = parameters->getFloatPointer(constant->physicalIndex);
    return std::vector<float>(values, values + count);
}
}

TEST(TheFobriqueSceneTest, TheWatchMaterialsTakeTheTemplateOfTheirGroup)
{
    const std::unique_ptr<SceneHarness> harness = Load();
    ASSERT_TRUE(harness);
    const struct
    {
        const char* material;
        const char* fragment;
        bool blended;
    } cases[] = {
        // "Keys" and "glass": glass, not a key.
        {"Keys glass 01_W_glass01__01", "TheFobrique/GlassFragment", true},
        {"Lid cover_back 01_W_cover01__01", "TheFobrique/MetalFragment", false},
        {"Bronze Shell_01__01", "TheFobrique/MetalFragment", false},
        {"Hand shadow2 01_W_hands01__01", "TheFobrique/MetalFragment", false},
        // No group: the scene file's own template stays.
        {"W_face 01_W_face01__01", "Diffuse/FragmentProgram", false},
        // Two pictures: mixed by height, or by vertex colour for a name starting "Vert".
        {"Sand_01_ground01__01", "TheFobrique/Diffuse2Fragment", false},
        {"Vert moss 01_ground02__01", "TheFobrique/Diffuse2Fragment", false},
    };
    for (const auto& c : cases)
    {
        Ogre::Pass* pass = FirstPassOf(c.material);
        EXPECT_EQ(c.fragment, pass->getFragmentProgramName()) << c.material;
        EXPECT_EQ(c.blended, pass->getDestBlendFactor() == Ogre::SBF_ONE_MINUS_SOURCE_ALPHA) << c.material;
        // The look of the scene file's material stays on the copy.
        if (Ogre::TextureUnitState* diffuse = pass->getTextureUnitState("Diffuse"))
            EXPECT_FALSE(diffuse->getTextureName().empty()) << c.material;
    }
    EXPECT_EQ("Environment.dds", FirstPassOf("Silver 01_W_body01__01")->getTextureUnitState("Environment")->getTextureName());
    EXPECT_EQ("Specular.dds", FirstPassOf("Keys glass 01_W_glass01__01")->getTextureUnitState("Specular")->getTextureName());
    EXPECT_EQ("TheFobrique/Diffuse2ColourVertex", FirstPassOf("Vert moss 01_ground02__01")->getVertexProgramName());
    EXPECT_EQ("TheFobrique/Diffuse2HeightVertex", FirstPassOf("Sand_01_ground01__01")->getVertexProgramName());
    // The colour ramp of "ColorRamp.txt", and its defaults for a material it does not name.
    EXPECT_EQ((std::vector<float>{0.1f, 0.9f}), FragmentConstant("Sand_01_ground01__01", "colorRamp", 2));
    EXPECT_EQ((std::vector<float>{0.0f, 1.0f}), FragmentConstant("Vert moss 01_ground02__01", "colorRamp", 2));
    EXPECT_FALSE(harness->Log().Contains("Exception"));
}

TEST(TheFobriqueSceneTest, ATuningValueReachesTheShadersOfItsMaterials)
{
    const std::unique_ptr<SceneHarness> harness = Load();
    ASSERT_TRUE(harness);
    const struct
    {
        const char* parameter;
        const char* material;
        const char* constant;
        size_t index;
    } cases[] = {
        // A group's settings reach each of its materials.
        {"Materials.Bronze.EnvironmentFactor", "Bronze Shell_01__01", "ReflectionFactors", 0},
        {"Materials.Bronze.BrightnessPower", "Bronze wheel 01_W_wheels01__01", "ReflectionFactors", 2},
        {"Materials.Silver.MinReflect", "Silver 01_W_body01__01", "FresnelParams", 1},
        {"Materials.Silver.LightmapRangeSpec", "Silver wheel 01_W_wheels01__01", "LightmapParams", 3},
        {"Materials.Glass.ReflectFactor", "Keys glass 01_W_glass01__01", "FresnelParams", 2},
        {"Materials.Glass.Color.b", "Keys glass 01_W_glass01__01", "DiffuseColor", 2},
        // The water's look.
        {"Water.HighQuality.Effect.BumpStrength", "Water 01", "BumpParams", 0},
        {"Water.HighQuality.Effect.RefractAttenuation", "Water 01", "RefrParams", 1},
        {"Water.HighQuality.Effect.RefrFogColor.g", "Water 01", "RefrFogColor", 1},
        {"Water.HighQuality.Effect.RefrShadeColor.r", "Water 01", "RefrShadeColor", 0},
        {"Water.HighQuality.Effect.SpecularFactor", "Water 01", "ReflParams", 3},
    };
    float value = 0.25f;
    for (const auto& c : cases)
    {
        value += 0.125f;
        harness->App()->tuning.SetParameter(c.parameter, value);
        const std::vector<float> constant = FragmentConstant(c.material, c.constant, 4);
        ASSERT_EQ(4u, constant.size()) << c.material << " " << c.constant;
        EXPECT_FLOAT_EQ(value, constant[c.index]) << c.parameter;
    }
    // The caustic's base grey is its texture's background.
    harness->App()->tuning.SetParameter("Caustic.BrightBase", 0.3f);
    const Ogre::TexturePtr& caustic = SceneOf(*harness)->GetCaustic().GetTexture();
    EXPECT_EQ(Ogre::ColourValue(0.3f, 0.3f, 0.3f, 1.0f),
              caustic->getBuffer()->getRenderTarget()->getViewport(0)->getBackgroundColour());
}

TEST(TheFobriqueSceneTest, TheWaterSeesWhatItCoversThroughItsOwnTargets)
{
    const std::unique_ptr<SceneHarness> harness = Load();
    ASSERT_TRUE(harness);
    TheFobrique* scene = SceneOf(*harness);
    const uint32_t both = scene->GetRefractionBit() | scene->GetDepthBit();
    ASSERT_NE(0u, scene->GetRefractionBit());
    ASSERT_NE(0u, scene->GetDepthBit());
    Ogre::SceneManager* manager = scene->sceneManager;
    // Under the water, shadows too; the chain lies above it ("abovewater.txt").
    EXPECT_EQ(both, manager->getEntity("W_face01")->getVisibilityFlags() & both);
    EXPECT_EQ(both, manager->getEntity("Arrow_min01shadow")->getVisibilityFlags() & both);
    EXPECT_EQ(0u, manager->getEntity("Chain01")->getVisibilityFlags() & both);
    EXPECT_EQ(0u, manager->getEntity("Water01")->getVisibilityFlags() & both);
    // A shadow's material takes no caustic.
    const std::set<std::string>& refracted = scene->GetRefractedMaterials();
    EXPECT_TRUE(refracted.count("W_face 01_W_face01__01"));
    EXPECT_FALSE(refracted.count("Hand shadow2 01_W_hands01__01"));
    EXPECT_FALSE(refracted.count("Chain 01_chain01__01"));

    const struct
    {
        Ogre::TexturePtr texture;
        uint32_t bit;
        const char* scheme;
        const char* unit;
    } targets[] = {{scene->GetRefractionTexture(), scene->GetRefractionBit(), "Caustic", "Refraction"},
                   {scene->GetDepthTexture(), scene->GetDepthBit(), "Depth", "Depth"}};
    Ogre::Pass* water = FirstPassOf("Water 01");
    for (const auto& target : targets)
    {
        ASSERT_TRUE(target.texture) << target.unit;
        Ogre::Viewport* viewport = target.texture->getBuffer()->getRenderTarget()->getViewport(0);
        EXPECT_EQ(target.bit, viewport->getVisibilityMask());
        EXPECT_EQ(target.scheme, viewport->getMaterialScheme());
        EXPECT_EQ(target.texture->getName(), water->getTextureUnitState(target.unit)->getTextureName());
    }

    // The refraction target shows the watch: many colours, not one clear colour.
    harness->Frame(3);
    const Ogre::TexturePtr& refraction = scene->GetRefractionTexture();
    const size_t width = refraction->getWidth(), height = refraction->getHeight();
    std::vector<uint8_t> texels(width * height * 4);
    refraction->getBuffer()->blitToMemory(Ogre::PixelBox(width, height, 1, Ogre::PF_B8G8R8A8, texels.data()));
    std::set<uint32_t> colours;
    for (size_t i = 0; i < texels.size(); i += 4 * 97)
        colours.insert(texels[i] | texels[i + 1] << 8 | texels[i + 2] << 16);
    EXPECT_GT(colours.size(), 20u);

    // Everything under the water draws its distance into the depth target,
    // the scene file's plain materials (dial, moon) too.
    for (const char* name : {"W_face01", "W_moondisk01", "Arrow_hour01", "Arrow_min01shadow", "W_shell01"})
    {
        const Ogre::MaterialPtr material = manager->getEntity(name)->getSubEntity(0)->getMaterial();
        int depthTechniques = 0;
        for (const Ogre::Technique* technique : material->getTechniques())
            depthTechniques += technique->getSchemeName() == "Depth";
        EXPECT_EQ(1, depthTechniques) << name;
    }
    const Ogre::TexturePtr& depth = scene->GetDepthTexture();
    std::vector<float> distances(depth->getWidth() * depth->getHeight());
    depth->getBuffer()->blitToMemory(
        Ogre::PixelBox(depth->getWidth(), depth->getHeight(), 1, Ogre::PF_FLOAT32_R, distances.data()));
    // The dial in the middle lies hundreds of units away: no colour reaches that.
    const float middle = distances[distances.size() / 2 + depth->getWidth() / 2];
    EXPECT_GT(middle, 50.0f);
    EXPECT_FALSE(harness->Log().Contains("Exception"));
}

TEST(TheFobriqueSceneTest, TheOffscreenRendererGetsABloomUnderItsOwnPrefix)
{
    EnterTestWorkingFolder();
    auto renderer = std::make_unique<OffscreenRenderer>();
    {
        const std::unique_ptr<SceneHarness> harness = Load();
        ASSERT_TRUE(harness);
        EXPECT_EQ("OffscreenRendering", renderer->GetPrefix());
        EXPECT_EQ(harness->App()->sceneManager, renderer->GetSceneManager());
        EXPECT_NE(nullptr, dynamic_cast<OffscreenRenderer::EffectChain*>(renderer->GetEffect()));
        harness->Frame(2);
        EXPECT_FALSE(harness->Log().Contains("Exception"));
        // It goes before the scene whose camera it made.
        renderer.reset();
    }
    // Without a renderer the scene makes its own, and the windows draw through it.
    const std::unique_ptr<SceneHarness> harness = Load();
    ASSERT_TRUE(harness);
    OffscreenRenderer* own = OffscreenRenderer::getSingletonPtr();
    ASSERT_NE(nullptr, own);
    EXPECT_NE(nullptr, dynamic_cast<OffscreenRenderer::EffectChain*>(own->GetEffect()));
    EXPECT_EQ("OffscreenRendering", own->GetPrefix());
    harness->Frame(2);
    EXPECT_TRUE(own->GetResultTexture(harness->App()->windows.front()));
}

TEST(TheFobriqueSceneTest, TheWaterShowsWhatLiesUnderItTheRightWayUp)
{
    const std::unique_ptr<SceneHarness> harness = Load();
    ASSERT_TRUE(harness);
    // The windows draw into the offscreen renderer's texture, which the
    // engine turns over as it does the refraction target.
    ASSERT_NE(nullptr, OffscreenRenderer::getSingletonPtr());
    // Clear water: what it covers, unbent, unfogged, without the sky.
    TuningControl& tuning = harness->App()->tuning;
    const std::string effect = "Water.HighQuality.Effect.";
    for (const char* name : {"BumpStrength", "RefractIntensity", "RefractAttenuation", "EnvironmentFactor", "SpecularFactor"})
        tuning.SetParameter(effect + name, 0.0f);
    for (const char* channel : {"r", "g", "b"})
        tuning.SetParameter(effect + "RefrShadeColor." + channel, 1.0f);
    // Faded in.
    harness->Frame(40);

    const Ogre::TexturePtr& refraction = SceneOf(*harness)->GetRefractionTexture();
    const size_t width = refraction->getWidth(), height = refraction->getHeight();
    std::vector<uint8_t> texels(width * height * 4);
    refraction->getBuffer()->blitToMemory(Ogre::PixelBox(width, height, 1, Ogre::PF_BYTE_BGRA, texels.data()));
    // The target's first row is the view's top.
    const auto texel = [&](float u, float v) {
        const size_t at = 4 * (size_t(v * (height - 1)) * width + size_t(u * (width - 1)));
        return uint32_t(texels[at + 2]) << 16 | uint32_t(texels[at + 1]) << 8 | texels[at];
    };
    const auto difference = [](uint32_t a, uint32_t b) {
        int sum = 0;
        for (int shift : {16, 8, 0})
            sum += std::abs(Channel(a, shift) - Channel(b, shift));
        return sum;
    };
    long upright = 0, turned = 0;
    for (int i = 1; i < 16; ++i)
    {
        for (int j = 1; j < 16; ++j)
        {
            const float u = i / 16.0f, v = j / 16.0f;
            const uint32_t pixel = harness->PixelAt(unsigned(u * harness->Width()), unsigned(v * harness->Height()));
            upright += difference(pixel, texel(u, v));
            turned += difference(pixel, texel(u, 1.0f - v));
        }
    }
    // Where the water covers the view the picture turned over there differs
    // wholly; elsewhere both see the same watch.
    EXPECT_LT(upright * 3, turned) << upright << " " << turned;
}

TEST(TheFobriqueSceneTest, ARefractionSizeOfNothingOrLessTakesTheDefault)
{
    const struct
    {
        const char* values;
        unsigned width, height;
    } cases[] = {
        {"Textures.Refraction.Width -512\nWater.HighQuality.Textures.Refraction.Height -256\n", 2048, 1024},
        {"Textures.Refraction.Width 0\nWater.HighQuality.Textures.Refraction.Height -1\n", 2048, 1024},
        {"Textures.Refraction.Width 512\nWater.HighQuality.Textures.Refraction.Height 256\n", 512, 256},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.values);
        const std::string kit = KitWith(FobriqueKit::SceneOptions());
        std::ofstream(kit + "/values.txt", std::ios::app) << "Water.HighQuality." << c.values;
        const std::unique_ptr<SceneHarness> harness = Load(SceneHarnessOptions(), kit);
        ASSERT_TRUE(harness);
        TheFobrique* scene = SceneOf(*harness);
        for (const Ogre::TexturePtr& texture : {scene->GetRefractionTexture(), scene->GetDepthTexture()})
        {
            ASSERT_TRUE(texture);
            EXPECT_EQ(c.width, texture->getWidth());
            EXPECT_EQ(c.height, texture->getHeight());
        }
        harness->Frame();
        EXPECT_FALSE(harness->Log().Contains("Exception"));
    }
}

// The watch seen through the water takes the caustic from the first frame
// that draws the render textures: the caustic texture is drawn before the
// refraction target that reads it, not a frame late.
TEST(TheFobriqueSceneTest, TheCausticLightsTheWatchFromTheFirstDrawnFrame)
{
    const std::unique_ptr<SceneHarness> harness = Load();
    ASSERT_TRUE(harness);
    TheFobrique* scene = SceneOf(*harness);
    ASSERT_TRUE(scene->GetCaustic().IsEnabled());
    const Ogre::TexturePtr& refraction = scene->GetRefractionTexture();
    const size_t width = refraction->getWidth(), height = refraction->getHeight();
    const auto brightness = [&] {
        std::vector<uint8_t> texels(width * height * 4);
        refraction->getBuffer()->blitToMemory(Ogre::PixelBox(width, height, 1, Ogre::PF_BYTE_BGRA, texels.data()));
        double sum = 0.0;
        for (size_t i = 0; i < texels.size(); i += 4)
            sum += texels[i] + texels[i + 1] + texels[i + 2];
        return sum / static_cast<double>(width * height * 3);
    };
    // The first frame of a scene draws no render texture; the second draws them all.
    harness->Frame(2);
    const double first = brightness();
    harness->Frame();
    const double second = brightness();
    ASSERT_GT(second, 20.0) << "the watch shows in the refraction target";
    EXPECT_NEAR(first, second, 0.1 * second);
}
