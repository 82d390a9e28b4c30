#include <Common/Modifiers/BoatRocking.h>
#include <Common/Modifiers/NoiseObjects.h>
#include <Common/Modifiers/RotorSet.h>

#include <CGlobalTimer.h>
#include <HeadlessSceneRoot.h>
#include <LogCapture.h>
#include <MaterialCloning.h>
#include <TestMesh.h>
#include <VectorExpectations.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTimer.h>

#include <gtest/gtest.h>

class MovingPropsTest : public ::testing::Test
{
protected:
    MovingPropsTest()
        : m_Clock(&m_Timer)
    {
        m_Clock.fixedStep = 0.1f;
    }

    Ogre::SceneNode* AddNode(const std::string& name)
    {
        return m_Root.GetSceneManager()->getRootSceneNode()->createChildSceneNode(name);
    }
    // Frames of 0.1 s of engine time, each with the step.
    template <class Step>
    void Frames(int count, Step step)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            m_Clock.Update();
            step();
        }
    }
    Ogre::SceneManager* Manager() const { return m_Root.GetSceneManager(); }

    HeadlessSceneRoot m_Root;
    Ogre::Timer m_Timer;
    CGlobalTimer m_Clock;
    TuningControl m_Tuning;
    NodeModifierSet::ModifierList m_ApplicationModifiers;
};

TEST_F(MovingPropsTest, ABoatAxisStaysOnAtZeroAndTheWaterClipsOnlyWriteDepth)
{
    AddNode("Boat01");
    MakeTestMesh("Hull", {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {{{}, {0, 1, 2}}});
    ASSERT_TRUE(CloneMaterialDefaultGroup("BaseWhite", "HullMaterial"));
    Ogre::Entity* clip = Manager()->createEntity("Boat01_waterclip01", "Hull");
    clip->setMaterialName("HullMaterial");
    Manager()->getRootSceneNode()->attachObject(clip);
    {
        BoatRocking boats(m_ApplicationModifiers);
        BoatRocking::Setup setup;
        setup.clipTemplate = "BaseWhite";
        m_Tuning.SetParameter("Boat.NoiseRotation.Strength.y", 0.5f);
        boats.Create(Manager(), &m_Tuning, setup);
        ASSERT_EQ(1u, boats.GetRotations().size());
        EXPECT_EQ(2u, m_ApplicationModifiers.size());
        CNoiseRotation& rotation = *boats.GetRotations()[0];
        EXPECT_TRUE(rotation.m_EnabledY);
        EXPECT_FALSE(rotation.m_EnabledX);
        m_Tuning.SetParameter("Boat.NoiseRotation.Strength.y", 0.0f);
        EXPECT_TRUE(rotation.m_EnabledY) << "an axis once on stays on";
        EXPECT_EQ(0.0f, rotation.m_Strength.y);
        EXPECT_TRUE(rotation.m_Signed);

        EXPECT_EQ(51, clip->getRenderQueueGroup());
        const Ogre::Pass* pass = clip->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
        EXPECT_FALSE(pass->getColourWriteEnabled());
        EXPECT_EQ(Ogre::CULL_NONE, pass->getCullingMode());
    }
    EXPECT_TRUE(m_ApplicationModifiers.empty()) << "the boats took their modifiers with them";
}

TEST_F(MovingPropsTest, EveryNumberedBoatHasItsOwnSeedWithVantscroftsNames)
{
    for (const char* name : {"Boat01", "Boat02", "Boathouse"})
        AddNode(name);
    m_Tuning.SetParameter("Boat.NoiseTranslation.Seed.Boat02", 5.0f);
    BoatRocking boats(m_ApplicationModifiers);
    boats.Create(Manager(), &m_Tuning, BoatRocking::Setup::Vantscroft());
    ASSERT_EQ(2u, boats.GetTranslations().size());
    EXPECT_EQ(Ogre::Vector3(5.0f, 5.0f, 5.0f), boats.GetTranslations()[1]->m_StartPhase);
    EXPECT_EQ(Ogre::Vector3::ZERO, boats.GetTranslations()[0]->m_StartPhase);
    EXPECT_TRUE(m_Tuning.HasParameter("Boat.NoiseRotation.Seed.Boat01"));
}

TEST_F(MovingPropsTest, ARotorWithoutWanderTurnsItsDegreesASecondAboutLocalMinusZ)
{
    Ogre::SceneNode* rotor = AddNode("Rotor01");
    AddNode("Rotor02");
    AddNode("Rotor03");
    m_Tuning.SetParameter("RotationObjects.Rotor01_speed", 36.0f);
    RotorSet rotors;
    rotors.Create(Manager(), &m_Tuning);
    ASSERT_EQ(3u, rotors.GetRotors().size());
    Frames(1, [&] { rotors.Update(); });
    EXPECT_FLOAT_EQ(0.1f, rotors.GetTime()) << "one clock for the three rotors";
    Frames(24, [&] { rotors.Update(); });
    // A quarter turn: the local x axis points along -y.
    ExpectVectorNear(Ogre::Vector3(0.0f, -1.0f, 0.0f), rotor->getOrientation() * Ogre::Vector3::UNIT_X, 1e-4f);
    Frames(75, [&] { rotors.Update(); });
    ExpectVectorNear(Ogre::Vector3::UNIT_X, rotor->getOrientation() * Ogre::Vector3::UNIT_X, 1e-4f);
    ExpectVectorNear(Ogre::Vector3::UNIT_Y, rotor->getOrientation() * Ogre::Vector3::UNIT_Y, 1e-4f);
}

TEST_F(MovingPropsTest, RotorsAreTunedByTheirWholeNameOrByItUpToTheFirstUnderscore)
{
    AddNode("Rotor01_a");
    AddNode("Rotor01_b");
    m_Tuning.SetParameter("RotationObjects.Rotor01_speed", 90.0f);
    m_Tuning.SetParameter("RotationObjects.Rotor01_b_speed", 45.0f);
    const struct
    {
        RotorSet::Naming naming;
        float a;
        float b;
    } cases[] = {{RotorSet::Naming::UpToUnderscore, 90.0f, 90.0f}, {RotorSet::Naming::WholeName, 0.0f, 45.0f}};
    for (const auto& c : cases)
    {
        RotorSet rotors;
        rotors.Create(Manager(), &m_Tuning, c.naming);
        ASSERT_EQ(2u, rotors.GetRotors().size());
        EXPECT_FLOAT_EQ(c.a * 0.017453292f, rotors.GetRotors()[0].speed);
        EXPECT_FLOAT_EQ(c.b * 0.017453292f, rotors.GetRotors()[1].speed);
    }
}

TEST_F(MovingPropsTest, ANoiseObjectsAxesFollowTheirOwnValuesAfterTheSharedOne)
{
    AddNode("Sarai_fan01");
    m_Tuning.SetParameter("NoiseObjects.Sarai_fan.Strength", 0.5f);
    m_Tuning.SetParameter("NoiseObjects.Sarai_fan.Strength.y", 2.0f);
    m_Tuning.SetParameter("NoiseObjects.Sarai_fan.Frequency", 3.0f);
    m_Tuning.SetParameter("NoiseObjects.Sarai_fan.Frequency.z", 4.0f);
    NoiseObjects fans(m_ApplicationModifiers);
    LogCapture log;
    fans.Add(Manager(), &m_Tuning, "Sarai_fan01", "Sarai_fan");
    fans.Add(Manager(), &m_Tuning, "Sarai_fan09", "Sarai_fan");
    EXPECT_EQ((std::vector<std::string>{"Error: Failed to add noise object. \"Sarai_fan09\""}), log.Lines());
    ASSERT_EQ(1u, fans.GetRotations().size());
    const CNoiseRotation& fan = *fans.GetRotations()[0];
    EXPECT_TRUE(fan.m_EnabledX && fan.m_EnabledY && fan.m_EnabledZ);
    EXPECT_EQ(Ogre::Vector3(0.0f, 2.0f, 0.0f), fan.m_Strength);
    EXPECT_EQ(Ogre::Vector3(0.0f, 0.0f, 4.0f), fan.m_Frequency);
    EXPECT_EQ(1u, m_ApplicationModifiers.size());
}
