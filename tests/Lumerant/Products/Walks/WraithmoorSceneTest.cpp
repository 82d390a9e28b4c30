// The haunted walk on its kit under the harness: its set-up order and
// options, the camera change, the witches' scripts and heads, the rising
// skeletons, and the spiders big and small.
#include "WalkScene.h"

#include "WraithmoorKit.h"

#include "Walks/Wraithmoor/Wraithmoor.h"

#include <NodeObject.h>
#include <ObjectManager.h>
#include <UnitController.h>
#include <UnitManager.h>

#include <OgreBone.h>
#include <OgreCamera.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace
{
Wraithmoor& WraithmoorSceneOf(const SceneHarness& harness)
{
    return *static_cast<Wraithmoor*>(harness.App());
}

// The scene, noting its set-up steps and every camera change it reports.
class RecordingWraithmoor : public Wraithmoor
{
public:
    std::vector<std::string> steps;
    int cameraChanges = 0;

protected:
    void InitUnits() override { Note("Units", [this] { Wraithmoor::InitUnits(); }); }
    void InitLeafFalls() override { Note("LeafFalls", [this] { Wraithmoor::InitLeafFalls(); }); }
    void InitGlow() override { Note("Glow", [this] { Wraithmoor::InitGlow(); }); }
    void InitFireflies() override { Note("Fireflies", [this] { Wraithmoor::InitFireflies(); }); }
    void InitLiquid() override { Note("Liquid", [this] { Wraithmoor::InitLiquid(); }); }
    void InitSteam() override { Note("Steam", [this] { Wraithmoor::InitSteam(); }); }
    void InitRaven() override { Note("Raven", [this] { Wraithmoor::InitRaven(); }); }
    void InitFlames() override { Note("Flames", [this] { Wraithmoor::InitFlames(); }); }
    void InitWitches() override { Note("Witches", [this] { Wraithmoor::InitWitches(); }); }
    void InitSpiders() override { Note("Spiders", [this] { Wraithmoor::InitSpiders(); }); }
    void InitWindowsGlow() override { Note("WindowsGlow", [this] { Wraithmoor::InitWindowsGlow(); }); }
    void InitSkeletonAnimations() override { Note("Skeletons", [this] { Wraithmoor::InitSkeletonAnimations(); }); }
    void InitPhysics() override { Note("Physics", [this] { Wraithmoor::InitPhysics(); }); }
    void OnCameraChanged(Ogre::Camera*) override { ++cameraChanges; }

private:
    template <typename Step>
    void Note(const char* name, Step step)
    {
        steps.push_back(name);
        step();
    }
};

std::unique_ptr<SceneHarness> WraithmoorLoadWalk(WalkScene walk, Wraithmoor* scene = new Wraithmoor())
{
    return walk.Load(scene);
}

class WraithmoorSceneTest : public ::testing::Test
{
protected:
    void SetUp() override { Wraithmoor::ForgetRememberedCamera(); }
    void TearDown() override { Wraithmoor::ForgetRememberedCamera(); }
};

uint32_t Ms(const NodeObject* object, uint32_t frame)
{
    return static_cast<uint32_t>(frame * object->GetFrameDuration() * 1000.0);
}

// The distance the scene measures from a skeleton to the camera.
float SkeletonDistance(const SceneHarness& harness, const NodeObject* skeleton)
{
    return skeleton->GetPosition().distance(WraithmoorSceneOf(harness).GetCurrentCamera()->getDerivedPosition());
}

// How often the skeleton climbs out of its grave over some frames: it lies
// 240 units deep through its idle frames and stands near the ground once risen.
int Rises(SceneHarness& harness, const Ogre::Node* skeleton, int frames)
{
    int rises = 0;
    bool out = false;
    for (int frame = 0; frame < frames; ++frame)
    {
        harness.Frame();
        const bool nowOut = skeleton->getPosition().z > -100.0f;
        rises += nowOut && !out ? 1 : 0;
        out = nowOut;
    }
    return rises;
}

// How many bone-white pixels show in a square of the screen around a world point.
int BoneWhiteAround(const SceneHarness& harness, const Ogre::Vector3& world, unsigned half)
{
    const auto [x, y] = ScreenPixel(harness, WraithmoorSceneOf(harness).GetCurrentCamera(), world);
    int white = 0;
    for (unsigned row = y - std::min(y, half); row <= y + half && row < harness.Height(); ++row)
        for (unsigned column = x - std::min(x, half); column <= x + half && column < harness.Width(); ++column)
        {
            const uint32_t rgb = harness.PixelAt(column, row);
            white += (rgb >> 16 & 0xFF) > 170 && (rgb >> 8 & 0xFF) > 170 && (rgb & 0xFF) > 150 ? 1 : 0;
        }
    return white;
}
}

TEST_F(WraithmoorSceneTest, SetUpRunsItsStepsInOrderAndTheFirstFrameReportsNoCameraChange)
{
    auto* scene = new RecordingWraithmoor();
    auto harness = WraithmoorLoadWalk(WalkScene("WraithmoorWallpaper"), scene);
    ASSERT_TRUE(harness);
    EXPECT_EQ((std::vector<std::string>{"Units", "LeafFalls", "Glow", "Fireflies", "Liquid", "Steam", "Raven", "Flames",
                                        "Witches", "Spiders", "WindowsGlow", "Skeletons", "Physics"}),
              scene->steps);
    harness->Frame(3);
    EXPECT_EQ(0, scene->cameraChanges);
    EXPECT_TRUE(harness->Log().LinesStartingWith("Exception").empty());

    // The camera is remembered for the process: the next scene's first frame compares against it.
    harness.reset();
    auto* second = new RecordingWraithmoor();
    auto next = WraithmoorLoadWalk(WalkScene("WraithmoorWallpaper"), second);
    ASSERT_TRUE(next);
    next->Frame();
    EXPECT_EQ(1, second->cameraChanges);
}

TEST_F(WraithmoorSceneTest, TheUnitsComeFromTheWalksOwnPackAndNoUnitsPackIsRead)
{
    // A units' pack beside the walk's (the stream walk's birds) is not the walk's.
    const std::string folder = TestPaths::MakeTempDir("wraithmoor-units");
    std::filesystem::copy_file(SceneKits::FolderOf("PrimrellWallpaper") + "/units.SSS", folder + "/units.SSS");
    WalkScene walk("WraithmoorWallpaper");
    walk.options.folders.push_back(folder);
    auto harness = WraithmoorLoadWalk(walk);
    ASSERT_TRUE(harness);
    Ogre::SceneManager* manager = harness->App()->sceneManager;
    EXPECT_FALSE(manager->hasEntity("Snegir01"));
    const UnitController* units = WraithmoorSceneOf(*harness).GetUnitController();
    ASSERT_NE(nullptr, units);
    ASSERT_TRUE(units->IsInitialized());
    EXPECT_EQ(1u, units->GetUnitManager()->GetUnits().size()) << "the roe of the walk's own pack";
    harness->Frame(2);
}

TEST_F(WraithmoorSceneTest, OnlyTheExactWordFalseSwitchesTheUnitsOff)
{
    for (const char* value : {"false", "False"})
    {
        SCOPED_TRACE(value);
        const bool on = std::string(value) != "False";
        WalkScene walk("WraithmoorWallpaper");
        walk.Option("EnableUnits", value);
        auto harness = WraithmoorLoadWalk(walk);
        ASSERT_TRUE(harness);
        harness->Frame(2);
        EXPECT_EQ(on, WraithmoorSceneOf(*harness).AreUnitsEnabled());
        EXPECT_EQ(on, WraithmoorSceneOf(*harness).GetUnitController() != nullptr);
    }
}

TEST_F(WraithmoorSceneTest, WitchesPlayTheirScriptsAndDrawWithTheirTemplates)
{
    auto harness = WraithmoorLoadWalk(WalkScene("WraithmoorWallpaper"));
    ASSERT_TRUE(harness);
    harness->Frame(2);
    Wraithmoor& scene = WraithmoorSceneOf(*harness);
    Ogre::SceneManager* manager = harness->App()->sceneManager;
    ASSERT_EQ(3u, scene.GetWitchAnimations().size());
    for (const CObjectAnimation& animation : scene.GetWitchAnimations())
    {
        EXPECT_EQ(3u, animation.m_Commands.size()) << animation.m_Object->GetName();
        EXPECT_TRUE(animation.m_Active);
    }
    for (const char* figure : {"Unit_witch01", "Unit_imp01", "Unit_skeleton03", "Spider02"})
    {
        const Ogre::MaterialPtr material = manager->getEntity(figure)->getSubEntity(0)->getMaterial();
        ASSERT_TRUE(material->getTechnique(0)->getPass(0)->hasVertexProgram()) << figure;
        EXPECT_EQ("UnitTemplates/SkinVertexProgram", material->getTechnique(0)->getPass(0)->getVertexProgramName())
            << figure;
    }
    Ogre::Entity* web = manager->getEntity("Web01_Elements01");
    EXPECT_EQ(54, web->getRenderQueueGroup());
    EXPECT_EQ(Ogre::SBF_ONE, web->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->getDestBlendFactor());
}

TEST_F(WraithmoorSceneTest, HeadsTurnToANearCameraAndTheirBonesFollow)
{
    WalkScene walk("WraithmoorWallpaper");
    walk.Values({"WitchHeads", "SkeletonHeads"},
                "WitchHeads.CameraDistance 100000\nWitchHeads.ViewAngle 180\nWitchHeads.WaitTimeMin 0\n"
                "WitchHeads.WaitTimeMax 0.1\nSkeletonHeads.CameraDistance 100000\n");
    auto harness = WraithmoorLoadWalk(walk);
    ASSERT_TRUE(harness);
    Wraithmoor& scene = WraithmoorSceneOf(*harness);
    ASSERT_EQ(4u, scene.GetHeadModifiers().size()) << "three witches' heads and a skeleton's";
    harness->Frame(30);
    const THeadModifier& witch = scene.GetHeadModifiers().front();
    EXPECT_EQ("Unit_witch01_Bip01 Head", witch.head->getName());
    ASSERT_TRUE(witch.bone);
    EXPECT_GT(witch.modifier->GetTurnAmount(), 0.0f);
    EXPECT_TRUE(witch.bone->getOrientation().equals(witch.head->getOrientation(), Ogre::Radian(1e-4f)));
}

TEST_F(WraithmoorSceneTest, ASkeletonRisesOncePerApproach)
{
    auto harness = WraithmoorLoadWalk(WalkScene("WraithmoorWallpaper"));
    ASSERT_TRUE(harness);
    Wraithmoor& scene = WraithmoorSceneOf(*harness);
    ASSERT_EQ(3u, scene.GetSkeletons().size());
    const NodeObject* skeleton = scene.GetSkeletons()[0].skeleton;
    const Ogre::Node* node = harness->App()->sceneManager->getSceneNode("Unit_skeleton01_Bip01");
    TuningControl& tuning = harness->App()->tuning;
    const std::string trigger = "Skeletons.Unit_skeleton01.TrigDistance";

    tuning.SetParameter(trigger, 1.0f);
    EXPECT_EQ(0, Rises(*harness, node, 100));
    const float distance = SkeletonDistance(*harness, skeleton);
    // Exactly at the distance: idle.
    tuning.SetParameter(trigger, distance);
    EXPECT_EQ(0, Rises(*harness, node, 200));
    // Just inside: one rise (frames 80 to 160), then the idle loop again.
    tuning.SetParameter(trigger, distance + 1.0f);
    EXPECT_EQ(1, Rises(*harness, node, 400));
    EXPECT_LT(node->getPosition().z, -200.0f) << "back in its grave";
    // Out, then back in: it rises again.
    tuning.SetParameter(trigger, 1.0f);
    EXPECT_EQ(0, Rises(*harness, node, 150));
    tuning.SetParameter(trigger, distance + 1.0f);
    EXPECT_EQ(1, Rises(*harness, node, 200));
}

TEST_F(WraithmoorSceneTest, ASkeletonsBodyDrawsWhereItsBonesAre)
{
    WalkScene walk("WraithmoorWallpaper");
    walk.Values({"Skeletons."}, "Skeletons.Unit_skeleton01.TrigDistance 1\n"
                                "Skeletons.Unit_skeleton02.TrigDistance 1\n"
                                "Skeletons.Unit_skeleton03.TrigDistance 1\n");
    auto harness = WraithmoorLoadWalk(walk);
    ASSERT_TRUE(harness);
    const Ogre::SceneNode* root = harness->App()->sceneManager->getSceneNode("Unit_skeleton01_Bip01");
    // Its chest when it stands on its grave.
    const WraithmoorKit::Vec& grave = WraithmoorKit::kGraves[0];
    const Ogre::Vector3 chest(grave[0], grave[1], grave[2] + 110.0f);
    // Past the camera's fade-in, lying in the grave.
    harness->Frame(90);
    ASSERT_LT(root->getPosition().z, -200.0f);
    EXPECT_EQ(0, BoneWhiteAround(*harness, chest, 6)) << "no bones above the grave while it lies in it";
    harness->App()->tuning.SetParameter("Skeletons.Unit_skeleton01.TrigDistance", 100000.0f);
    for (int frame = 0; frame < 400 && root->getPosition().z < -30.0f; ++frame)
        harness->Frame();
    harness->Frame();
    EXPECT_GT(BoneWhiteAround(*harness, chest, 6), 4) << "risen, it stands on its grave";
}

TEST_F(WraithmoorSceneTest, TheThirdSkeletonLiftsTheTombstone)
{
    WalkScene walk("WraithmoorWallpaper");
    walk.Values({"Skeletons."}, "Skeletons.Unit_skeleton03.TrigDistance 100000\n");
    auto harness = WraithmoorLoadWalk(walk);
    ASSERT_TRUE(harness);
    const Wraithmoor3D::TSkeletonInfo& third = WraithmoorSceneOf(*harness).GetSkeletons().at(2);
    ASSERT_TRUE(third.companion);
    EXPECT_EQ("Tombstone004", third.companion->GetName());
    EXPECT_EQ(200u, third.riseEnd);
    EXPECT_EQ(nullptr, WraithmoorSceneOf(*harness).GetSkeletons()[0].companion);
    Ogre::SceneNode* tombstone = harness->App()->sceneManager->getSceneNode("Tombstone004");
    const Ogre::Quaternion standing = tombstone->getOrientation();
    harness->Frame(3);
    EXPECT_TRUE(third.companion->IsAnimationStarted(false));
    // Frames 80 to 200 take four seconds.
    EXPECT_EQ(1, Rises(*harness, harness->App()->sceneManager->getSceneNode("Unit_skeleton03_Bip01"), 125));
    EXPECT_FALSE(standing.equals(tombstone->getOrientation(), Ogre::Radian(0.1f))) << "it tips back";
}

TEST_F(WraithmoorSceneTest, BabySpidersRunInGroupsOnFreeSlotsOnly)
{
    WalkScene walk("WraithmoorWallpaper");
    walk.options.step = 0.1f;
    walk.Values({"SpiderBaby."}, "SpiderBaby.NumSpidersInGroupMin 4\nSpiderBaby.NumSpidersInGroupMax 4\n"
                                 "SpiderBaby.TimeBetweenSpidersMin 0.5\nSpiderBaby.TimeBetweenSpidersMax 1\n"
                                 "SpiderBaby.TimeBetweenGroupsMin 5\nSpiderBaby.TimeBetweenGroupsMax 6\n"
                                 "SpiderBaby.MoveSpeed 0.2\n");
    auto harness = WraithmoorLoadWalk(walk);
    ASSERT_TRUE(harness);
    Wraithmoor& scene = WraithmoorSceneOf(*harness);
    ASSERT_EQ(3u, scene.GetBabySpiders().size());
    std::set<uint32_t> groupSizes;
    int mostWalking = 0;
    const int firstPath = scene.GetSpiderPathIndex();
    bool switched = false;
    for (int frame = 0; frame < 100; ++frame)
    {
        harness->Frame();
        groupSizes.insert(scene.GetSpidersLeftInGroup());
        int walking = 0;
        for (const Wraithmoor3D::TBabySpiderInfo& spider : scene.GetBabySpiders())
            walking += spider.entity->getVisible() ? 1 : 0;
        mostWalking = std::max(mostWalking, walking);
        switched = switched || scene.GetSpiderPathIndex() != firstPath;
    }
    EXPECT_EQ(4u, *groupSizes.rbegin()) << "groups of four";
    EXPECT_EQ(3, mostWalking) << "three spiders walk at most";
    EXPECT_TRUE(switched) << "the fourth, busy slot is skipped and the group ends";
    for (const Wraithmoor3D::TBabySpiderInfo& spider : scene.GetBabySpiders())
    {
        if (spider.entity->getVisible())
        {
            EXPECT_EQ(spider.group->getParent()->getName().rfind("Dummy_Walk_spiders0", 0), 0u);
        }
    }
}

TEST_F(WraithmoorSceneTest, ANewLegSpeedRestartsEveryLegLoop)
{
    auto harness = WraithmoorLoadWalk(WalkScene("WraithmoorWallpaper"));
    ASSERT_TRUE(harness);
    harness->Frame(10);
    Wraithmoor& scene = WraithmoorSceneOf(*harness);
    harness->App()->tuning.SetParameter("SpiderBaby.AnimSpeed", 2.5f);
    for (const Wraithmoor3D::TBabySpiderInfo& spider : scene.GetBabySpiders())
    {
        ASSERT_TRUE(spider.hub);
        EXPECT_FLOAT_EQ(2.5f, spider.hub->GetAnimationSpeed());
        EXPECT_DOUBLE_EQ(0.0, spider.hub->GetLocalTime()) << "all restart together";
        EXPECT_EQ(Ms(spider.hub, 24), spider.hub->GetAnimationEnd());
    }
    harness->App()->tuning.SetParameter("SpiderBaby.Scale", 1.5f);
    for (const Wraithmoor3D::TBabySpiderInfo& spider : scene.GetBabySpiders())
        EXPECT_TRUE(spider.group->getScale().positionEquals(Ogre::Vector3(1.5f)));
}

TEST_F(WraithmoorSceneTest, TheWalkerSeesThePathTheWitchAndTheHouses)
{
    auto harness = WraithmoorLoadWalk(WalkScene("WraithmoorWallpaper"));
    ASSERT_TRUE(harness);
    // Past the camera's fade-in.
    harness->Frame(90);
    const std::array<int, 3> path = ColourAtMiddleOf(*harness, "Path01");
    EXPECT_GT(path[0], 60);
    EXPECT_GT(path[0], path[2]) << "the trodden path, not the night sky";
    const std::array<int, 3> witch = ColourAtMiddleOf(*harness, "Unit_witch01");
    EXPECT_GT(witch[2], witch[1] + 40) << "her purple robe";
    for (int channel : ColourAtMiddleOf(*harness, "House01"))
        EXPECT_GT(channel, 40) << "the moonlit wall";
}
