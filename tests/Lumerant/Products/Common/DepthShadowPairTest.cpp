#include "FrameworkScene.h"

#include <Common/Shadows/DepthShadowPair.h>

#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreMaterialManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

class DepthShadowPairTest : public ::testing::Test
{
protected:
    // Loads the framework scene with the four lists (none when withLists is false).
    void Load(bool withLists)
    {
        EnterTestWorkingFolder();
        if (withLists)
        {
            std::ofstream("Shadows_ToUnits_Casters.txt") << "Caster\n";
            std::ofstream("Shadows_FromUnits_Receivers.txt")
                << "Receiver clone_material\nReceiver clone_material\nFloor2 custom_thresholdcustom_depthbias\n"
                   "Floor3 custom_threshold\nFloor4 custom\n(unclosed\n";
            std::ofstream("Shadows_ToUnits_Receivers.txt") << "";
            std::ofstream("Shadows_FromUnits_Casters.txt") << "Water_cubemap\n";
        }
        m_Scene = new FrameworkScene();
        m_Harness = std::make_unique<SceneHarness>(m_Scene, FrameworkOptions("DepthShadows.Enable 1\n"));
        ASSERT_TRUE(m_Harness->Load());
        for (const char* name : {"Floor2", "Floor3", "Floor4"})
        {
            Ogre::Entity* floor =
                m_Scene->sceneManager->createEntity(name, m_Scene->sceneManager->getEntity("Receiver")->getMesh());
            m_Scene->sceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(floor);
        }
    }

    Ogre::Camera* AddShadowCamera(Ogre::ProjectionType projection)
    {
        Ogre::Camera* camera = m_Scene->sceneManager->createCamera("Camera_shadow_global_01");
        camera->setProjectionType(projection);
        camera->setOrthoWindow(2000.0f, 1000.0f);
        m_Scene->sceneManager->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(5000, 9000, 3000))->attachObject(camera);
        return camera;
    }

    bool Has(const std::string& name) const { return m_Scene->tuning.HasParameter(name); }

    FrameworkScene* m_Scene = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
    DepthShadowPair m_Shadows;
};

TEST_F(DepthShadowPairTest, TheListsFillBothInstancesAndTheOptionWordsChooseCopiesAndFlags)
{
    Load(true);
    Ogre::Camera* camera = AddShadowCamera(Ogre::PT_ORTHOGRAPHIC);
    ASSERT_TRUE(m_Shadows.Init(m_Scene->sceneManager, &m_Scene->tuning, "Caster"));

    // "clone_material" alone: a copy of its own, once, and no flag.
    EXPECT_TRUE(Ogre::MaterialManager::getSingleton().resourceExists("ReceiverSurface_DepthShadows", "General"));
    EXPECT_FALSE(
        Ogre::MaterialManager::getSingleton().resourceExists("ReceiverSurface_DepthShadows_DepthShadows", "General"));
    const std::string receiving = m_Scene->sceneManager->getEntity("Receiver")->getSubEntity(0)->getMaterialName();
    EXPECT_EQ(receiving.find("_DepthShadows"), receiving.rfind("_DepthShadows")) << receiving;
    EXPECT_FALSE(Has("DepthShadows.Landscape.CustomShadowThreshold.Receiver"));
    EXPECT_FALSE(Has("DepthShadows.Landscape.CustomDepthBias.Receiver"));
    // Both markers run together; one marker; a word too short.
    EXPECT_TRUE(Has("DepthShadows.Landscape.CustomShadowThreshold.Floor2"));
    EXPECT_TRUE(Has("DepthShadows.Landscape.CustomDepthBias.Floor2"));
    EXPECT_TRUE(Has("DepthShadows.Landscape.CustomShadowThreshold.Floor3"));
    EXPECT_FALSE(Has("DepthShadows.Landscape.CustomDepthBias.Floor3"));
    EXPECT_FALSE(Has("DepthShadows.Landscape.CustomShadowThreshold.Floor4"));
    EXPECT_TRUE(m_Harness->Log().Contains("Shadows_FromUnits_Receivers.txt:6: not a valid expression"));

    Ogre::Entity* caster = m_Scene->sceneManager->getEntity("Caster");
    EXPECT_TRUE(m_Shadows.units.m_casters.count(caster));
    EXPECT_TRUE(m_Shadows.landscape.m_casters.count(caster));
    EXPECT_TRUE(m_Shadows.landscape.m_casters.count(m_Scene->sceneManager->getEntity("Water_cubemap")));
    EXPECT_EQ(1u, m_Shadows.units.m_casters.size());

    EXPECT_TRUE(m_Shadows.units.IsEnabled());
    m_Scene->tuning.SetParameter("DepthShadows.Enable", 0.0f);
    EXPECT_FALSE(m_Shadows.units.IsEnabled());
    EXPECT_FALSE(m_Shadows.landscape.IsEnabled());
    m_Scene->tuning.SetParameter("DepthShadows.ProjCamera.OrthoWidth", 3000.0f);
    EXPECT_FLOAT_EQ(3000.0f, camera->getOrthoWindowWidth());
    m_Scene->everyFrame = [this] { m_Shadows.Update(); };
    m_Harness->Frame(2);
    EXPECT_FALSE(m_Harness->Log().Contains("Exception"));
}

TEST_F(DepthShadowPairTest, APerspectiveOrMissingCameraMakesNoShadowsAndReadsNoList)
{
    Load(false);
    EXPECT_FALSE(m_Shadows.Init(m_Scene->sceneManager, &m_Scene->tuning, "Caster"));
    AddShadowCamera(Ogre::PT_PERSPECTIVE);
    EXPECT_FALSE(m_Shadows.Init(m_Scene->sceneManager, &m_Scene->tuning, "Caster"));
    EXPECT_FALSE(Has("DepthShadows.ProjCamera.OrthoWidth"));
}
