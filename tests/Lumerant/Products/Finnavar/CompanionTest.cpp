// The sharks' companions: the pilot fish that escort them (their number,
// sharks, pace and pull toward the shark, the wave down their bones) and the
// remoras dealt onto the sharks' points, dealt anew when a shark stays out of
// view and when the species is exchanged; and a camera close beside a shark.
#include "FinnavarScene.h"

#include "Finnavar/Fish/PilotFishSchool.h"
#include "Finnavar/Fish/RemoraSchool.h"

#include <ImageFiles.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>

#include <cstdlib>
#include <set>

using Finnavar3D::PilotFish;
using Finnavar3D::Remora;

namespace
{
class CompanionTest : public FinnavarSceneTest
{
protected:
    // Per shark in the manager's order, the points its remoras ride on, in the school's order.
    std::vector<std::vector<int>> RemoraPoints()
    {
        std::vector<std::vector<int>> points;
        for (Finnavar3D::Shark* shark : Sharks())
        {
            points.emplace_back();
            for (const auto& remora : m_Scene->GetRemoras().GetRemoras())
            {
                if (remora->GetShark() == shark)
                    points.back().push_back(remora->GetPointIndex());
            }
        }
        return points;
    }
};

// Holds the camera beside a shark, level with it and looking at its middle,
// whatever the camera control did in the frame.
class BesideTheShark : public Ogre::Camera::Listener
{
public:
    BesideTheShark(Ogre::Camera* camera, const Finnavar3D::Shark* shark) : m_Camera(camera), m_Shark(shark)
    {
        m_Camera->addListener(this);
    }
    ~BesideTheShark() override { m_Camera->removeListener(this); }

    void cameraPreRenderScene(Ogre::Camera* camera) override
    {
        const Ogre::AxisAlignedBox body = m_Shark->GetEntity()->getWorldBoundingBox(true);
        const Ogre::Vector3 middle = body.getCenter();
        const float length = body.getSize().length();
        Ogre::Vector3 side = m_Shark->GetHeading().crossProduct(Ogre::Vector3::UNIT_Z);
        side.normalise();
        Ogre::SceneNode* node = camera->getParentSceneNode();
        node->_setDerivedPosition(middle + side * (0.6f * length) + Ogre::Vector3::UNIT_Z * (0.25f * length));
        node->lookAt(middle, Ogre::Node::TS_WORLD);
        camera->setNearClipDistance(0.05f * length);
    }

private:
    Ogre::Camera* m_Camera;
    const Finnavar3D::Shark* m_Shark;
};
}

TEST_F(CompanionTest, PilotFishAreTheWholeNumberPerSharkTimesTheSharks)
{
    struct Case
    {
        const char* perShark;
        size_t fish;
    };
    for (const Case& c : {Case{"2.7", 6}, Case{"0.5", 0}})
    {
        SCOPED_TRACE(std::string("NumPerShark ") + c.perShark);
        Start(std::string("PilotFish.InitParameters.NumPerShark ") + c.perShark);
        ASSERT_EQ(Sharks().size(), 3u);
        const auto& fish = m_Scene->GetPilotFish().GetFish();
        ASSERT_EQ(fish.size(), c.fish);
        const auto all = Sharks();
        const std::set<Finnavar3D::Shark*> sharks(all.begin(), all.end());
        for (size_t i = 0; i < fish.size(); ++i)
        {
            EXPECT_EQ(fish[i]->GetEntity()->getName(), "Pilotfish01_" + std::to_string(i));
            EXPECT_EQ(fish[i]->GetNode()->getName(), "Pilotfish01Dummy01_" + std::to_string(i));
            EXPECT_EQ(sharks.count(fish[i]->GetShark()), 1u);
        }
        m_Harness->Frame(5);
        m_Harness.reset();
    }
}

TEST_F(CompanionTest, PilotFishChangeSharksOnlyWhenTheDrawBeatsTheProbability)
{
    // Every shark qualifies at once and often: only the probability decides.
    const std::string anyShark = "PilotFish.SharkChange.Distance 100000\nPilotFish.SharkChange.Angle 181\n"
                                 "PilotFish.SharkChange.MinTime 0\nPilotFish.SharkChange.MaxTime 0.1\n"
                                 "PilotFish.InitParameters.NumPerShark 3\n";
    for (const auto& [probability, changes] : {std::pair{"1", false}, std::pair{"0", true}})
    {
        SCOPED_TRACE(std::string("Probability ") + probability);
        // The first change waits five to ten seconds from the deal.
        SceneHarnessOptions options;
        options.step = 0.1f;
        Start(anyShark + "PilotFish.SharkChange.Probability " + probability, options);
        const auto& fish = m_Scene->GetPilotFish().GetFish();
        std::vector<Finnavar3D::Shark*> first;
        for (const auto& one : fish)
            first.push_back(one->GetShark());
        bool changed = false;
        for (int frame = 0; frame < 120 && !changed; ++frame)
        {
            m_Harness->Frame();
            for (size_t i = 0; i < fish.size(); ++i)
                changed = changed || fish[i]->GetShark() != first[i];
        }
        EXPECT_EQ(changed, changes);
        m_Harness.reset();
    }
}

TEST_F(CompanionTest, APilotFishPacesItselfByItsPlaceBesideTheShark)
{
    Start("PilotFish.InitParameters.NumPerShark 1");
    const auto& fish = m_Scene->GetPilotFish().GetFish();
    ASSERT_FALSE(fish.empty());
    PilotFish& one = *fish.front();
    const Finnavar3D::Shark& shark = *one.GetShark();
    const struct
    {
        float ahead;
        float factor;
    } cases[] = {{0.0f, 1.0f}, {1e5f, 0.5f}, {-1e5f, 2.0f}, {100.0f, 0.8f}};
    for (const auto& c : cases)
    {
        one.position = shark.GetPosition() + shark.GetHeading() * c.ahead;
        EXPECT_NEAR(one.TargetSpeedFor(shark), shark.GetSpeed() * c.factor, 1e-3f * shark.GetSpeed()) << c.ahead;
    }

    // Far from every body point it turns toward the shark.
    m_Harness->Frame();
    const Ogre::Vector3 toShark = (shark.GetPosition() - Ogre::Vector3(0.0f, 0.0f, 5000.0f)).normalisedCopy();
    one.position = Ogre::Vector3(0.0f, 0.0f, 5000.0f);
    one.heading = -toShark;
    const float before = one.heading.dotProduct(toShark);
    m_Harness->Frame();
    EXPECT_GT(one.heading.dotProduct(toShark), before);
}

TEST_F(CompanionTest, TheBodyWaveSpansTheBonesFromTheHead)
{
    Start("PilotFish.InitParameters.NumPerShark 1");
    const auto& bones = m_Scene->GetPilotFish().GetFish().front()->GetBodyWave().GetBones();
    ASSERT_EQ(bones.size(), 4u);
    // Bones 1.2 apart; the last: b + b / n − 1 from the one before it.
    const float distances[] = {1.2f, 2.4f, 3.6f, 3.6f + 3.6f / 4.0f - 1.0f};
    for (size_t i = 0; i < bones.size(); ++i)
        EXPECT_NEAR(bones[i].distance, distances[i], 1e-4f) << i;

    // Swimming, the wave turns the bones.
    m_Harness->Frame(10);
    bool turned = false;
    for (const auto& bone : bones)
        turned = turned || std::fabs(bone.angle) > 1e-4f;
    EXPECT_TRUE(turned);
}

TEST_F(CompanionTest, WithoutSharksPilotFishFollowNone)
{
    Start("", {}, {{"EnablePilotFish", "False"}});
    Finnavar3D::FinnavarManager empty;
    Finnavar3D::PilotFishSchool school;
    school.Create(m_Scene->sceneManager, "Pilotfish01", 2, &empty);
    ASSERT_EQ(school.GetFish().size(), 2u);
    for (const auto& fish : school.GetFish())
        EXPECT_EQ(fish->GetShark(), nullptr);
    school.Update(0.1f);
}

TEST_F(CompanionTest, RemorasAreDealtInTheShuffledOrderOfThePointsUntilNoneIsFree)
{
    struct Case
    {
        const char* values;
        std::vector<std::vector<int>> points;
    };
    const Case cases[] = {
        // Four points each: 2, 0, 3, 1 for the first shark, the rest for the second.
        {"SharkFish.Finnavarucker01.Num.min 4\nSharkFish.Finnavarucker01.Num.max 4", {{2, 0, 3, 1}, {2, 0}, {}}},
        {"SharkFish.Finnavarucker01.Num.min 3\nSharkFish.Finnavarucker01.Num.max 3", {{2, 0, 3}, {2, 0, 3}, {}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.values);
        Start(c.values);
        ASSERT_EQ(m_Scene->GetRemoras().GetRemoras().size(), 6u);
        EXPECT_EQ(RemoraPoints(), c.points);
        for (const auto& remora : m_Scene->GetRemoras().GetRemoras())
            EXPECT_EQ(remora->GetEntity()->isVisible(), remora->GetShark() != nullptr);
        m_Harness.reset();
    }
}

TEST_F(CompanionTest, TheDefaultsGiveEachSharkNoneOrOneRemora)
{
    Start("SharkFish.Finnavarucker01.Num.max 1");
    Finnavar3D::RemoraSchool& school = m_Scene->GetRemoras();
    std::set<size_t> counts;
    for (int deal = 0; deal < 20; ++deal)
    {
        school.DetachAll();
        school.AttachToAll();
        for (const auto& points : RemoraPoints())
            counts.insert(points.size());
    }
    EXPECT_EQ(counts, (std::set<size_t>{0, 1}));
}

TEST_F(CompanionTest, RemorasFollowTheirPointsAndAreDealtToTheNewSpecies)
{
    Start("SharkFish.Finnavarucker01.Num.min 1\nSharkFish.Finnavarucker01.Num.max 2\n"
          "SharkFish.Finnavarucker01.Noise.strX 0\nSharkFish.Finnavarucker01.Noise.strY 0\n"
          "SharkFish.Finnavarucker01.Noise.strZ 0");
    m_Harness->Frame(3);
    for (const auto& remora : m_Scene->GetRemoras().GetRemoras())
    {
        if (!remora->GetShark())
            continue;
        // On its point of the shark's body (the point's node keeps the rest
        // pose, the remora rides the bent bone), in the frame the shark swam.
        const Ogre::SceneNode* point = remora->GetShark()->GetRemoraPoints()[static_cast<size_t>(remora->GetPointIndex())];
        EXPECT_LT(remora->GetNode()->_getDerivedPosition().distance(point->_getDerivedPosition()), 0.5f);
    }

    // A species with one more shark: all remoras go to the new sharks, one clock each.
    m_Scene->tuning.SetParameter("Marivelles.Parameters.CloneParameters.Level01.NumMarivelle", 2.0f);
    m_Scene->ReloadSceneSet("Finnavar");
    m_Harness->Frame();
    const auto sharks = Sharks();
    ASSERT_EQ(sharks.size(), 4u);
    const std::set<Finnavar3D::Shark*> current(sharks.begin(), sharks.end());
    size_t attached = 0;
    for (const auto& remora : m_Scene->GetRemoras().GetRemoras())
    {
        if (remora->GetShark())
        {
            ++attached;
            EXPECT_EQ(current.count(remora->GetShark()), 1u);
        }
    }
    EXPECT_GE(attached, 4u);
    EXPECT_EQ(m_Scene->GetRemoras().GetOutOfViewTimers().size(), 4u);
    for (const auto& fish : m_Scene->GetPilotFish().GetFish())
        EXPECT_EQ(current.count(fish->GetShark()), 1u);
    m_Harness->Frame(3);
}

TEST_F(CompanionTest, TheCompanionsSwimWithTheNewSpeciesBeforeTheCoverLifts)
{
    Start("SharkFish.Finnavarucker01.Num.min 1\nSharkFish.Finnavarucker01.Num.max 2\n"
          "SharkFish.Finnavarucker01.Noise.strX 0\nSharkFish.Finnavarucker01.Noise.strY 0\n"
          "SharkFish.Finnavarucker01.Noise.strZ 0");
    m_Harness->Frame(2);

    // No frame after the exchange: what the cover reveals is the warm-up's
    // (the points' places brought up to date as a drawing would).
    m_Scene->ReloadSceneSet("Finnavar");
    m_Scene->sceneManager->getRootSceneNode()->_update(true, false);
    size_t attached = 0;
    for (const auto& remora : m_Scene->GetRemoras().GetRemoras())
    {
        if (!remora->GetShark())
            continue;
        ++attached;
        const Ogre::SceneNode* point = remora->GetShark()->GetRemoraPoints()[static_cast<size_t>(remora->GetPointIndex())];
        EXPECT_LT(remora->GetNode()->_getDerivedPosition().distance(point->_getDerivedPosition()), 0.5f);
    }
    EXPECT_GT(attached, 0u);
    const auto& fish = m_Scene->GetPilotFish().GetFish();
    ASSERT_FALSE(fish.empty());
    // Beside their sharks (a pilot fish trails its shark by up to about 110,
    // depending on the seeded draws), not where the sharks were before the
    // warm-up's six seconds (over 180 away).
    for (size_t i = 0; i < fish.size(); ++i)
    {
        const Ogre::Vector3 shark = fish[i]->GetShark()->GetNode()->_getDerivedPosition();
        EXPECT_LT(fish[i]->GetNode()->_getDerivedPosition().distance(shark), 150.0f) << "pilot fish " << i;
    }
}

TEST_F(CompanionTest, ASharkOutOfViewLongerThanTheDelayGetsNewRemoras)
{
    SceneHarnessOptions options;
    options.step = 0.1f;
    options.readPixels = false;
    Start("SharkFish.Finnavarucker01.Num.min 1\nSharkFish.Finnavarucker01.Num.max 1", options);
    Finnavar3D::RemoraSchool& school = m_Scene->GetRemoras();
    // In view the sharks keep their remoras.
    m_Scene->camera->setFarClipDistance(100000.0f);
    m_Scene->camera->setFOVy(Ogre::Degree(179.0f));
    const auto first = RemoraPoints();
    m_Harness->Frame(80);
    for (float timer : school.GetOutOfViewTimers())
        EXPECT_EQ(timer, 0.0f);
    EXPECT_EQ(RemoraPoints(), first);

    // A view that reaches nothing: after five seconds every shark is dealt
    // anew, once. A frame of 0.1 s runs as several unit steps, and all of
    // it counts toward the time out of view (only the last step once took
    // about 25 s to reach the delay).
    m_Scene->camera->setFOVy(Ogre::Degree(45.0f));
    m_Scene->camera->setFarClipDistance(1.01f);
    int frames = 0;
    bool dealt = false;
    while (!dealt && frames < 2000)
    {
        m_Harness->Frame();
        ++frames;
        for (float timer : school.GetOutOfViewTimers())
            dealt = dealt || timer < 0.0f;
    }
    EXPECT_GE(frames, 50);
    EXPECT_LE(frames, 52);
    EXPECT_EQ(school.GetOutOfViewTimers(), std::vector<float>(3, -1.0f));
    for (const auto& points : RemoraPoints())
        EXPECT_EQ(points.size(), 1u);
    m_Harness->Frame(100);
    EXPECT_EQ(school.GetOutOfViewTimers(), std::vector<float>(3, -1.0f));
}

// FINNAVAR_SHOT_DIR keeps the picture as a PNG.
TEST_F(CompanionTest, ACameraBesideASharkSeesItsRemorasAndPilotFish)
{
    SceneHarnessOptions options;
    options.width = 960;
    options.height = 540;
    Start("SharkFish.Finnavarucker01.Num.min 2\nSharkFish.Finnavarucker01.Num.max 2\n"
          "PilotFish.InitParameters.NumPerShark 3",
          options);
    // Shown from the start (clones of the hidden model once stayed hidden).
    for (const auto& fish : m_Scene->GetPilotFish().GetFish())
        EXPECT_TRUE(fish->GetEntity()->isVisible()) << fish->GetEntity()->getName();
    // The pilot fish gather at their sharks.
    m_Harness->Frame(150);
    // The shark with the pilot fish nearest to it.
    Finnavar3D::Shark* shark = nullptr;
    float nearest = 1e9f;
    for (const auto& fish : m_Scene->GetPilotFish().GetFish())
    {
        const float distance =
            fish->GetNode()->_getDerivedPosition().distance(fish->GetShark()->GetNode()->_getDerivedPosition());
        if (distance < nearest)
        {
            nearest = distance;
            shark = fish->GetShark();
        }
    }
    ASSERT_NE(shark, nullptr);
    const BesideTheShark close(m_Scene->camera, shark);
    m_Harness->Frame(2);

    int remoras = 0;
    for (const auto& remora : m_Scene->GetRemoras().GetRemoras())
    {
        if (remora->GetShark() != shark)
            continue;
        ++remoras;
        EXPECT_TRUE(remora->GetEntity()->isVisible());
        EXPECT_TRUE(m_Scene->camera->isVisible(remora->GetEntity()->getWorldBoundingBox(true)));
    }
    EXPECT_EQ(remoras, 2);
    int pilots = 0;
    for (const auto& fish : m_Scene->GetPilotFish().GetFish())
        pilots += fish->GetEntity()->isVisible() &&
                          m_Scene->camera->isVisible(fish->GetEntity()->getWorldBoundingBox(true))
                      ? 1
                      : 0;
    EXPECT_GT(pilots, 0);

    if (const char* folder = std::getenv("FINNAVAR_SHOT_DIR"))
    {
        RgbaImage image{static_cast<int>(m_Harness->Width()), static_cast<int>(m_Harness->Height()),
                        m_Harness->Pixels()};
        EXPECT_TRUE(WritePng(std::string(folder) + "/SharkCompanions.png", image));
    }
}
