// The haunted walk's raven on its kit: where it sits when the camera
// changes, how long it stays away after a flight, its flapping and its
// flight curve, and that a seeded run repeats.
#include "WraithmoorWalk.h"

#include "WraithmoorKit.h"

#include <KitText.h>

#include <OgreCamera.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <map>
#include <set>

using WraithmoorRavenTest = WraithmoorTest;

namespace
{
WalkScene WithRavenValues(const std::string& lines)
{
    return std::move(WalkScene("WraithmoorWallpaper").Values({"Raven."}, lines));
}

Ogre::SceneNode* Perch(const Wraithmoor& scene, int n)
{
    return scene.sceneManager->getSceneNode(KitText::Numbered("Dummy_raven%02d", n));
}

// The perch the raven sits on, by its number; 0 when it is not on one.
int SeatOf(const Wraithmoor& scene, const CRaven& raven)
{
    for (int n = 1; n <= 4; ++n)
        if (raven.GetNode()->getPosition().positionEquals(Perch(scene, n)->_getDerivedPosition(), 0.01f))
            return n;
    return 0;
}

// The raven's node in a scene dump (null when absent).
nlohmann::json RavenNode(const nlohmann::json& node)
{
    if (node.value("name", "") == "Raven01")
        return node;
    for (const nlohmann::json& child : node.value("children", nlohmann::json::array()))
        if (nlohmann::json found = RavenNode(child); !found.is_null())
            return found;
    return nullptr;
}
}

TEST_F(WraithmoorRavenTest, ACameraOutsideItsListOrSeeingNoPerchHidesTheRaven)
{
    auto harness = LoadWraithmoor();
    ASSERT_TRUE(harness);
    Wraithmoor& scene = WraithmoorOf(*harness);
    CRaven& raven = *scene.GetRaven();
    ASSERT_TRUE(raven.HasEntity());
    EXPECT_EQ(scene.sceneManager->getCameras().size(), raven.m_cameras.size()) << "every camera of the scene";
    EXPECT_EQ(4u, raven.m_perches.size());

    Ogre::Camera* outside = scene.sceneManager->createCamera("NotTheRavens");
    raven.OnCameraChanged(outside);
    EXPECT_EQ(rsHidden, raven.GetState());
    EXPECT_FALSE(raven.GetNode()->getAttachedObject(0)->getVisible());

    Ogre::Camera* back = scene.sceneManager->getCamera(WraithmoorKit::kBackCamera);
    for (int change = 0; change < 20; ++change)
    {
        raven.OnCameraChanged(back);
        EXPECT_EQ(rsHidden, raven.GetState()) << change;
    }
}

TEST_F(WraithmoorRavenTest, ItSitsOnOneOfTheThreeNearestVisiblePerches)
{
    auto harness = LoadWraithmoor();
    ASSERT_TRUE(harness);
    Wraithmoor& scene = WraithmoorOf(*harness);
    CRaven& raven = *scene.GetRaven();
    raven.m_minWaitCameras = 0;
    raven.m_maxWaitCameras = 0;
    Ogre::Camera* walker = scene.sceneManager->getCamera(WraithmoorKit::kWalkerCamera);
    Ogre::Camera* outside = scene.sceneManager->createCamera("NotTheRavens");
    const std::vector<Ogre::SceneNode*> all = raven.m_perches;
    // All four are in the walker's view; the far roof's is the farthest.
    for (Ogre::SceneNode* perch : all)
        ASSERT_TRUE(walker->isVisible(perch->_getDerivedPosition())) << perch->getName();
    const struct
    {
        std::vector<int> perches;
        std::set<int> seats;
    } cases[] = {{{1}, {1}}, {{1, 3}, {1, 3}}, {{1, 2, 3, 4}, {1, 2, 3}}};
    for (const auto& entry : cases)
    {
        raven.m_perches.clear();
        for (int n : entry.perches)
            raven.m_perches.push_back(Perch(scene, n));
        std::set<int> seats;
        for (int change = 0; change < 60; ++change)
        {
            raven.OnCameraChanged(outside);
            raven.OnCameraChanged(walker);
            if (raven.GetState() == rsHidden)
                continue;
            EXPECT_TRUE(raven.GetNode()->getAttachedObject(0)->getVisible());
            seats.insert(SeatOf(scene, raven));
        }
        EXPECT_EQ(entry.seats, seats) << entry.perches.size() << " perches";
    }
}

TEST_F(WraithmoorRavenTest, AfterATakeOffItStaysAwayForTheDrawnNumberOfChanges)
{
    auto harness = LoadWraithmoor(WithRavenValues("Raven.NumCamerasWaitAfterFlightMax 3\n"
                                            "Raven.NumCamerasWaitAfterFlightMin 1\n"));
    ASSERT_TRUE(harness);
    Wraithmoor& scene = WraithmoorOf(*harness);
    CRaven& raven = *scene.GetRaven();
    Ogre::Camera* walker = scene.sceneManager->getCamera(WraithmoorKit::kWalkerCamera);
    std::set<int> absences;
    for (int change = 0; change < 200; ++change)
    {
        raven.OnCameraChanged(walker);
        if (raven.GetState() != rsFlying)
            continue;
        const int wait = raven.GetWaitCameras();
        ASSERT_GE(wait, 1);
        ASSERT_LE(wait, 3);
        for (int away = 0; away < wait; ++away)
        {
            raven.OnCameraChanged(walker);
            EXPECT_EQ(rsHidden, raven.GetState());
        }
        absences.insert(wait);
    }
    EXPECT_EQ((std::set<int>{1, 2, 3}), absences);
}

TEST_F(WraithmoorRavenTest, WaitBoundsThatDoNotLeaveARangeAreIgnored)
{
    const struct
    {
        const char* values;
        int max, min;
    } cases[] = {
        {"Raven.NumCamerasWaitAfterFlightMax 2\nRaven.NumCamerasWaitAfterFlightMin 2\n", 2, 0},
        {"Raven.NumCamerasWaitAfterFlightMax 0\nRaven.NumCamerasWaitAfterFlightMin 0\n", 1, 0},
        {"Raven.NumCamerasWaitAfterFlightMax -4\nRaven.NumCamerasWaitAfterFlightMin -1\n", 1, 0},
    };
    for (const auto& entry : cases)
    {
        auto harness = LoadWraithmoor(WithRavenValues(entry.values));
        ASSERT_TRUE(harness);
        const CRaven& raven = *WraithmoorOf(*harness).GetRaven();
        EXPECT_EQ(entry.max, raven.m_maxWaitCameras) << entry.values;
        EXPECT_EQ(entry.min, raven.m_minWaitCameras) << entry.values;
    }
}

TEST_F(WraithmoorRavenTest, TheFlightLeapsFirstThenClimbsAndTheFlappingSettlesToItsFloor)
{
    auto harness = LoadWraithmoor(WithRavenValues("Raven.MaxSpeed 600\nRaven.InitialSpeed 20\nRaven.UpSpeed 150\n"
                                            "Raven.UpAcceleration 80\nRaven.FrontAcceleration 120\n"
                                            "Raven.JumpHeight 40\nRaven.JumpDistance 60\n"
                                            "Raven.MaxWingWaveSpeed 0.5\nRaven.WingWaveSpeedAcceleration 0.5\n"
                                            "Raven.TakeOffDownSpeed -20\nRaven.NumWingWavesBeforeFlight 10\n"
                                            "Raven.Scale 1\n"));
    ASSERT_TRUE(harness);
    Wraithmoor& scene = WraithmoorOf(*harness);
    const CRaven& raven = *scene.GetRaven();
    EXPECT_FLOAT_EQ(1.0f, raven.m_maxWingWaveSpeed);
    const Ogre::Vector3 start = raven.GetNode()->getPosition();

    // The scene starts flying with a take-off asked for.
    harness->Frame();
    const std::vector<Ogre::Vector3>& points = raven.GetPath().GetControlPoints();
    ASSERT_EQ(21u, points.size());
    EXPECT_TRUE(points[0].positionEquals(start, 0.01f));
    // The kit seats it facing +x: the leap of 60 plus a quarter second at 60
    // forward, 40 up (the climb starts at -20 and gains 20 in that quarter).
    EXPECT_TRUE(points[1].positionEquals(start + Ogre::Vector3(75, 0, 40), 0.01f)) << points[1];
    EXPECT_FLOAT_EQ(1.5f, raven.GetWingWaveSpeed());
    ASSERT_EQ(3u, raven.GetQueue().size());
    EXPECT_TRUE(raven.GetQueue()[0].name == "Croak" || raven.GetQueue()[0].name == "Peck" ||
                raven.GetQueue()[0].name == "Spin");

    float previous = raven.GetWingWaveSpeed();
    for (int frame = 0; frame < 280; ++frame)
    {
        harness->Frame();
        EXPECT_LE(raven.GetWingWaveSpeed(), previous);
        EXPECT_GE(raven.GetWingWaveSpeed(), 1.0f);
        previous = raven.GetWingWaveSpeed();
    }
    EXPECT_FLOAT_EQ(1.0f, raven.GetWingWaveSpeed());
    EXPECT_TRUE(raven.GetQueue().empty());
    EXPECT_GT(raven.GetNode()->getPosition().z, start.z + 200.0f) << "climbed away";
    EXPECT_EQ(WraithmoorKit::kWalkerCamera, scene.GetCurrentCamera()->getName()) << "no camera change meanwhile";
}

TEST_F(WraithmoorRavenTest, FewerThanFiveWavesMakeFive)
{
    for (const char* waves : {"3", "-7"})
    {
        auto harness = LoadWraithmoor(WithRavenValues(std::string("Raven.NumWingWavesBeforeFlight ") + waves + "\n"));
        ASSERT_TRUE(harness);
        harness->Frame();
        EXPECT_EQ(11u, WraithmoorOf(*harness).GetRaven()->GetPath().GetControlPoints().size()) << waves;
    }
}

TEST_F(WraithmoorRavenTest, ASeededRunRepeatsAndAMissingRavenIsLogged)
{
    const auto run = [] {
        auto harness = LoadWraithmoor();
        EXPECT_TRUE(harness);
        Wraithmoor& scene = WraithmoorOf(*harness);
        Ogre::Camera* walker = scene.sceneManager->getCamera(WraithmoorKit::kWalkerCamera);
        for (int change = 0; change < 6; ++change)
        {
            scene.GetRaven()->OnCameraChanged(walker);
            harness->Frame(20);
        }
        return RavenNode(harness->Dump()["nodes"]).dump();
    };
    const std::string first = run();
    EXPECT_EQ(first, run());

    auto harness = LoadWraithmoor();
    ASSERT_TRUE(harness);
    const CRaven lost(WraithmoorOf(*harness).sceneManager, "Raven02");
    EXPECT_TRUE(harness->Log().Contains("Error: Raven is not initialized."));
    EXPECT_FALSE(lost.HasEntity());
}

TEST_F(WraithmoorRavenTest, OnEveryPerchTheWalkerSeesTheRaven)
{
    auto harness = LoadWraithmoor();
    ASSERT_TRUE(harness);
    Wraithmoor& scene = WraithmoorOf(*harness);
    CRaven& raven = *scene.GetRaven();
    raven.m_minWaitCameras = 0;
    raven.m_maxWaitCameras = 0;
    Ogre::Camera* walker = scene.sceneManager->getCamera(WraithmoorKit::kWalkerCamera);
    harness->Frame();
    ASSERT_EQ(walker, scene.GetCurrentCamera());
    Ogre::Camera* outside = scene.sceneManager->createCamera("NotTheRavens");
    const std::vector<Ogre::SceneNode*> all = raven.m_perches;
    for (Ogre::SceneNode* perch : all)
    {
        raven.m_perches = {perch};
        // Seated and idle: the scene's own frames leave it on its perch.
        do
        {
            raven.OnCameraChanged(outside);
            raven.OnCameraChanged(walker);
        } while (raven.GetState() != rsPerched);
        harness->Frame();
        const std::vector<uint8_t> seen = harness->Pixels();
        raven.GetNode()->setVisible(false, true);
        harness->Frame();
        const std::vector<uint8_t>& without = harness->Pixels();
        ASSERT_EQ(seen.size(), without.size());
        size_t changed = 0;
        for (size_t at = 0; at + 2 < seen.size(); at += 4)
            changed += std::abs(seen[at] - without[at]) + std::abs(seen[at + 1] - without[at + 1]) > 0 ? 1 : 0;
        // Not hidden in a crown or behind a wall: some tens of pixels of bird.
        EXPECT_GT(changed, 20u) << perch->getName();
    }
}

// Once the scene has faded in, the perched raven seen close is dark feathers
// with their sheen, a bird against the night rather than a black hole in it.
TEST_F(WraithmoorRavenTest, ThePerchedRavenReadsAsADarkBirdNotAHole)
{
    auto harness = LoadWraithmoor();
    ASSERT_TRUE(harness);
    Wraithmoor& scene = WraithmoorOf(*harness);
    CRaven& raven = *scene.GetRaven();
    raven.m_minWaitCameras = 0;
    raven.m_maxWaitCameras = 0;
    raven.m_perches = {Perch(scene, 1)};
    Ogre::Camera* walker = scene.sceneManager->getCamera(WraithmoorKit::kWalkerCamera);
    harness->Frame();
    Ogre::Camera* outside = scene.sceneManager->createCamera("NotTheRavens");
    do
    {
        raven.OnCameraChanged(outside);
        raven.OnCameraChanged(walker);
    } while (raven.GetState() != rsPerched);
    harness->Frame(40);
    ASSERT_EQ(rsPerched, raven.GetState());
    // Near the walker, where the night's fog does not veil it.
    raven.GetNode()->setPosition(walker->getDerivedPosition() + walker->getDerivedDirection() * 250.0f);
    harness->Frame();
    const std::vector<uint8_t> seen = harness->Pixels();
    // Only the square around the bird: the scene's glow changes elsewhere when it goes.
    const auto [x, y] = ScreenPixel(*harness, scene.GetCurrentCamera(), raven.GetNode()->_getDerivedPosition());
    raven.GetNode()->setVisible(false, true);
    harness->Frame();
    const std::vector<uint8_t>& without = harness->Pixels();
    ASSERT_EQ(seen.size(), without.size());
    constexpr unsigned kHalf = 40;
    size_t bird = 0;
    size_t brightness = 0;
    for (unsigned row = y - std::min(y, kHalf); row <= y + kHalf && row < harness->Height(); ++row)
        for (unsigned column = x - std::min(x, kHalf); column <= x + kHalf && column < harness->Width(); ++column)
        {
            const size_t at = 4 * (static_cast<size_t>(row) * harness->Width() + column);
            if (std::abs(seen[at] - without[at]) + std::abs(seen[at + 1] - without[at + 1]) +
                    std::abs(seen[at + 2] - without[at + 2]) < 12)
                continue;
            ++bird;
            brightness += (seen[at] + seen[at + 1] + seen[at + 2]) / 3;
        }
    ASSERT_GT(bird, 20u);
    EXPECT_GT(brightness / bird, 35u) << "the raven's mean grey over " << bird << " pixels";
}
