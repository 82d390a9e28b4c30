#include "InteractionTest.h"

#include <Common/CameraInteraction/ActionFactory.h>
#include <Common/CameraInteraction/MoveAndAnimateAction.h>
#include <Common/CameraInteraction/RotateToCameraAction.h>

#include <TuningControl.h>

#include <nlohmann/json.hpp>

#include <cmath>

using CameraInteractionSystem::MoveAndAnimateAction;
using CameraInteractionSystem::RotateToCameraAction;

namespace
{
bool IsFinite(const Ogre::Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}

class MoveAndTurnTest : public InteractionTest
{
protected:
    std::unique_ptr<MoveAndAnimateAction> MakeMover(const std::string& segments)
    {
        const nlohmann::json json = nlohmann::json::parse(R"({"path": ["Path01", "Path02", "Path03", "Path04"],
            "object": "Mover01", "dummy": "Dummy01", "mesh": "Mover_mesh", "segments": )" +
                                                          segments + "}");
        return std::make_unique<MoveAndAnimateAction>(json, Manager());
    }
    std::unique_ptr<RotateToCameraAction> MakeStatue(const std::string& keys = std::string())
    {
        const std::string json = R"({"object": "Statue01", "angle_speed": 1.5707964)" + keys + "}";
        return std::make_unique<RotateToCameraAction>(nlohmann::json::parse(json), Manager());
    }
    // The statue's forward, level.
    Ogre::Vector3 StatueForward() const { return Node("Statue01")->_getDerivedOrientation().yAxis(); }
    void PlaceCamera(int number, const Ogre::Vector3& at) const
    {
        Camera(number)->getParentSceneNode()->setPosition(at);
    }
    Ogre::Vector3 Path(int number) const { return Node("Path0" + std::to_string(number))->_getDerivedPosition(); }
};

TEST_F(MoveAndTurnTest, TheMoverFollowsThePathSegmentBySegmentAndBlendsAtTheHandOver)
{
    Start({});
    SceneObject("Dummy01")->SetVisible(false);
    const auto mover = MakeMover(R"([
        {"start": "Path01", "end": "Path02", "speed": 300, "animation_start": 0, "animation_end": 30, "blend_time": 0.2},
        {"end": "Path03", "speed": 300, "animation_start": 0, "animation_end": 15},
        {"animation_start": 0, "animation_end": 15, "anim_speed": 2},
        {"end": "Path04", "speed": 600, "animation_start": 0, "animation_end": 30}
    ])");
    ASSERT_EQ(mover->GetSegments().size(), 4u);
    EXPECT_TRUE(mover->Start(true));
    EXPECT_TRUE(EntityShown("Mover_mesh"));
    EXPECT_TRUE(Node("Dummy01")->getPosition().positionEquals(Path(1), 0.01f));
    EXPECT_TRUE(SceneObject("Mover01")->IsAnimationStarted(false));

    std::vector<size_t> segmentsSeen;
    bool blendedEarly = false;
    bool movedAlong = true;
    int frames = 0;
    for (bool running = true; running && frames < 300; ++frames)
    {
        Frame();
        running = mover->Update(true);
        const size_t segment = mover->GetCurrentSegment();
        if (segmentsSeen.empty() || segmentsSeen.back() != segment)
            segmentsSeen.push_back(segment);
        blendedEarly = blendedEarly || (segment == 0 && mover->GetSegments()[1].animationStarted);
        const Ogre::Vector3 at = Node("Dummy01")->getPosition();
        movedAlong = movedAlong && IsFinite(at) && at.x >= Path(1).x - 1 && at.x <= Path(4).x + 1;
    }
    EXPECT_EQ(segmentsSeen, (std::vector<size_t>{0, 1, 2, 3, 0})) << "a finished mover rests for its next start";
    EXPECT_TRUE(blendedEarly) << "the next animation starts a blend time before the hand-over";
    EXPECT_TRUE(movedAlong);
    // 224 + 200 units at 300, a quarter second in place, 224 at 600: about 2 s.
    EXPECT_NEAR(frames / 30.0f, 2.0f, 0.25f);
}

TEST_F(MoveAndTurnTest, AMoverFacesAlongThePathWithItsUpKeptUp)
{
    Start({});
    const auto mover = MakeMover(R"([{"start": "Path02", "end": "Path03", "speed": 30}])");
    EXPECT_TRUE(mover->Start(true));
    Frame(30);
    EXPECT_TRUE(mover->Update(true));
    const Ogre::Quaternion orientation = Node("Dummy01")->getOrientation();
    EXPECT_GT(orientation.yAxis().x, 0.9f) << "Path02 to Path03 runs along +X";
    EXPECT_GT(orientation.zAxis().z, 0.9f);
}

TEST_F(MoveAndTurnTest, SegmentsWithZeroSpeedsPutNothingButFiniteValuesOnTheNode)
{
    Start({});
    // In place with a still animation; then a move that does not advance.
    const char* cases[] = {
        R"([{"animation_start": 0, "animation_end": 30, "anim_speed": 0, "blend_time": 5}, {}])",
        R"([{"speed": 0, "blend_time": 5}, {"start": "Path01", "end": "Path02", "speed": 0, "blend_time": 5}, {}])",
    };
    for (const char* segments : cases)
    {
        SCOPED_TRACE(segments);
        SceneObject("Mover01")->StopAnimation();
        const auto mover = MakeMover(segments);
        EXPECT_TRUE(mover->Start(true));
        for (int i = 0; i < 40; ++i)
        {
            Frame();
            EXPECT_TRUE(mover->Update(true));
            ASSERT_TRUE(IsFinite(Node("Dummy01")->getPosition()));
            ASSERT_FALSE(std::isnan(Node("Dummy01")->getOrientation().w));
        }
    }
}

TEST_F(MoveAndTurnTest, TheStatueRefusesCamerasBeyondItsAngleLimitOrRange)
{
    Start({});
    PlaceCamera(9, {1010, -150, 50}); // nearly behind the statue
    const struct
    {
        const char* keys;
        int camera;
        bool starts;
    } cases[] = {
        {R"(, "angle_limit": 2.0)", 3, true},                                     // in front
        {R"(, "angle_limit": 2.0)", 5, true},                                     // beside
        {R"(, "angle_limit": 2.0)", 4, false},                                    // behind
        {R"(, "angle_limit": 3.14159)", 4, false},                                // exactly opposite
        {R"(, "angle_limit": 3.14159)", 9, true},  {"", 4, true}, {"", 6, false}, // beyond the range
        {R"(, "range": 2000)", 6, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.keys) + " camera " + std::to_string(c.camera));
        const auto statue = MakeStatue(c.keys);
        EXPECT_FALSE(statue->Start(true)) << "without a camera";
        statue->Reset(Camera(c.camera));
        EXPECT_FALSE(statue->Start(false));
        EXPECT_EQ(statue->Start(true), c.starts);
    }
}

TEST_F(MoveAndTurnTest, LeavingTheRangeHalfWayTurnsBackToRest)
{
    Start({});
    const auto statue = MakeStatue();
    statue->Reset(Camera(5)); // 90 degrees to the statue's right: a turn of one second
    EXPECT_TRUE(statue->Start(true));
    Frame(15);
    EXPECT_TRUE(statue->Update(true));
    EXPECT_NEAR(statue->GetProgress(), 0.5f, 0.05f);
    EXPECT_NEAR(StatueForward().angleBetween(Ogre::Vector3::UNIT_Y).valueDegrees(), 45.0f, 3.0f);
    EXPECT_GT(StatueForward().x, 0.5f) << "turning toward +X";

    PlaceCamera(5, {3000, 0, 50});
    float last = statue->GetProgress();
    int frames = 0;
    for (; frames < 120 && statue->Update(true); ++frames)
    {
        EXPECT_LE(statue->GetProgress(), last);
        last = statue->GetProgress();
        Frame();
    }
    EXPECT_NEAR(frames, 15, 1) << "45 degrees back at 90 degrees per second";
    EXPECT_FLOAT_EQ(statue->GetProgress(), 0.0f);
    statue->Reset(Camera(5));
    EXPECT_TRUE(StatueForward().positionEquals(Ogre::Vector3::UNIT_Y, 1e-4f));
}

TEST_F(MoveAndTurnTest, ATurnResumedFromPartWayBackKeepsTheAngleSpeed)
{
    Start({});
    const auto statue = MakeStatue();
    statue->Reset(Camera(5)); // 90 degrees at 90 degrees per second
    EXPECT_TRUE(statue->Start(true));
    Frame(15);
    EXPECT_TRUE(statue->Update(true));
    PlaceCamera(5, {3000, 0, 50});
    for (int i = 0; i < 9; ++i)
    {
        Frame();
        EXPECT_TRUE(statue->Update(true));
    }
    // One more frame on the way there, then eight back.
    EXPECT_NEAR(statue->GetProgress(), 0.267f, 0.02f) << "back from 48 to 24 degrees in 0.27 s";

    PlaceCamera(5, {1150, 0, 50});
    int frames = 0;
    for (; frames < 120 && statue->GetProgress() < 1.0f; ++frames)
    {
        Frame();
        EXPECT_TRUE(statue->Update(true));
    }
    EXPECT_NEAR(frames, 24, 1) << "the remaining 69 degrees at 90 degrees per second";
    EXPECT_GT(StatueForward().x, 0.999f);
}

TEST_F(MoveAndTurnTest, ACameraStraightAheadCompletesTheTurnAndTheTurnBackWithoutInfinities)
{
    Start({});
    const auto statue = MakeStatue();
    statue->Reset(Camera(3));
    EXPECT_TRUE(statue->Start(true));
    Frame();
    EXPECT_TRUE(statue->Update(true));
    EXPECT_FLOAT_EQ(statue->GetProgress(), 1.0f);
    PlaceCamera(3, {1000, 3000, 50});
    for (int i = 0; i < 3; ++i)
    {
        Frame();
        statue->Update(true);
        ASSERT_FALSE(std::isnan(Node("Statue01")->getOrientation().w));
    }
    EXPECT_FLOAT_EQ(statue->GetProgress(), 0.0f);
}

TEST_F(MoveAndTurnTest, TurningAwayOnCameraChangeLeavesTheStatueFacingAwayFromEachNewCamera)
{
    Start({});
    TuningControl tuning; // outlives the statue's links
    const auto statue = MakeStatue();
    tuning.SetParameter("Statue.TurnAwayOnCameraChange", 1.0f);
    statue->AddToTuning(&tuning, "Statue");
    for (int camera : {3, 5, 4, 9, 3})
    {
        SCOPED_TRACE(camera);
        statue->Reset(Camera(camera));
        Ogre::Vector3 toCamera = Camera(camera)->getDerivedPosition() - Node("Statue01")->_getDerivedPosition();
        toCamera.z = 0;
        EXPECT_LT(StatueForward().dotProduct(toCamera.normalisedCopy()), -0.999f);
    }
}
