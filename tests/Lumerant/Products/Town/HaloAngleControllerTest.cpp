#include "SystemsScene.h"

#include "Town/Halos/HaloAngleController.h"

#include <LogCapture.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

using Town3D::HaloAngleController;

namespace
{
// The traffic-light billboard of the square under the controller's groups.
class HaloAngleControllerTest : public ::testing::Test
{
protected:
    HaloAngleControllerTest()
    {
        m_Controller.AddGroup("TrafficLights", m_Scene.Manager(), "bb2_.*traffic.*");
        m_Controller.AddGroup("CarLights", m_Scene.Manager(), "bb2_.*_CarClone(Static)?_[0-9]+");
        m_Controller.AddToTuning(&m_Scene.Tuning(), "Halo");
    }

    Ogre::SceneNode* Traffic() const { return m_Scene.Manager()->getSceneNode("bb2_traffic_01"); }

    // Turns the billboard from its authored direction by degrees, as the
    // billboard system would, and runs a frame of the fade.
    float AmbientAt(float degrees)
    {
        Traffic()->setOrientation(Traffic()->getInitialOrientation() *
                                  Ogre::Quaternion(Ogre::Degree(degrees), Ogre::Vector3::UNIT_Z));
        m_Scene.Frame();
        m_Controller.Update();
        const Ogre::Entity* entity = static_cast<Ogre::Entity*>(Traffic()->getAttachedObject(0));
        const Ogre::ColourValue ambient = entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getAmbient();
        EXPECT_FLOAT_EQ(ambient.r, ambient.g);
        EXPECT_FLOAT_EQ(ambient.a, 1.0f);
        return ambient.r;
    }

    SystemsScene m_Scene;
    HaloAngleController m_Controller;
};
}

TEST_F(HaloAngleControllerTest, EachBillboardDrawsWithAClonedMaterialOfItsOwn)
{
    const auto& groups = m_Controller.GetGroups();
    ASSERT_EQ(groups.at("TrafficLights").items.size(), 1u);
    ASSERT_EQ(groups.at("CarLights").items.size(), 1u);
    const auto materialOf = [](const Town3D::HaloAngleItem& item) {
        return item.entity->getSubEntity(0)->getMaterialName();
    };
    const std::string traffic = materialOf(groups.at("TrafficLights").items[0]);
    const std::string car = materialOf(groups.at("CarLights").items[0]);
    EXPECT_NE(traffic, "Town/halo_traffic");
    EXPECT_EQ(traffic.rfind("Town/halo_traffic", 0), 0u);
    EXPECT_GT(std::stoi(traffic.substr(std::string("Town/halo_traffic").size())), 0);
    EXPECT_EQ(car.rfind("Town/halo_car", 0), 0u);
    EXPECT_NE(car, "Town/halo_car");
    EXPECT_EQ(groups.at("TrafficLights").items[0].parent, Traffic()->getParent());
}

TEST_F(HaloAngleControllerTest, FadesBetweenTheStartAndTheEndAngle)
{
    struct Case
    {
        float degrees;
        float ambient;
    };
    const Case cases[] = {{0, 1.0f}, {45, 0.5f}, {-45, 0.5f}, {90, 0.0f}, {135, 0.0f}, {22.5f, 0.75f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.degrees);
        EXPECT_NEAR(AmbientAt(c.degrees), c.ambient, 1e-4f);
    }
}

TEST_F(HaloAngleControllerTest, AnglesFollowTheTuningFromTheNextFrame)
{
    EXPECT_EQ(m_Scene.Tuning().GetParameter("Halo.TrafficLights.StartDisappearAngle", -1).Value, 0.0f);
    EXPECT_NEAR(m_Scene.Tuning().GetParameter("Halo.TrafficLights.EndDisappearAngle", -1).Value, 90.0f, 1e-4f);
    EXPECT_NEAR(AmbientAt(45), 0.5f, 1e-4f);
    m_Scene.Tuning().SetParameter("Halo.TrafficLights.StartDisappearAngle", 30.0f);
    EXPECT_NEAR(AmbientAt(45), 0.75f, 1e-4f);

    // An end at or below the start leaves the last colour.
    m_Scene.Tuning().SetParameter("Halo.TrafficLights.EndDisappearAngle", 30.0f);
    EXPECT_NEAR(AmbientAt(0), 0.75f, 1e-4f);
    m_Scene.Tuning().SetParameter("Halo.TrafficLights.EndDisappearAngle", 20.0f);
    EXPECT_NEAR(AmbientAt(80), 0.75f, 1e-4f);

    // A start of 180 degrees switches the fade off.
    m_Scene.Tuning().SetParameter("Halo.TrafficLights.StartDisappearAngle", 180.0f);
    m_Scene.Tuning().SetParameter("Halo.TrafficLights.EndDisappearAngle", 270.0f);
    EXPECT_NEAR(AmbientAt(0), 0.75f, 1e-4f);
}

TEST_F(HaloAngleControllerTest, ANodeWithoutAnEntityIsLeftOutAndLogged)
{
    m_Scene.Manager()->getRootSceneNode()->createChildSceneNode("bb2_traffic_empty");
    LogCapture log;
    m_Controller.AddGroup("TrafficLights", m_Scene.Manager(), "bb2_.*traffic.*");
    // The billboard of the first call is added again, the empty node not.
    EXPECT_EQ(m_Controller.GetGroups().at("TrafficLights").items.size(), 2u);
    EXPECT_TRUE(log.Contains("bb2_traffic_empty has no entity to fade"));
}
