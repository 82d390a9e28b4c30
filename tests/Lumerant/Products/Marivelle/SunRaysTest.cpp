// The shafts of light on the kit: their fade over a life, death out of view,
// reappearing in the same frame, their places before the camera, the
// scrolling caustic projection and what the material receives.
#include "OceanScene.h"

#include "Marivelle/SunRays/OceanSunRays.h"

#include <InstancedGeometry.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreSceneNode.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace Marivelle3D;

namespace
{
class SunRaysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene = new UnitsScene();
        harness = LoadOceanScene(scene);
        ASSERT_TRUE(harness);
        SetValues(scene->tuning, {{"Caustic.SunRays.NumSunRays", 1.0f},
                                  {"Caustic.SunRays.ShowTimeFrom", 4.0f},
                                  {"Caustic.SunRays.ShowTimeTo", 4.0f},
                                  {"Caustic.SunRays.AppearMinDistance", 250.0f},
                                  {"Caustic.SunRays.AppearMaxDistance", 400.0f},
                                  {"Caustic.SunRays.AppearAreaWidth", 200.0f},
                                  {"Caustic.ProjectionWidth", 800.0f},
                                  {"Caustic.ProjectionHeight", 600.0f},
                                  {"Caustic.TexCoordMove.x", 0.1f},
                                  {"Caustic.TexCoordMove.y", 0.05f},
                                  {"Ambient.SunRays.r", 0.3f},
                                  {"Ambient.SunRays.g", 0.4f},
                                  {"Ambient.SunRays.b", 0.5f}});
    }

    void Init()
    {
        rays = std::make_unique<OceanSunRays>();
        rays->visibilityCamera = scene->camera;
        rays->Init(scene->sceneManager, &scene->tuning, "Caustic");
    }

    void TearDown() override { rays.reset(); }

    // The camera at the main camera's place looking the other way.
    Ogre::Camera* LookingAway()
    {
        Ogre::Camera* away = scene->sceneManager->createCamera("LookingAway");
        Ogre::SceneNode* node = scene->sceneManager->getRootSceneNode()->createChildSceneNode(
            scene->camera->getDerivedPosition());
        node->attachObject(away);
        node->setFixedYawAxis(true, Ogre::Vector3::UNIT_Z);
        node->lookAt(scene->camera->getDerivedPosition() - Ogre::Vector3(0.0f, 100.0f, 0.0f), Ogre::Node::TS_WORLD);
        away->setAspectRatio(scene->camera->getAspectRatio());
        return away;
    }

    float Alpha() const { return rays->GetAlphaValues().at(0); }

    UnitsScene* scene = nullptr;
    std::unique_ptr<SceneHarness> harness;
    std::unique_ptr<OceanSunRays> rays;
};
}

TEST_F(SunRaysTest, ASeenRayFadesInOverHalfASecondAndOutOverTheLastHalf)
{
    SetValues(scene->tuning, {{"Caustic.SunRays.ShowTimeFrom", 1.5f}, {"Caustic.SunRays.ShowTimeTo", 1.5f}});
    Init();
    rays->Update(scene->camera, 0.0f);
    ASSERT_EQ(1u, rays->GetActiveRays().size());
    const std::shared_ptr<OceanSunRayInstanced> ray = rays->GetActiveRays().front();
    struct Step
    {
        float dt;
        float alpha;
    };
    // Ages 0, 0.25, 0.5, 1, 1.25, 1.5: 0, half, whole, whole, half, 0.
    const Step steps[] = {{0.0f, 0.0f}, {0.25f, 0.5f}, {0.25f, 1.0f}, {0.5f, 1.0f}, {0.25f, 0.5f}, {0.25f, 0.0f}};
    for (const Step& step : steps)
    {
        rays->Update(scene->camera, step.dt);
        SCOPED_TRACE(ray->age);
        EXPECT_NEAR(step.alpha, Alpha(), 1e-5f);
        ASSERT_EQ(ray, rays->GetActiveRays().front()) << "still active at age = life time";
    }
    EXPECT_EQ(1.5f, ray->age);

    // Past its life it dies and comes back elsewhere in the same frame.
    const Ogre::Vector3 before = ray->object->position;
    rays->Update(scene->camera, 0.25f);
    ASSERT_EQ(1u, rays->GetActiveRays().size());
    EXPECT_TRUE(rays->GetFreeRays().empty());
    EXPECT_EQ(ray, rays->GetActiveRays().front());
    EXPECT_EQ(0.0f, ray->age);
    EXPECT_FALSE(ray->dead);
    EXPECT_EQ(0.0f, Alpha());
    EXPECT_NE(before, ray->object->position);
}

TEST_F(SunRaysTest, ARayOutOfViewForATenthOfASecondStaysAndDiesJustAfter)
{
    Init();
    rays->Update(scene->camera, 0.0f);
    const std::shared_ptr<OceanSunRayInstanced> ray = rays->GetActiveRays().front();
    rays->Update(scene->camera, 0.25f);
    ASSERT_NEAR(0.5f, Alpha(), 1e-5f) << "seen by the main camera";

    rays->visibilityCamera = LookingAway();
    rays->Update(scene->camera, 0.05f);
    rays->Update(scene->camera, 0.05f);
    EXPECT_EQ(0.1f, ray->timeOutOfView);
    EXPECT_FALSE(ray->dead);
    EXPECT_EQ(0.0f, Alpha()) << "unseen rays show nothing";

    // Seen again: its fade at its age, 0.35 s.
    rays->visibilityCamera = scene->camera;
    rays->Update(scene->camera, 0.0f);
    EXPECT_NEAR((1.0f - std::cos(Ogre::Math::PI * 0.7f)) / 2.0f, Alpha(), 1e-5f);

    rays->visibilityCamera = scene->sceneManager->getCamera("LookingAway");
    rays->Update(scene->camera, 0.05f);
    rays->Update(scene->camera, 0.05f);
    rays->Update(scene->camera, 0.01f);
    EXPECT_EQ(0.0f, ray->age) << "died out of view and came back";
    EXPECT_EQ(ray, rays->GetActiveRays().front());
}

TEST_F(SunRaysTest, RaysHangAtTheShaftsHeightBeforeTheCameraTurnedAwayFromIt)
{
    SetValues(scene->tuning, {{"Caustic.SunRays.NumSunRays", 20.0f}});
    Init();
    rays->Update(scene->camera, 0.0f);
    ASSERT_EQ(20u, rays->GetActiveRays().size());
    const Ogre::Vector3 eye = scene->camera->getDerivedPosition();
    const Ogre::Vector3 view = scene->camera->getDerivedDirection();
    const float height = scene->sceneManager->getSceneNode("bb_Ray01")->getPosition().z;
    for (const auto& ray : rays->GetActiveRays())
    {
        const Ogre::Vector3 place = ray->object->position;
        EXPECT_EQ(height, place.z);
        const Ogre::Vector3 ahead = place - eye;
        const float along = ahead.x * view.x + ahead.y * view.y;
        EXPECT_GT(along, 250.0f * std::hypot(view.x, view.y) * std::hypot(view.x, view.y) - 1e-2f);
        // The shaft's +y points away from the camera, across its upright axis.
        const Ogre::Vector3 facing = ray->object->orientation * Ogre::Vector3::UNIT_Y;
        const Ogre::Vector3 flat(ahead.x, ahead.y, 0.0f);
        EXPECT_NEAR(1.0f, facing.dotProduct(flat.normalisedCopy()), 1e-4f);
        EXPECT_NEAR(0.0f, facing.z, 1e-5f);
    }
    // Every copy of the batch is one draw in the queue of the rays.
    ASSERT_TRUE(rays->GetGeometry()->getRenderable());
    EXPECT_EQ(80, rays->GetGeometry()->getRenderable()->getRenderQueueGroup());
    EXPECT_FALSE(scene->sceneManager->getEntity("bb_Ray01")->isVisible());
}

TEST_F(SunRaysTest, TheCausticProjectionScrollsWithTimeAndTheMaterialGetsItsValues)
{
    Init();
    const Ogre::Matrix4 base = rays->GetBaseProjection();
    rays->Update(scene->camera, 2.0f);
    Ogre::Matrix4 scroll = Ogre::Matrix4::IDENTITY;
    scroll.setTrans(Ogre::Vector3(0.2f, 0.1f, 0.0f));
    EXPECT_EQ(scroll * base, rays->GetCausticCamera()->getProjectionMatrix());
    EXPECT_EQ(Ogre::PT_ORTHOGRAPHIC, rays->GetCausticCamera()->getProjectionType());
    EXPECT_EQ(800.0f, rays->GetCausticCamera()->getOrthoWindowWidth());

    rays->Update(scene->camera, 0.25f);
    rays->UpdateShaderParams();
    const Ogre::GpuProgramParametersSharedPtr parameters = FirstPassOf(rays->GetRayMaterial())->getVertexProgramParameters();
    EXPECT_EQ(rays->GetAlphaValues().front(), ConstantValues(parameters, "alphaValues", 1)[0]);
    EXPECT_EQ((std::vector<float>{0.3f, 0.4f, 0.5f, 1.0f}), ConstantValues(parameters, "colourFactor"));
    const Ogre::Matrix4 toTexture(0.5f, 0, 0, 0.5f, 0, -0.5f, 0, 0.5f, 0, 0, 1, 0, 0, 0, 0, 1);
    const Ogre::Matrix4 expected = toTexture * rays->GetCausticCamera()->getProjectionMatrix() *
                                   rays->GetCausticCamera()->getViewMatrix();
    const std::vector<float> projection = ConstantValues(parameters, "texProjMatrix", 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected[i / 4][i % 4], projection[static_cast<size_t>(i)], 1e-5f) << i;
    EXPECT_EQ("Sun Ray 01_Caustic", rays->GetRayMaterial()->getName());
}

TEST_F(SunRaysTest, WithoutMotionTheProjectionStaysTheBaseOne)
{
    SetValues(scene->tuning, {{"Caustic.TexCoordMove.x", 0.0f}, {"Caustic.TexCoordMove.y", 0.0f}});
    Init();
    rays->Update(scene->camera, 5.0f);
    EXPECT_EQ(rays->GetBaseProjection(), rays->GetCausticCamera()->getProjectionMatrix());
}

TEST_F(SunRaysTest, NoRaysOrNoShaftLeaveOnlyTheScroll)
{
    struct Case
    {
        const char* what;
        float rays;
        bool withShaft;
    };
    const Case cases[] = {{"no rays", 0.0f, true}, {"no shaft", 20.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        rays.reset();
        harness.reset();
        SetUp();
        SetValues(scene->tuning, {{"Caustic.SunRays.NumSunRays", c.rays}});
        if (!c.withShaft)
            scene->sceneManager->destroyEntity("bb_Ray01");
        Init();
        rays->Update(scene->camera, 1.0f);
        rays->UpdateShaderParams();
        EXPECT_TRUE(rays->GetActiveRays().empty());
        EXPECT_TRUE(!rays->GetGeometry() || !rays->GetGeometry()->getRenderable());
        Ogre::Matrix4 scroll = Ogre::Matrix4::IDENTITY;
        scroll.setTrans(Ogre::Vector3(0.1f, 0.05f, 0.0f));
        EXPECT_EQ(scroll * rays->GetBaseProjection(), rays->GetCausticCamera()->getProjectionMatrix());
        EXPECT_EQ(!c.withShaft, harness->Log().Contains("Marivelle3D::OceanSunRays::Init: No entity found."));
        harness->Frame(1);
    }
}

TEST_F(SunRaysTest, MoreRaysThanTheMaterialHasAlphaValuesForAreCapped)
{
    SetValues(scene->tuning, {{"Caustic.SunRays.NumSunRays", 100.0f}});
    Init();
    EXPECT_EQ(64u, rays->GetNumberOfRays());
    EXPECT_EQ(64u, rays->GetFreeRays().size());
    EXPECT_TRUE(harness->Log().Contains("Marivelle3D::OceanSunRays::Init: 100 rays, room for 64 alpha values."));
}

TEST_F(SunRaysTest, TheCausticFramesRunAtTheirRateAndNeverSlowerThanOneASecond)
{
    const struct
    {
        float framesPerSecond;
        float duration;
    } cases[] = {{32.0f, 0.25f}, {16.0f, 0.5f}, {0.5f, 8.0f}, {0.0f, 8.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.framesPerSecond);
        SetValues(scene->tuning, {{"Caustic.FramesPerSecond", c.framesPerSecond}});
        Init();
        const Ogre::TextureUnitState* unit = FirstPassOf(rays->GetRayMaterial())->getTextureUnitState("Diffuse");
        ASSERT_TRUE(unit);
        EXPECT_EQ(8u, unit->getNumFrames());
        EXPECT_FLOAT_EQ(c.duration, unit->getAnimationDuration());
        EXPECT_TRUE(unit->getEffects().count(Ogre::TextureUnitState::ET_PROJECTIVE_TEXTURE));
    }
}

// A shaft hangs from the surface: drawn over the empty water, it lights the
// water most near its top and least toward its foot.
TEST_F(SunRaysTest, AShaftIsBrightestAtTheSurface)
{
    harness->Frame();
    const std::vector<uint8_t> water = harness->Pixels();
    Init();
    rays->Update(scene->camera, 0.0f);
    rays->Update(scene->camera, 1.0f);
    ASSERT_EQ(1.0f, Alpha());
    rays->UpdateShaderParams();
    harness->Frame();
    const std::vector<uint8_t> lit = harness->Pixels();

    // How much each row the shaft covers was brightened.
    std::vector<std::pair<unsigned, long>> rows;
    for (unsigned y = 0; y < harness->Height(); ++y)
    {
        long gain = 0;
        for (unsigned x = 0; x < harness->Width(); ++x)
        {
            const size_t at = 4 * (static_cast<size_t>(y) * harness->Width() + x);
            for (size_t c = 0; c < 3; ++c)
                gain += std::max(0, lit[at + c] - water[at + c]);
        }
        if (gain > 0)
            rows.emplace_back(y, gain);
    }
    ASSERT_GE(rows.size(), 20u) << "the shaft is in view";
    // Rows run top down; compare the upper third of the shaft's rows with the lower third.
    const size_t third = rows.size() / 3;
    long upper = 0;
    long lower = 0;
    for (size_t i = 0; i < third; ++i)
    {
        upper += rows[i].second;
        lower += rows[rows.size() - 1 - i].second;
    }
    EXPECT_GT(upper, 2 * lower);
}
