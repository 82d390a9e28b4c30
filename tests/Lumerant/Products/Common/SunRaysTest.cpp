#include "FrameworkScene.h"

#include <Common/SunRays/SunRays.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <SceneGraphUtil.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Every ray lives 5 s, fades in over 4 s and out over 4 s; all twelve at once.
const char* kFixedRays = "SunRays.LifeTime.Min 5\nSunRays.LifeTime.Max 5\n"
                         "SunRays.ShowTime.Min 4\nSunRays.ShowTime.Max 4\n"
                         "SunRays.HideTime.Min 4\nSunRays.HideTime.Max 4\n"
                         "SunRays.NumSimulateousRays.Min 12\nSunRays.NumSimulateousRays.Max 12\n";

const SunRays::Ray& RayOf(SunRays& rays, const std::string& name)
{
    for (const SunRays::Ray& ray : rays.GetRays())
    {
        if (ray.entity->getName() == name)
            return ray;
    }
    throw std::runtime_error("no ray " + name);
}
}

class SunRaysTest : public ::testing::Test
{
protected:
    void SetUp() override { EnterTestWorkingFolder(); }

    SunRays& Load(const SceneHarnessOptions& options)
    {
        m_Scene = new FrameworkScene();
        m_Harness = std::make_unique<SceneHarness>(m_Scene, options);
        EXPECT_TRUE(m_Harness->Load());
        EXPECT_NE(nullptr, m_Scene->GetSunRays());
        return *m_Scene->GetSunRays();
    }

    FrameworkScene* m_Scene = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
};

TEST_F(SunRaysTest, FiveStartAtOnceAndMoreFollowUpToNine)
{
    SceneHarnessOptions options = FrameworkOptions();
    options.step = 0.5f;
    SunRays& rays = Load(options);
    ASSERT_EQ(12u, rays.GetRays().size());
    EXPECT_EQ(0, rays.GetActiveCount());

    m_Harness->Frame();
    // The first update activates the minimum and makes its first spawn check.
    EXPECT_EQ(6, rays.GetActiveCount());
    int most = 0;
    for (int frame = 0; frame < 200; ++frame)
    {
        m_Harness->Frame();
        const int active = rays.GetActiveCount();
        const long shown = std::count_if(rays.GetRays().begin(), rays.GetRays().end(),
                                         [](const SunRays::Ray& ray) { return ray.entity->getVisible(); });
        ASSERT_EQ(active, shown) << "frame " << frame;
        ASSERT_LE(active, 9) << "frame " << frame;
        most = std::max(most, active);
    }
    EXPECT_EQ(9, most);
}

TEST_F(SunRaysTest, FadingOutWinsOverFadingInAndTheAxisHidesARay)
{
    SceneHarnessOptions options = FrameworkOptions(kFixedRays);
    options.step = 0.25f;
    SunRays& rays = Load(options);
    m_Harness->Frame();
    EXPECT_EQ(0.0f, RayOf(rays, "bb_Ray01").opacity);
    m_Harness->Frame(8);
    EXPECT_FLOAT_EQ(0.75f, RayOf(rays, "bb_Ray01").opacity);
    // The program of the ray's material got it.
    Ogre::Entity* entity = m_Scene->sceneManager->getEntity("bb_Ray01");
    Ogre::Pass* pass = entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
    EXPECT_FLOAT_EQ(0.75f, *pass->getFragmentProgramParameters()->getFloatPointer(
                               pass->getFragmentProgramParameters()->getConstantDefinition("opacity").physicalIndex));

    // Below the first ray on its axis.
    const Ogre::Vector3 ray = entity->getParentSceneNode()->_getDerivedPosition();
    m_Scene->camera->getParentSceneNode()->setPosition(ray - Ogre::Vector3(0.0f, 0.0f, 3000.0f));
    m_Harness->Frame();
    EXPECT_EQ(0.0f, RayOf(rays, "bb_Ray01").opacity);
    EXPECT_GT(RayOf(rays, "bb_Ray12").opacity, 0.5f);
}

TEST_F(SunRaysTest, EachRayGetsItsOwnAdditiveMaterialInQueue60)
{
    Load(FrameworkOptions());
    for (const char* name : {"bb_Ray01", "bb_Ray12"})
    {
        Ogre::Entity* entity = m_Scene->sceneManager->getEntity(name);
        const Ogre::MaterialPtr& material = entity->getSubEntity(0)->getMaterial();
        EXPECT_THAT(material->getName(), ::testing::EndsWith(std::string("_") + name));
        EXPECT_EQ(60, entity->getRenderQueueGroup());
        const Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
        EXPECT_EQ(Ogre::SBF_SOURCE_ALPHA, pass->getSourceBlendFactor());
        EXPECT_EQ(Ogre::SBF_ONE, pass->getDestBlendFactor());
        EXPECT_FALSE(pass->getDepthWriteEnabled());
        EXPECT_EQ("SunRays/FragmentProgram", pass->getFragmentProgramName());
        EXPECT_FALSE(entity->getVisible());
    }
}

TEST_F(SunRaysTest, DisabledRaysStayHidden)
{
    auto* scene = new FrameworkScene();
    scene->m_SunRaysEnabled = false;
    SceneHarness harness(scene, FrameworkOptions());
    ASSERT_TRUE(harness.Load());
    harness.Frame(10);
    EXPECT_EQ(nullptr, scene->GetSunRays());
    for (Ogre::Entity* ray : FindEntities("bb_Ray.*", scene->sceneManager))
        EXPECT_FALSE(ray->getVisible()) << ray->getName();
}

TEST_F(SunRaysTest, WithoutTheRayMaterialEachRayKeepsItsOwnAndStillFades)
{
    auto* scene = new FrameworkScene();
    scene->beforeLoad = [] { Ogre::MaterialManager::getSingleton().remove("SunRays", Ogre::RGN_DEFAULT); };
    SceneHarness harness(scene, FrameworkOptions());
    ASSERT_TRUE(harness.Load());
    EXPECT_TRUE(harness.Log().Contains("InitSunRays: Error cloning SunRays material."));
    Ogre::Entity* ray = scene->sceneManager->getEntity("bb_Ray01");
    EXPECT_EQ("Ray", ray->getSubEntity(0)->getMaterialName());
    ASSERT_NE(nullptr, scene->GetSunRays());
    EXPECT_EQ(12u, scene->GetSunRays()->GetRays().size());
    // Drawn without an error.
    harness.Frame(3);
    EXPECT_GT(scene->GetSunRays()->GetActiveCount(), 0);
}

TEST_F(SunRaysTest, ShownRaysBrightenWhatLiesBehindThem)
{
    SceneHarnessOptions options = FrameworkOptions(kFixedRays);
    options.step = 0.25f;
    Load(options);
    m_Harness->Frame(9);
    // The screen position of the first ray's centre.
    Ogre::Camera* camera = m_Scene->camera;
    const Ogre::Vector3 ray = m_Scene->sceneManager->getEntity("bb_Ray01")->getParentSceneNode()->_getDerivedPosition();
    const auto [x, y] = ScreenPixel(*m_Harness, camera, ray);
    ASSERT_LT(x, m_Harness->Width());
    ASSERT_LT(y, m_Harness->Height());
    const uint32_t lit = m_Harness->PixelAt(x, y);
    const uint32_t sky = m_Harness->PixelAt(2, 2);
    // Sky plus three quarters of the ray's light: brighter in every channel.
    for (const int shift : {16, 8, 0})
        EXPECT_GT((lit >> shift) & 0xFF, ((sky >> shift) & 0xFF) + 20) << std::hex << lit << " over " << sky;
}
