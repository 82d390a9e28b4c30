// The villagers: their fade along a way, their speeds, materials and lights
// on the kit, the shadows they cast from their animated figures, fading with
// them, and their place in the ice mirror.
#include "Lumerant/TestSupport/SceneKits.h"
#include "Yulemont/Characters/Walkers.h"
#include "Yulemont/Yulemont/Yulemont.h"

#include "Common/Effects/PlanarIceReflection.h"
#include "Common/Lights/LightSystem.h"
#include "Common/Shadows/ProjectedShadowPass.h"

#include <AnimationController.h>
#include <CPath.h>
#include <CUnit.h>
#include <HostTestTools.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <SceneHarness.h>
#include <TestPaths.h>
#include <TuningControl.h>
#include <UnitController.h>

#include <OgreBone.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Yulemont3D::Walkers;

std::unique_ptr<SceneHarness> Load(SceneHarnessOptions options = SceneHarnessOptions())
{
    EnterTestWorkingFolder();
    options.AddContentFolder(SceneKits::FolderOf("YulemontWallpaper"));
    auto harness = std::make_unique<SceneHarness>(new Yulemont(), options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

Yulemont& SceneOf(const SceneHarness& harness)
{
    return *static_cast<Yulemont*>(harness.App());
}

Ogre::Pass* FirstPass(Ogre::Entity* entity)
{
    return entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
}

float FragmentConstant(Ogre::Pass* pass, const char* name)
{
    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
    return *parameters->getFloatPointer(parameters->getConstantDefinition(name).physicalIndex);
}

// The red channel of the shadow texture as it was drawn, before the blur: rows from the top.
struct ShadowPicture
{
    explicit ShadowPicture(const ProjectedShadowPass& pass)
        : camera(pass.GetCamera())
        , size(static_cast<int>(pass.GetTexture()->getWidth()))
        , rgba(static_cast<size_t>(size * size * 4))
    {
        Ogre::PixelBox box(size, size, 1, Ogre::PF_BYTE_RGBA, rgba.data());
        pass.GetTexture()->getBuffer()->blitToMemory(box);
    }

    // The texel (column, row) where the shadow camera sees the point.
    std::pair<int, int> TexelOf(const Ogre::Vector3& point) const
    {
        const Ogre::Vector3 clip = camera->getProjectionMatrix() * (camera->getViewMatrix() * point);
        return {static_cast<int>((clip.x * 0.5f + 0.5f) * static_cast<float>(size)),
                static_cast<int>((0.5f - clip.y * 0.5f) * static_cast<float>(size))};
    }

    // The darkest red within radius texels of a texel.
    int DarkestAround(std::pair<int, int> texel, int radius) const
    {
        const auto [column, row] = texel;
        int darkest = 255;
        for (int y = std::max(0, row - radius); y < std::min(size, row + radius + 1); ++y)
            for (int x = std::max(0, column - radius); x < std::min(size, column + radius + 1); ++x)
                darkest = std::min<int>(darkest, rgba[static_cast<size_t>((y * size + x) * 4)]);
        return darkest;
    }

    int DarkestNear(const Ogre::Vector3& point, int radius) const { return DarkestAround(TexelOf(point), radius); }

    Ogre::Camera* camera;
    int size;
    std::vector<uint8_t> rgba;
};
}

TEST(YulemontWalkersTest, AWalkerFadesInOverTheFirst2200OfItsWayAndOutOverTheLast)
{
    const struct
    {
        float length, travelled, fade;
    } cases[] = {
        {3000.0f, 1000.0f, 1000.0f / 2200.0f},
        {3000.0f, 2000.0f, 1000.0f / 2200.0f},
        {6000.0f, 3000.0f, 1.0f},
        {6000.0f, 0.0f, 0.0f},
        {6000.0f, 6000.0f, 0.0f},
        {6000.0f, 5450.0f, 0.25f},
        // Past the end of its way a walker stays dark, it does not go negative.
        {1000.0f, 1200.0f, 0.0f},
        // No way yet.
        {0.0f, 0.0f, 0.0f},
    };
    for (const auto& row : cases)
        EXPECT_NEAR(row.fade, Walkers::Fade(row.length, row.travelled), 1e-5f) << row.length << " " << row.travelled;
    EXPECT_NEAR(0.4545f, Walkers::Fade(3000.0f, 1000.0f), 1e-4f);
}

TEST(YulemontWalkersTest, TheVillagersWalkAtTheirTunedSpeedsLitByTheirOwnMaterials)
{
    auto harness = Load();
    ASSERT_TRUE(harness);
    Yulemont& scene = SceneOf(*harness);
    ASSERT_TRUE(scene.GetWalkers());
    const std::vector<TUnitEntities>& units = scene.GetWalkers()->GetUnits();
    ASSERT_EQ(2u, units.size());
    EXPECT_FALSE(scene.sceneManager->getEntity("Unit_mat01")->isVisible());
    // The navigation surface came from the kit's file, not made anew.
    EXPECT_FALSE(harness->Log().Contains("Generating surface"));

    // Speeds and the rate of "Walk" (speed over the speed it is drawn for) from the values.
    const struct
    {
        float speed, walkRate;
    } tuned[] = {{140.0f, 1.0f}, {120.0f, 120.0f / 130.0f}};
    for (size_t i = 0; i < units.size(); ++i)
    {
        CUnit* unit = units[i].unit;
        EXPECT_FLOAT_EQ(tuned[i].speed, unit->GetSpeed()) << unit->GetName();
        ASSERT_TRUE(unit->GetAnimationController().FindAnimation("Walk"));
        EXPECT_FLOAT_EQ(tuned[i].walkRate, unit->GetAnimationController().FindAnimation("Walk")->Speed);
    }
    // A tuning change takes at once.
    scene.tuning.SetParameter("Units.People.Speeds.Man01", 70.0f);
    EXPECT_FLOAT_EQ(70.0f, units[0].unit->GetSpeed());
    EXPECT_FLOAT_EQ(0.5f, units[0].unit->GetAnimationController().FindAnimation("Walk")->Speed);
    scene.tuning.SetParameter("Units.People.Speeds.Man01", 140.0f);

    // The first walker is its skinned figure and a rigid lantern; every part
    // has a material of its own, skinned or lit from the templates, and the
    // nearest lights.
    ASSERT_EQ(2u, units[0].entities.size());
    std::set<std::string> materials;
    for (const TUnitEntities& record : units)
    {
        for (Ogre::Entity* entity : record.entities)
        {
            SCOPED_TRACE(entity->getName());
            materials.insert(entity->getSubEntity(0)->getMaterialName());
            Ogre::Pass* pass = FirstPass(entity);
            ASSERT_TRUE(pass->hasFragmentProgram());
            EXPECT_EQ(entity->hasSkeleton() ? "UnitTemplates/SkinVertexProgram" : "Yulemont/LitVertex",
                      pass->getVertexProgramName());
            EXPECT_EQ(scene.GetLightSystem()->GetMovableObjectListener(), entity->getListener());
            ASSERT_NE(nullptr, pass->getTextureUnitState("Diffuse"));
            EXPECT_FALSE(pass->getTextureUnitState("Diffuse")->getTextureName().empty());
        }
    }
    EXPECT_EQ(3u, materials.size());

    // Two seconds on: each walker is shown, on its way, and lit by its fade.
    const Ogre::Vector3 start = units[0].unit->GetPosition();
    harness->Frame(60);
    EXPECT_GT(units[0].unit->GetPosition().distance(start), 200.0f);
    for (const TUnitEntities& record : units)
    {
        CPath& path = record.unit->GetPath();
        const float fade = Walkers::Fade(path.GetLength(), record.unit->GetDistance());
        EXPECT_GT(fade, 0.05f);
        EXPECT_LT(fade, 0.3f);
        for (Ogre::Entity* entity : record.entities)
        {
            SCOPED_TRACE(entity->getName());
            EXPECT_TRUE(entity->getVisible());
            EXPECT_FLOAT_EQ(fade, FragmentConstant(FirstPass(entity), "diffuseFactor"));
            EXPECT_FLOAT_EQ(fade, FragmentConstant(FirstPass(entity), "ambientFactor"));
        }
    }
}

TEST(YulemontWalkersTest, AFadeWithoutFragmentProgramGoesOnThePassColours)
{
    auto harness = Load();
    ASSERT_TRUE(harness);
    Ogre::Entity* lantern = SceneOf(*harness).sceneManager->getEntity("Unit01_lantern");
    Ogre::Pass* pass = FirstPass(lantern);
    pass->setFragmentProgram("");
    Walkers::ApplyFade(lantern, 0.25f);
    EXPECT_EQ(Ogre::ColourValue(0.25f, 0.25f, 0.25f, 1.0f), pass->getDiffuse());
    EXPECT_EQ(Ogre::ColourValue(0.25f, 0.25f, 0.25f, 1.0f), pass->getAmbient());
}

// The fade reaches the screen through the skinned template's factors: in
// the middle of its way the walker wears its red coat, at the end of it the
// figure is dark. Fast, so that a way takes three seconds; no snow over it.
TEST(YulemontWalkersTest, AWalkerShowsItsCoatMidWayAndGoesDarkAtItsEnd)
{
    SceneHarnessOptions options;
    options.width = 640;
    options.height = 360;
    options.options = {{"EnableSnowfall", "False"}};
    auto harness = Load(options);
    ASSERT_TRUE(harness);
    Yulemont& scene = SceneOf(*harness);
    CUnit* walker = scene.GetWalkers()->GetUnits().at(0).unit;
    scene.tuning.SetParameter("Units.People.Speeds.Man01", 2000.0f);
    const auto fade = [walker] { return Walkers::Fade(walker->GetPath().GetLength(), walker->GetDistance()); };
    const auto coat = [&] {
        Ogre::Camera* camera = scene.GetCurrentCamera() ? scene.GetCurrentCamera() : scene.camera;
        const Ogre::Vector3 chest = walker->GetPosition() + Ogre::Vector3(0.0f, 0.0f, 125.0f);
        const Ogre::Vector3 onScreen = camera->getProjectionMatrix() * (camera->getViewMatrix() * chest);
        const auto x = static_cast<unsigned int>((onScreen.x * 0.5f + 0.5f) * harness->Width());
        const auto y = static_cast<unsigned int>((0.5f - onScreen.y * 0.5f) * harness->Height());
        EXPECT_LT(x, harness->Width());
        EXPECT_LT(y, harness->Height());
        const uint32_t pixel = harness->PixelAt(std::min(x, harness->Width() - 1), std::min(y, harness->Height() - 1));
        return std::array<int, 3>{static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                                  static_cast<int>(pixel & 0xFF)};
    };
    harness->Frame();
    for (int frame = 0; frame < 150 && fade() < 0.99f; ++frame)
        harness->Frame();
    ASSERT_GE(fade(), 0.99f);
    const std::array<int, 3> lit = coat();
    EXPECT_GT(lit[0], 60) << lit[0] << " " << lit[1] << " " << lit[2];
    EXPECT_GT(lit[0], lit[2] + 30) << lit[0] << " " << lit[1] << " " << lit[2];
    for (int frame = 0; frame < 150 && fade() > 0.04f; ++frame)
        harness->Frame();
    ASSERT_LE(fade(), 0.04f);
    const std::array<int, 3> dark = coat();
    EXPECT_LT(dark[0] + dark[1] + dark[2], 45) << dark[0] << " " << dark[1] << " " << dark[2];
}

// The ice is made before the walkers; those its list names still show in its mirror.
TEST(YulemontWalkersTest, TheListedWalkersShowInTheIceMirror)
{
    auto harness = Load();
    ASSERT_TRUE(harness);
    Yulemont& scene = SceneOf(*harness);
    ASSERT_NE(nullptr, scene.GetIce());
    const uint32_t mirrored = scene.GetIce()->GetVisibilityFlag();
    ASSERT_NE(0u, mirrored);
    size_t entities = 0;
    for (const TUnitEntities& record : scene.GetWalkers()->GetUnits())
        for (Ogre::Entity* entity : record.entities)
        {
            ++entities;
            EXPECT_NE(0u, entity->getVisibilityFlags() & mirrored) << entity->getName();
        }
    EXPECT_GE(entities, 3u) << "two walkers and a lantern";
}

// A walker's shadow shows as strongly as the walker: dark mid-way, gone
// into the clear grey as the walker fades out at the end of its way.
TEST(YulemontWalkersTest, AWalkersShadowFadesWithTheWalker)
{
    SceneHarnessOptions options;
    options.options = {{"EnableSnowfall", "False"}};
    auto harness = Load(options);
    ASSERT_TRUE(harness);
    Yulemont& scene = SceneOf(*harness);
    ASSERT_TRUE(scene.GetShadowPass() && scene.GetShadowPass()->IsActive());
    CUnit* walker = scene.GetWalkers()->GetUnits().at(0).unit;
    scene.tuning.SetParameter("Units.People.Speeds.Man01", 2000.0f);
    harness->Frame();
    for (int frame = 0; frame < 150 && Walkers::FadeOf(walker) < 0.99f; ++frame)
        harness->Frame();
    ASSERT_GE(Walkers::FadeOf(walker), 0.99f);
    EXPECT_LT(ShadowPicture(*scene.GetShadowPass()).DarkestNear(walker->GetPosition(), 4), 90);
    for (int frame = 0; frame < 150 && Walkers::FadeOf(walker) > 0.04f; ++frame)
        harness->Frame();
    ASSERT_LE(Walkers::FadeOf(walker), 0.04f);
    EXPECT_GT(ShadowPicture(*scene.GetShadowPass()).DarkestNear(walker->GetPosition(), 4), 115);
}

// The shadow texture holds each walker's silhouette where the shadow camera
// sees its figure as the bones pose it, and follows the camera's tuning at once.
TEST(YulemontWalkersTest, EachWalkerDarkensTheShadowTextureWhereItsBonesPutIt)
{
    auto harness = Load();
    ASSERT_TRUE(harness);
    Yulemont& scene = SceneOf(*harness);
    ASSERT_TRUE(scene.GetShadowPass() && scene.GetShadowPass()->IsActive());
    const ProjectedShadowPass& pass = *scene.GetShadowPass();
    const std::vector<TUnitEntities>& units = scene.GetWalkers()->GetUnits();
    // A walker shades fully once it is 2200 into its way: hurried there, then on at its pace.
    const auto underway = [&units] {
        return std::all_of(units.begin(), units.end(),
                           [](const TUnitEntities& record) { return Walkers::FadeOf(record.unit) >= 0.99f; });
    };
    scene.tuning.SetParameter("Units.People.Speeds.Man01", 1000.0f);
    scene.tuning.SetParameter("Units.People.Speeds.Woman01", 1000.0f);
    for (int frame = 0; frame < 150 && !underway(); ++frame)
        harness->Frame();
    ASSERT_TRUE(underway());
    scene.tuning.SetParameter("Units.People.Speeds.Man01", 140.0f);
    scene.tuning.SetParameter("Units.People.Speeds.Woman01", 120.0f);
    harness->Frame();
    {
        const ShadowPicture picture(pass);
        for (const TUnitEntities& record : units)
            EXPECT_LT(picture.DarkestNear(record.unit->GetPosition(), 4), 90) << record.unit->GetName();
        // Far from both the texture keeps its clear grey.
        EXPECT_NEAR(128, picture.DarkestNear({0.0f, 2000.0f, 0.0f}, 4), 2);
    }

    // The first walker's figure hangs from its pelvis bone: with the walk
    // stopped and the bone moved 600 to the walker's side, the shadow goes
    // with the bone, not with the unit's node.
    CUnit* walker = units[0].unit;
    walker->SetSpeed(0.0f);
    Ogre::SceneNode* pelvis = scene.sceneManager->getSceneNode("Unit01_Bip01");
    NodeObject* rig = ObjectManager::getSingleton().GetNodeObject(pelvis);
    rig->StopAnimation();
    ASSERT_NE(nullptr, rig->GetBone());
    pelvis->translate(600.0f, 0.0f, 0.0f);
    rig->GetBone()->translate(600.0f, 0.0f, 0.0f);
    harness->Frame();
    const Ogre::Vector3 moved = pelvis->_getDerivedPosition() * Ogre::Vector3(1, 1, 0);
    {
        const ShadowPicture picture(pass);
        EXPECT_LT(picture.DarkestNear(moved, 5), 90);
        EXPECT_GT(picture.DarkestNear(walker->GetPosition(), 3), 120);
    }

    // A wider shadow camera draws the same silhouette nearer the centre, from the next frame on.
    const Ogre::Camera* camera = pass.GetCamera();
    const std::pair<int, int> before = ShadowPicture(pass).TexelOf(moved);
    scene.tuning.SetParameter("Shadow.CameraFov", 1.5f);
    EXPECT_FLOAT_EQ(1.5f, camera->getFOVy().valueRadians());
    scene.tuning.SetParameter("Shadow.AspectRatio", 0.5f);
    EXPECT_FLOAT_EQ(0.5f, camera->getAspectRatio());
    scene.tuning.SetParameter("Shadow.AspectRatio", 1.0f);
    harness->Frame();
    const ShadowPicture wider(pass);
    const std::pair<int, int> after = wider.TexelOf(moved);
    EXPECT_GT(std::abs(after.first - before.first) + std::abs(after.second - before.second), 20);
    EXPECT_LT(wider.DarkestAround(after, 5), 100);
    EXPECT_GT(wider.DarkestAround(before, 3), 120);
}
