// A shark of the kit in the running scene: its attacks on fish schools, its
// two jaws, its eyes with their material and its remora points.
#include "FinnavarScene.h"

#include "Finnavar/Units/EyeRotator.h"

#include "Marivelle/Boids/BoidArea.h"

#include <OgreBone.h>
#include <OgreEntity.h>
#include <OgreGpuProgram.h>
#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <cmath>
#include <map>

namespace
{
class SharkTest : public FinnavarSceneTest
{
protected:
    // The first shark at the origin of its level heading along −y, due to search now.
    Finnavar3D::Shark* ReadyShark()
    {
        Finnavar3D::Shark* shark = Sharks().front();
        shark->SetPosition({0.0f, 0.0f, -100.0f});
        shark->SetHeading({0.0f, -1.0f, 0.0f});
        shark->SetTimeToNextCatch(0.0f);
        return shark;
    }

    Marivelle3D::BoidArea* School(const Ogre::Vector3& goal)
    {
        m_Schools.push_back(std::make_unique<Marivelle3D::BoidArea>(m_Scene->sceneManager));
        m_Schools.back()->goal = goal;
        return m_Schools.back().get();
    }

    void TearDown() override
    {
        m_Schools.clear();
        FinnavarSceneTest::TearDown();
    }

    std::vector<std::unique_ptr<Marivelle3D::BoidArea>> m_Schools;
};
}

TEST_F(SharkTest, WithoutSchoolsNoSharkAttacks)
{
    Start("Marivelles.CatchFish.TimeToNextBoidCatchMax 0\nMarivelles.CatchFish.TimeToNextBoidCatchMin 0");
    m_Harness->Frame(30);
    for (Finnavar3D::Shark* shark : Sharks())
    {
        EXPECT_EQ(shark->GetCorrections().at("CatchBoidCorrection"), Ogre::Vector3::ZERO) << shark->GetName();
        EXPECT_EQ(shark->GetTargetSchool(), nullptr);
    }
}

TEST_F(SharkTest, OnlyASchoolCloserThanTheDistanceAndInsideTheConeIsAttacked)
{
    Start("Marivelles.CatchFish.CatchBoidConeAngle 90");
    Finnavar3D::Shark* shark = ReadyShark();
    const struct
    {
        const char* what;
        Ogre::Vector3 goal;
        bool attacked;
    } cases[] = {
        {"exactly at the distance", {0.0f, -100.0f, -100.0f}, false},
        {"just inside it", {0.0f, -99.5f, -100.0f}, true},
        {"exactly on the cone", {50.0f, 0.0f, -100.0f}, false},
        {"behind", {0.0f, 50.0f, -100.0f}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        shark->m_Schools = {School(c.goal)};
        shark->SetTimeToNextCatch(0.0f);
        const Ogre::Vector3 correction = shark->UpdateCatch(0.01f);
        EXPECT_EQ(shark->GetTargetSchool() != nullptr, c.attacked);
        EXPECT_EQ(correction != Ogre::Vector3::ZERO, c.attacked);
        if (c.attacked)
        {
            // Toward the school, by the step and the correction factor.
            EXPECT_NEAR(correction.y, -0.01f * 2.0f, 1e-6f);
            // Let the attack end: the shark waits again.
            shark->SetHeading({0.0f, -1.0f, 0.0f});
            while (shark->GetTargetSchool())
                shark->UpdateCatch(0.5f);
            EXPECT_GE(shark->GetTimeToNextCatch(), 15.0f);
        }
    }
}

TEST_F(SharkTest, TheFirstQualifyingSchoolWinsAndItsAttackOpensBothJaws)
{
    Start();
    Finnavar3D::Shark* shark = ReadyShark();
    Marivelle3D::BoidArea* far = School({0.0f, -150.0f, -100.0f});
    Marivelle3D::BoidArea* first = School({10.0f, -60.0f, -100.0f});
    Marivelle3D::BoidArea* second = School({0.0f, -40.0f, -100.0f});
    shark->m_Schools = {far, first, second};
    shark->UpdateCatch(0.01f);
    EXPECT_EQ(shark->GetTargetSchool(), first);
    EXPECT_GE(shark->GetCatchTimeLeft(), 1.99f);
    EXPECT_GE(shark->GetAttackJaw().GetTarget(), 18.0f);
    EXPECT_GE(shark->GetAttackJaw2().GetTarget(), 18.0f);

    // The jaws follow the larger of their own opening and the attack's.
    for (int step = 0; step < 40; ++step)
        shark->UpdateMouth(0.01f);
    const float lower = std::max(shark->GetJaw().Value, shark->GetAttackJaw().Value);
    const float upper = std::max(shark->GetUpperJaw().Value, shark->GetAttackJaw2().Value);
    EXPECT_GT(shark->GetAttackJaw().Value, shark->GetJaw().Value);
    const Ogre::Quaternion lowerExpected =
        shark->GetLowerJawRest() * Ogre::Quaternion(Ogre::Radian(lower * 0.017453292f), Ogre::Vector3::UNIT_X);
    const Ogre::Quaternion upperExpected =
        shark->GetUpperJawRest() * Ogre::Quaternion(Ogre::Radian(-upper * 0.017453292f), Ogre::Vector3::UNIT_X);
    EXPECT_TRUE(shark->GetLowerJawBone()->getOrientation().equals(lowerExpected, Ogre::Radian(1e-4f)));
    EXPECT_TRUE(shark->GetUpperJawBone()->getOrientation().equals(upperExpected, Ogre::Radian(1e-4f)));
}

// The open-sea rhythm of open and closed times moves both jaws: each opens
// to its own angle when the closed time runs out and closes with the other.
TEST_F(SharkTest, TheMouthsRhythmOpensAndClosesBothJaws)
{
    Start();
    Finnavar3D::Shark* shark = Sharks().front();
    shark->m_JawMinAngle = shark->m_JawMaxAngle = 9.0f;
    shark->m_UpperJawMinAngle = shark->m_UpperJawMaxAngle = 4.0f;
    shark->m_OpenMouthTimeMin = shark->m_OpenMouthTimeMax = 0.045f;
    shark->m_OpenMouthTimeLeft = 0.0f;
    shark->m_ClosedMouthTimeLeft = 0.015f;
    shark->UpdateMouth(0.01f);
    EXPECT_EQ(shark->GetJaw().GetTarget(), 0.0f);
    shark->UpdateMouth(0.01f);
    EXPECT_FLOAT_EQ(shark->GetJaw().GetTarget(), 9.0f);
    EXPECT_FLOAT_EQ(shark->GetUpperJaw().GetTarget(), 4.0f);
    EXPECT_FLOAT_EQ(shark->m_OpenMouthTimeLeft, 0.045f);
    for (int step = 0; step < 5; ++step)
        shark->UpdateMouth(0.01f);
    EXPECT_EQ(shark->GetJaw().GetTarget(), 0.0f);
    EXPECT_EQ(shark->GetUpperJaw().GetTarget(), 0.0f);
    EXPECT_GE(shark->m_ClosedMouthTimeLeft, shark->m_ClosedMouthTimeMin);
}

TEST_F(SharkTest, RemoraPointsOnTheEndsOfTheChainGetNoRecord)
{
    Start();
    Finnavar3D::Shark* shark = Sharks().front();
    Ogre::SceneManager* scene = m_Scene->sceneManager;
    const std::string name = shark->GetName();
    ASSERT_EQ(shark->GetRemoraPointBones().size(), 4u);
    EXPECT_EQ(shark->GetRemoraPointBones()[0].bone->getName(), name + "Bone_Body02");
    EXPECT_EQ(shark->GetRemoraPointBones()[0].previous->getName(), name + "Bone_Body01");
    EXPECT_EQ(shark->GetRemoraPointBones()[0].next->getName(), name + "Bone_Body03");

    // Moved onto the upper jaw (the chain's first bone) and the last body bone.
    const char* parents[] = {"Bone_Head02", "Bone_Body04"};
    for (size_t i = 0; i < shark->GetRemoraPoints().size(); ++i)
    {
        Ogre::SceneNode* point = shark->GetRemoraPoints()[i];
        point->getParentSceneNode()->removeChild(point);
        scene->getSceneNode(name + parents[i % 2])->addChild(point);
    }
    shark->InitRemoraPointBones(-1);
    EXPECT_TRUE(shark->GetRemoraPointBones().empty());
}

TEST_F(SharkTest, AnEyeTurnsOnItsFirstUpdateAndHoldsUntilItsIntervalEnds)
{
    Start();
    Ogre::SceneNode* eye = m_Scene->sceneManager->getRootSceneNode()->createChildSceneNode();
    Finnavar3D::EyeRotator rotator;
    rotator.limitX = 0.1f;
    rotator.limitY = 0.33f;
    rotator.from = 0.7f;
    rotator.to = 0.7f;
    rotator.Apply(eye);
    const Ogre::Quaternion first = eye->getOrientation();
    EXPECT_FALSE(first.equals(Ogre::Quaternion::IDENTITY, Ogre::Radian(1e-5f)));
    EXPECT_FLOAT_EQ(rotator.interval, 0.7f);
    m_Harness->Frame(10);
    rotator.Apply(eye);
    EXPECT_EQ(eye->getOrientation(), first) << "within the interval the eye holds";
    m_Harness->Frame(15);
    rotator.Apply(eye);
    EXPECT_NE(eye->getOrientation(), first);
}

TEST_F(SharkTest, EyesWearTheEyeTemplateWithTheSpeciesSkin)
{
    Start();
    for (Finnavar3D::Shark* shark : Sharks())
    {
        ASSERT_NE(shark->GetLeftEye(), nullptr) << shark->GetName();
        const Ogre::MaterialPtr eye = shark->GetLeftEye()->getSubEntity(0)->getMaterial();
        EXPECT_EQ(eye->getName(), "Shark 01eye_shader");
        // Both techniques stay; the first draws the dark, wet eye with the caustics.
        ASSERT_EQ(eye->getNumTechniques(), 2u);
        const Ogre::Pass* pass = eye->getTechnique(0)->getPass(0);
        EXPECT_EQ(pass->getFragmentProgramName(), "Finnavar/EyeFragment");
        EXPECT_GT(pass->getTextureUnitState("Projection")->getNumFrames(), 1u);
        const Ogre::Pass* skin = Ogre::MaterialManager::getSingleton()
                                     .getByName("Shark 01", Ogre::RGN_AUTODETECT)
                                     ->getTechnique(0)
                                     ->getPass(0);
        EXPECT_EQ(pass->getTextureUnitState("Diffuse")->getTextureName(),
                  skin->getTextureUnitState("Diffuse")->getTextureName());
    }
}

TEST_F(SharkTest, SharksAboveOneAnotherKeepSwimmingLevel)
{
    Start();
    // Stacked on their levels and aligned, the sharks' alignment feeds any climb of their headings.
    for (Finnavar3D::Shark* shark : Sharks())
    {
        shark->SetPosition({0.0f, 0.0f, shark->GetPosition().z});
        shark->SetHeading({1.0f, 0.0f, 0.0f});
    }
    std::map<Finnavar3D::Shark*, float> swum;
    for (int frame = 0; frame < 300; ++frame)
    {
        std::map<Finnavar3D::Shark*, Ogre::Vector3> before;
        for (Finnavar3D::Shark* shark : Sharks())
            before[shark] = shark->GetPosition();
        m_Harness->Frame();
        for (Finnavar3D::Shark* shark : Sharks())
        {
            ASSERT_LT(std::fabs(shark->GetHeading().z), 0.3f) << shark->GetName() << " frame " << frame;
            const Ogre::Vector3 nose =
                shark->GetRotationNode()->_getDerivedOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Y;
            ASSERT_LT(std::fabs(nose.z), 0.2f) << shark->GetName() << " frame " << frame;
            const Ogre::Vector3 step = shark->GetPosition() - before[shark];
            swum[shark] += Ogre::Vector2(step.x, step.y).length();
        }
    }
    // Ten seconds at no less than the species' slowest pace.
    for (Finnavar3D::Shark* shark : Sharks())
        EXPECT_GT(swum[shark], 10.0f * shark->m_SpeedPhases.minSpeed * 0.9f) << shark->GetName();
}

TEST_F(SharkTest, EachSharkKeepsItsOwnCourse)
{
    // Sampled every second for eight seconds: no two sharks swim side by
    // side in step (headings within ten degrees) the whole time.
    SceneHarnessOptions options;
    options.step = 0.1f;
    options.readPixels = false;
    Start("", options);
    const auto sharks = Sharks();
    ASSERT_EQ(sharks.size(), 3u);
    std::vector<std::vector<bool>> inStep(sharks.size(), std::vector<bool>(sharks.size(), true));
    for (int second = 0; second < 8; ++second)
    {
        m_Harness->Frame(10);
        for (size_t a = 0; a < sharks.size(); ++a)
        {
            for (size_t b = a + 1; b < sharks.size(); ++b)
            {
                const float cosine = sharks[a]->GetHeading().normalisedCopy().dotProduct(sharks[b]->GetHeading().normalisedCopy());
                inStep[a][b] = inStep[a][b] && cosine > std::cos(Ogre::Degree(10.0f).valueRadians());
            }
        }
    }
    for (size_t a = 0; a < sharks.size(); ++a)
    {
        for (size_t b = a + 1; b < sharks.size(); ++b)
            EXPECT_FALSE(inStep[a][b]) << "sharks " << a << " and " << b;
    }
}
