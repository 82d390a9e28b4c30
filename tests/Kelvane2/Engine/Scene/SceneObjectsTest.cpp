#include "LogCapture.h"

#include <EngineTestRoot.h>
#include <EntityObject.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <util.h>

#include <OgreAnimation.h>
#include <OgreAnimationState.h>
#include <OgreBone.h>
#include <OgreDefaultHardwareBufferManager.h>
#include <OgreEntity.h>
#include <OgreKeyFrame.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSkeletonInstance.h>
#include <OgreSkeletonManager.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <typeinfo>

namespace
{
// A scene manager without render system, an object manager on a clock that
// the test sets, and helpers that leave on nodes what the scene loader leaves.
class SceneObjectsTest : public ::testing::Test
{
protected:
    SceneObjectsTest()
        : m_Buffers(new Ogre::DefaultHardwareBufferManager())
    {
        Ogre::MaterialManager::getSingleton().initialise();
        Ogre::MeshManager::getSingleton()._initialise();
        m_Scene = Ogre::Root::getSingleton().createSceneManager();
        ObjectManager::CreateInstance();
        ObjectManager::getSingleton().SetSceneManager(m_Scene);
        ObjectManager::getSingleton().SetClock([this] { return std::optional<double>(m_Now); });
    }
    ~SceneObjectsTest() override
    {
        ObjectManager::DestroyInstance();
        Ogre::Root::getSingleton().destroySceneManager(m_Scene);
        Ogre::MeshManager::getSingleton().removeAll();
        Ogre::SkeletonManager::getSingleton().removeAll();
    }

    Ogre::SceneNode* Node(const std::string& name, Ogre::SceneNode* parent = nullptr)
    {
        return (parent ? parent : m_Scene->getRootSceneNode())->createChildSceneNode(name);
    }

    // Gives the node the animation "<name>_anim" with one key per {seconds, x}
    // (translation (x, 0, 0)) and the time range the loader stores.
    void Animate(Ogre::SceneNode* node, const std::vector<std::pair<float, float>>& keys, uint32_t startMs,
                 uint32_t endMs)
    {
        Ogre::Animation* animation = m_Scene->createAnimation(node->getName() + "_anim", keys.back().first);
        Ogre::NodeAnimationTrack* track = animation->createNodeTrack(0, node);
        for (const std::pair<float, float>& key : keys)
            track->createNodeKeyFrame(key.first)->setTranslate(Ogre::Vector3(key.second, 0, 0));
        Ogre::UserObjectBindings& data = node->getUserObjectBindings();
        data.setUserAny("AnimStartTime", Ogre::Any(startMs));
        data.setUserAny("AnimEndTime", Ogre::Any(endMs));
    }

    // A node whose x follows the animation time: 10 units per second over [0, seconds].
    NodeObject* Ramp(const std::string& name, float seconds)
    {
        Ogre::SceneNode* node = Node(name);
        Animate(node, {{0.0f, 0.0f}, {seconds, 10.0f * seconds}}, 0, uint32_t(seconds * 1000));
        return ObjectManager::getSingleton().GetNodeObject(node);
    }

    // Sets the clock and runs one frame.
    void Frame(double seconds)
    {
        m_Now = seconds;
        ObjectManager::getSingleton().UpdateObjects();
    }

    static float X(NodeObject* object) { return object->GetNode()->getPosition().x; }

    EngineTestRoot m_Engine;
    std::unique_ptr<Ogre::DefaultHardwareBufferManager> m_Buffers;
    Ogre::SceneManager* m_Scene = nullptr;
    double m_Now = 0.0;
};

std::vector<std::string> SceneObjectsNames(const std::vector<Object*>& objects)
{
    std::vector<std::string> names;
    for (Object* object : objects)
        names.push_back(object->GetName());
    return names;
}
}

TEST_F(SceneObjectsTest, CreateInstanceKeepsAnExistingManager)
{
    ObjectManager* manager = ObjectManager::getSingletonPtr();
    ObjectManager::CreateInstance();
    EXPECT_EQ(ObjectManager::getSingletonPtr(), manager);
    EXPECT_EQ(manager->GetSceneManager(), m_Scene);
}

TEST_F(SceneObjectsTest, NodeObjectComesWithItsSubtreeAndEntities)
{
    Ogre::SceneNode* door = Node("Door");
    Ogre::SceneNode* left = Node("DoorLeft", door);
    Ogre::SceneNode* handle = Node("Handle", left);
    Ogre::SceneNode* mill = Node("Mill");
    Ogre::Entity* entity = m_Scene->createEntity("DoorMesh", Ogre::SceneManager::PT_CUBE);
    left->attachObject(entity);

    ObjectManager& manager = ObjectManager::getSingleton();
    NodeObject* parent = manager.GetNodeObject(door);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetNode(), door);
    EXPECT_EQ(manager.GetNodeObject(door), parent);
    EXPECT_EQ(manager.GetNodeObjects().size(), 3u);
    EXPECT_EQ(manager.GetNodeObjects().count(handle), 1u);
    EXPECT_EQ(manager.GetNodeObjects().count(mill), 0u);
    ASSERT_EQ(manager.GetEntityObjects().size(), 1u);
    EXPECT_EQ(manager.GetEntityObject(entity), manager.GetEntityObjects().at(entity));
    EXPECT_EQ(manager.GetEntityObject(entity)->GetEntity(), entity);

    // A deleted object leaves the maps; asked again, the node gets a fresh one.
    delete manager.GetNodeObject(left);
    delete manager.GetEntityObject(entity);
    EXPECT_EQ(manager.GetNodeObjects().count(left), 0u);
    EXPECT_EQ(manager.GetNodeObjects().size(), 2u);
    EXPECT_TRUE(manager.GetEntityObjects().empty());
    EXPECT_EQ(manager.GetNodeObject(left)->GetNode(), left);
}

TEST_F(SceneObjectsTest, DestroyInstanceLeavesNoObjectBehind)
{
    Ogre::SceneNode* door = Node("Door");
    Node("Handle", Node("DoorLeft", door))->attachObject(m_Scene->createEntity("Knob", Ogre::SceneManager::PT_CUBE));
    Ogre::Entity* loose = m_Scene->createEntity("Loose", Ogre::SceneManager::PT_SPHERE);
    ObjectManager& manager = ObjectManager::getSingleton();
    manager.GetNodeObject(door);
    manager.GetEntityObject(loose);
    Ramp("Mill", 1.0f);

    std::vector<std::weak_ptr<const void>> lifetimes;
    for (const auto& entry : manager.GetNodeObjects())
        lifetimes.push_back(entry.second->GetLifetime());
    for (const auto& entry : manager.GetEntityObjects())
        lifetimes.push_back(entry.second->GetLifetime());
    ASSERT_EQ(lifetimes.size(), 6u);

    ObjectManager::DestroyInstance();
    EXPECT_EQ(ObjectManager::getSingletonPtr(), nullptr);
    for (const std::weak_ptr<const void>& lifetime : lifetimes)
        EXPECT_TRUE(lifetime.expired());
    ObjectManager::DestroyInstance();

    // The scene graph itself is untouched, and a new manager starts empty.
    EXPECT_TRUE(m_Scene->hasEntity("Knob"));
    ObjectManager::CreateInstance();
    EXPECT_TRUE(ObjectManager::getSingleton().GetNodeObjects().empty());
    EXPECT_TRUE(ObjectManager::getSingleton().GetEntityObjects().empty());
    EXPECT_EQ(ObjectManager::getSingleton().GetSceneManager(), nullptr);
}

TEST_F(SceneObjectsTest, FindObjectsMatchesWholeNames)
{
    Node("Door1");
    Node("DoorLeft")->attachObject(m_Scene->createEntity("DoorMesh", Ogre::SceneManager::PT_CUBE));
    Node("MainDoor");
    ObjectManager& manager = ObjectManager::getSingleton();
    for (Ogre::Node* node : m_Scene->getRootSceneNode()->getChildren())
        manager.GetNodeObject(static_cast<Ogre::SceneNode*>(node));

    std::vector<std::string> names = SceneObjectsNames(manager.FindObjects(std::regex("Door.*")));
    std::sort(names.begin(), names.begin() + 2);
    EXPECT_EQ(names, (std::vector<std::string>{"Door1", "DoorLeft", "DoorMesh"}));
    EXPECT_TRUE(manager.FindObjects(std::regex("Door")).empty());
}

TEST_F(SceneObjectsTest, KeysAtZeroAndOneSecondPlayOneSecond)
{
    // An end of 0 plays to the last key frame: the same second.
    for (uint32_t endMs : {1000u, 0u})
    {
        NodeObject* object = Ramp(FormatString("Swing%u", endMs), 1.0f);
        m_Now = 0.0;
        object->StartAnimation(0, endMs, 0.0f, 1.0f, -1, false, false);
        const std::vector<std::pair<double, float>> frames = {
            {0.25, 2.5f}, {0.5, 5.0f}, {0.9, 9.0f}, {1.25, 2.5f}, {2.75, 7.5f}};
        for (const std::pair<double, float>& frame : frames)
        {
            Frame(frame.first);
            EXPECT_NEAR(X(object), frame.second, 1e-3) << "end " << endMs << " at " << frame.first;
        }
        EXPECT_TRUE(object->IsAnimationStarted(false));
        delete object;
    }
}

TEST_F(SceneObjectsTest, LoopsEndOnTheLastOrFirstKey)
{
    struct Case
    {
        int32_t loops;
        bool rewind;
        double stopAt;
        float x;
    };
    // A 2-second range: one pass ends at 2 s; a loop count of 0 ends at the first change.
    const Case cases[] = {{1, false, 2.1, 20.0f}, {1, true, 2.1, 0.0f}, {2, false, 4.1, 20.0f}, {0, false, 0.1, 20.0f}};
    int number = 0;
    for (const Case& c : cases)
    {
        NodeObject* object = Ramp(FormatString("Gate%d", number++), 2.0f);
        m_Now = 10.0;
        object->StartAnimation(0, 2000, 0.0f, 1.0f, c.loops, false, c.rewind);
        if (c.loops > 0)
        {
            Frame(10.0 + c.stopAt - 0.6);
            EXPECT_TRUE(object->IsAnimationStarted(false));
        }
        Frame(10.0 + c.stopAt);
        EXPECT_FALSE(object->IsAnimationStarted(false)) << c.loops;
        EXPECT_NEAR(X(object), c.x, 1e-3) << c.loops << " " << c.rewind;
        // The last pose stays.
        Frame(10.0 + c.stopAt + 0.7);
        EXPECT_NEAR(X(object), c.x, 1e-3);
    }
}

TEST_F(SceneObjectsTest, OffsetAndSpeedScaleTheLocalTime)
{
    NodeObject* object = Ramp("Wheel", 2.0f);
    object->StartAnimation(0, 2000, 500.0f, 2.0f, -1, false, false);
    Frame(0.25);
    EXPECT_NEAR(X(object), 10.0f, 1e-3);

    // Speed 0 freezes the time, and the node keeps getting its pose.
    object->SetAnimationSpeed(0.0f, false);
    Frame(0.75);
    object->GetNode()->setPosition(99, 0, 0);
    Frame(1.25);
    EXPECT_NEAR(X(object), 10.0f, 1e-3);
    EXPECT_NEAR(object->GetLocalTime(), 1.0, 1e-6);
    EXPECT_TRUE(object->IsAnimationStarted(false));
}

TEST_F(SceneObjectsTest, WeeksOfEngineTimeStillAdvanceEachFrame)
{
    NodeObject* object = Ramp("Mill", 1.0f);
    const double twoWeeks = 14.0 * 24 * 3600;
    m_Now = twoWeeks;
    object->StartAnimation(0, 1000, 0.0f, 1.0f, -1, false, false);
    for (int frame = 1; frame <= 15; ++frame)
        Frame(twoWeeks + frame / 60.0);
    EXPECT_NEAR(X(object), 2.5f, 1e-3);
}

TEST_F(SceneObjectsTest, EmptyRangesShowTheirStartWithoutFailing)
{
    // A single key: the range to the last key frame is empty.
    Ogre::SceneNode* node = Node("Post");
    Animate(node, {{0.0f, 3.0f}}, 0, 0);
    NodeObject* endless = ObjectManager::getSingleton().GetNodeObject(node);
    endless->StartAnimation(0, 0, 0.0f, 1.0f, -1, false, false);
    Frame(0.5);
    EXPECT_FLOAT_EQ(X(endless), 3.0f);
    EXPECT_TRUE(endless->IsAnimationStarted(false));
    EXPECT_EQ(endless->AdvanceTime(), 0.0f);

    endless->StartAnimation(0, 0, 0.0f, 1.0f, 1, false, false);
    Frame(1.25);
    EXPECT_FALSE(endless->IsAnimationStarted(false));
    EXPECT_FLOAT_EQ(X(endless), 3.0f);

    // A start beyond the last key frame with an end of 0 gives a negative length.
    NodeObject* beyond = Ramp("Flag", 1.0f);
    beyond->StartAnimation(3000, 0, 0.0f, 1.0f, -1, false, false);
    Frame(1.5);
    EXPECT_TRUE(std::isfinite(X(beyond)));
    EXPECT_TRUE(std::isfinite(beyond->AdvanceTime()));
}

TEST_F(SceneObjectsTest, TimedCallbacksFireWhenThePositionPassesThem)
{
    NodeObject* object = Ramp("Bell", 2.0f);
    std::vector<float> fired;
    object->AddTimedCallback(1.0f, [&](void* user, Object* caller, float position) {
        EXPECT_EQ(user, nullptr);
        EXPECT_EQ(caller, object);
        fired.push_back(position);
    });
    int outside = 0;
    object->AddTimedCallback(2.5f, [&](void*, Object*, float) { ++outside; });
    object->StartAnimation(0, 2000, 0.0f, 1.0f, -1, false, false);

    // One firing per pass: exactly on it, and again when the range wraps from 1.8 s to 1.2 s.
    const std::vector<std::pair<double, size_t>> frames = {
        {0.5, 0}, {0.9, 0}, {1.0, 1}, {1.5, 1}, {1.8, 1}, {3.2, 2}, {3.3, 2}, {3.9, 2}, {5.5, 3}};
    for (const std::pair<double, size_t>& frame : frames)
    {
        Frame(frame.first);
        EXPECT_EQ(fired.size(), frame.second) << frame.first;
    }
    EXPECT_FLOAT_EQ(fired[0], 1.0f);
    EXPECT_NEAR(fired[1], 1.2f, 1e-4);
    EXPECT_EQ(outside, 0);
}

TEST_F(SceneObjectsTest, CallbacksMayDeleteObjectsAndAddCallbacks)
{
    ObjectManager& manager = ObjectManager::getSingleton();
    NodeObject* first = Ramp("A", 1.0f);
    NodeObject* second = Ramp("B", 1.0f);
    NodeObject* third = Ramp("C", 1.0f);
    const std::weak_ptr<const void> secondLife = second->GetLifetime();
    const std::weak_ptr<const void> thirdLife = third->GetLifetime();

    // The first object deletes itself and the third; the second adds a callback while its own run.
    int added = 0;
    first->AddTimedCallback(0.5f, [&](void*, Object* self, float) {
        delete third;
        delete self;
    });
    second->AddTimedCallback(0.5f, [&](void*, Object* self, float) {
        self->AddTimedCallback(0.5f, [&](void*, Object*, float) { ++added; });
    });
    for (NodeObject* object : {first, second, third})
        object->StartAnimation(0, 1000, 0.0f, 1.0f, -1, false, false);
    Frame(0.6);

    EXPECT_FALSE(secondLife.expired());
    EXPECT_TRUE(thirdLife.expired());
    EXPECT_EQ(manager.GetNodeObjects().size(), 1u);
    EXPECT_EQ(added, 0);
    EXPECT_NEAR(X(second), 6.0f, 1e-3);
    // The next pass fires the added callback once.
    Frame(1.55);
    EXPECT_EQ(added, 1);
}

TEST_F(SceneObjectsTest, StartsAndStopsFromCallbacksTakeEffectInMapOrder)
{
    ObjectManager& manager = ObjectManager::getSingleton();
    NodeObject* bell = Ramp("Bell", 2.0f);
    const std::vector<NodeObject*> started{Ramp("Door", 2.0f), Ramp("Gate", 2.0f), Ramp("Mill", 2.0f)};

    // The bell's callback starts three idle objects half a second into their
    // range, then makes a new object and starts it too (on its first pass).
    NodeObject* fresh = nullptr;
    bell->AddTimedCallback(0.5f, [&](void*, Object*, float) {
        if (fresh)
            return;
        for (NodeObject* object : started)
            object->StartAnimation(0, 2000, 500.0f, 1.0f, 1, false, false);
        Ogre::SceneNode* made = Node("Made");
        Animate(made, {{0.0f, 0.0f}, {2.0f, 20.0f}}, 0, 2000);
        fresh = manager.GetNodeObject(made);
        fresh->StartAnimation(0, 2000, 500.0f, 1.0f, -1, false, false);
    });
    bell->StartAnimation(0, 2000, 0.0f, 1.0f, -1, false, false);
    Frame(0.6);
    ASSERT_NE(fresh, nullptr);
    // A frame visits the objects in node-address order: those after the bell
    // move in the same frame, those before it and the new one in the next.
    for (NodeObject* object : started)
        EXPECT_NEAR(X(object), object->GetNode() > bell->GetNode() ? 5.0f : 0.0f, 1e-3) << object->GetName();
    EXPECT_NEAR(X(fresh), 0.0f, 1e-3);
    Frame(0.7);
    for (NodeObject* object : started)
        EXPECT_NEAR(X(object), 6.0f, 1e-3) << object->GetName();
    EXPECT_NEAR(X(fresh), 6.0f, 1e-3);

    // The single pass ends; a new start brings the object back into the frames.
    NodeObject* door = started.front();
    Frame(2.5);
    EXPECT_FALSE(door->IsAnimationStarted(false));
    EXPECT_NEAR(X(door), 20.0f, 1e-3);
    Frame(2.6);
    door->StartAnimation(0, 2000, 0.0f, 1.0f, -1, false, false);
    Frame(2.9);
    EXPECT_NEAR(X(door), 3.0f, 1e-3);
    // A stopped object leaves its node alone.
    door->StopAnimation();
    door->GetNode()->setPosition(42, 0, 0);
    Frame(3.0);
    EXPECT_NEAR(X(door), 42.0f, 1e-3);
}

TEST_F(SceneObjectsTest, TeardownOfManyObjectsLeavesEveryNodeWithoutObject)
{
    // A deep and wide tree: every object leaves its map entry on the way.
    ObjectManager& manager = ObjectManager::getSingleton();
    std::vector<Ogre::SceneNode*> nodes{Node("Top")};
    for (int i = 1; i < 3000; ++i)
        nodes.push_back(Node(FormatString("N%d", i), nodes[(i - 1) / 3]));
    for (int i = 0; i < 3000; i += 300)
        Animate(nodes[i], {{0.0f, 0.0f}, {1.0f, 10.0f}}, 0, 1000);
    manager.GetNodeObject(nodes.front());
    for (int i = 0; i < 3000; i += 300)
        manager.GetNodeObject(nodes[i])->StartAnimation(0, 1000, 0.0f, 1.0f, -1, false, false);
    Frame(0.5);
    std::vector<std::weak_ptr<const void>> lifetimes;
    for (const auto& entry : manager.GetNodeObjects())
        lifetimes.push_back(entry.second->GetLifetime());
    ASSERT_EQ(lifetimes.size(), 3000u);
    ObjectManager::DestroyInstance();
    for (const std::weak_ptr<const void>& lifetime : lifetimes)
        ASSERT_TRUE(lifetime.expired());
    ObjectManager::CreateInstance();
}

TEST_F(SceneObjectsTest, BlendedStartMovesFromThePoseIntoTheAnimation)
{
    Ogre::SceneNode* node = Node("Arm");
    node->setPosition(5, 0, 0);
    Animate(node, {{0.0f, 0.0f}, {2.0f, 20.0f}}, 0, 2000);
    NodeObject* object = ObjectManager::getSingleton().GetNodeObject(node);
    int atStart = 0;
    object->AddTimedCallback(0.0f, [&](void*, Object*, float) { ++atStart; });
    object->StartAnimationBlended(0, 2000, 0.0f, 1.0f, 0.3f, -1, false, false);

    // While blending the animation holds its first frame (x 0) and the pose moves there.
    const std::vector<std::pair<double, float>> frames = {{0.15, 2.5f}, {0.225, 1.25f}, {0.3, 0.0f}, {0.8, 5.0f}};
    for (const std::pair<double, float>& frame : frames)
    {
        Frame(frame.first);
        EXPECT_NEAR(X(object), frame.second, 1e-3) << frame.first;
    }
    // A callback at the held frame fires once, not on every blended update.
    EXPECT_EQ(atStart, 1);

    // Below 5 ms the blend is an ordinary start.
    m_Now = 0.0;
    object->StartAnimationBlended(0, 2000, 0.0f, 1.0f, 0.004f, -1, false, false);
    Frame(0.15);
    EXPECT_NEAR(X(object), 1.5f, 1e-3);
}

TEST_F(SceneObjectsTest, RecursiveStartAndStopFollowTheChildrenThatAllowIt)
{
    Ogre::SceneNode* parent = Node("Crane");
    Ogre::SceneNode* follower = Node("Hook", parent);
    Ogre::SceneNode* loner = Node("Cabin", parent);
    for (Ogre::SceneNode* node : {parent, follower, loner})
        Animate(node, {{0.0f, 1.0f}, {1.0f, 11.0f}}, 0, 1000);
    ObjectManager& manager = ObjectManager::getSingleton();
    NodeObject* crane = manager.GetNodeObject(parent);
    NodeObject* hook = manager.GetNodeObject(follower);
    NodeObject* cabin = manager.GetNodeObject(loner);
    cabin->SetStartAnimationFromParent(false, false);

    crane->StartAnimation(0, 1000, 0.0f, 1.0f, -1, true, false);
    EXPECT_TRUE(hook->IsAnimationStarted(false));
    EXPECT_FALSE(cabin->IsAnimationStarted(false));
    crane->SetAnimationSpeed(2.0f, true);
    EXPECT_EQ(cabin->GetAnimationSpeed(), 2.0f);
    Frame(0.25);
    EXPECT_NEAR(X(hook), 6.0f, 1e-3);

    // A stop shows the first key frame on every follower.
    crane->StopAnimation();
    EXPECT_FALSE(crane->IsAnimationStarted(true));
    EXPECT_FLOAT_EQ(X(crane), 1.0f);
    EXPECT_FLOAT_EQ(X(hook), 1.0f);
    cabin->StartAnimation(0, 1000, 0.0f, 1.0f, -1, false, false);
    EXPECT_FALSE(crane->IsAnimationStarted(false));
    EXPECT_TRUE(crane->IsAnimationStarted(true));
}

TEST_F(SceneObjectsTest, NodesFindTheirOwnOrTheirSourcesAnimation)
{
    Ogre::SceneNode* source = Node("Boat");
    Animate(source, {{0.0f, 0.0f}, {1.0f, 10.0f}}, 0, 1000);
    Ogre::SceneNode* clone = Node("Boat_02");
    Ogre::UserObjectBindings& data = clone->getUserObjectBindings();
    data.setUserAny("ClonedObject", Ogre::Any(std::string("Boat")));
    data.setUserAny("AnimStartTime", Ogre::Any(uint32_t(0)));
    data.setUserAny("AnimEndTime", Ogre::Any(uint32_t(1000)));

    NodeObject* object = ObjectManager::getSingleton().GetNodeObject(clone);
    ASSERT_TRUE(object->HasAnimation());
    EXPECT_EQ(object->GetAnimationEnd(), 1000u);
    EXPECT_FALSE(ObjectManager::getSingleton().GetNodeObject(Node("Rock"))->HasAnimation());

    // An animation without a key for the node has nothing to play.
    Ogre::SceneNode* bare = Node("Buoy");
    m_Scene->createAnimation("Buoy_anim", 1.0f)->createNodeTrack(0, bare);
    bare->getUserObjectBindings().setUserAny("AnimStartTime", Ogre::Any(uint32_t(0)));
    bare->getUserObjectBindings().setUserAny("AnimEndTime", Ogre::Any(uint32_t(1000)));
    NodeObject* buoy = ObjectManager::getSingleton().GetNodeObject(bare);
    EXPECT_FALSE(buoy->HasAnimation());
    buoy->StartAnimation(0, 1000, 0.0f, 1.0f, -1, false, false);
    Frame(0.5);
    EXPECT_FALSE(buoy->IsAnimationStarted(false));
}

TEST_F(SceneObjectsTest, BadAnimationDataFailsTheCreation)
{
    struct Case
    {
        const char* key;
        Ogre::Any value;
    };
    const Case cases[] = {{"AnimStartTime", Ogre::Any()},
                          {"AnimEndTime", Ogre::Any(int(1000))},
                          {"AnimStartTime", Ogre::Any(std::string("0"))}};
    int number = 0;
    for (const Case& c : cases)
    {
        Ogre::SceneNode* node = Node(FormatString("Broken%d", number++));
        Animate(node, {{0.0f, 0.0f}, {1.0f, 1.0f}}, 0, 1000);
        node->getUserObjectBindings().setUserAny(c.key, c.value);
        Node("Below", node);
        EXPECT_THROW(ObjectManager::getSingleton().GetNodeObject(node), std::bad_cast) << c.key;
        EXPECT_EQ(ObjectManager::getSingleton().GetNodeObjects().count(node), 0u);
        m_Scene->destroySceneNode("Below");
    }
    EXPECT_TRUE(ObjectManager::getSingleton().GetNodeObjects().empty());
}

TEST_F(SceneObjectsTest, ObjectsWithoutClockStandStill)
{
    NodeObject* object = Ramp("Clockless", 1.0f);
    ObjectManager::getSingleton().SetClock([] { return std::optional<double>(); });
    object->StartAnimation(0, 1000, 0.0f, 1.0f, -1, false, false);
    Frame(0.5);
    EXPECT_EQ(object->GetLocalTime(), 0.0);

    // The first reading once the clock is there is the starting point.
    ObjectManager::getSingleton().SetClock([this] { return std::optional<double>(m_Now); });
    Frame(3.0);
    Frame(3.25);
    EXPECT_NEAR(X(object), 2.5f, 1e-3);
}

TEST_F(SceneObjectsTest, EntityObjectPlaysItsFirstAnimationState)
{
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual("Flag.mesh", "General");
    mesh->_setBounds(Ogre::AxisAlignedBox(-1, -1, -1, 1, 1, 1));
    mesh->createAnimation("Wave", 1.5f);
    mesh->createAnimation("Flutter", 2.5f);
    Ogre::Entity* entity = m_Scene->createEntity("Flag", mesh);
    Node("Pole")->attachObject(entity);
    entity->getParentSceneNode()->setPosition(1, 2, 3);

    EntityObject* object = ObjectManager::getSingleton().GetEntityObject(entity);
    ASSERT_TRUE(object->HasAnimation());
    Ogre::AnimationState* state = object->GetAnimationState();
    EXPECT_EQ(state->getAnimationName(), "Flutter");
    EXPECT_EQ(object->GetAnimationEnd(), 2500u);
    EXPECT_EQ(object->GetWorldPosition(), Ogre::Vector3(1, 2, 3));

    // No range, nothing started.
    object->StartAnimation(1000, 1000, 0.0f, 1.0f, -1, false, false);
    EXPECT_FALSE(object->IsAnimationStarted(false));

    object->StartAnimation(500, 1500, 0.0f, 1.0f, 1, false, false);
    EXPECT_TRUE(state->getEnabled());
    EXPECT_FLOAT_EQ(state->getTimePosition(), 0.5f);
    Frame(0.4);
    EXPECT_NEAR(state->getTimePosition(), 0.9f, 1e-4);
    Frame(1.2);
    EXPECT_FALSE(object->IsAnimationStarted(false));
    EXPECT_NEAR(state->getTimePosition(), 1.5f, 1e-4);
    EXPECT_FALSE(state->getEnabled());

    object->SetVisible(false);
    EXPECT_FALSE(entity->getVisible());
    entity->detachFromParent();
    EXPECT_EQ(object->GetWorldPosition(), Ogre::Vector3::ZERO);
}

TEST_F(SceneObjectsTest, BonesFollowTheirNodesExceptTheRoot)
{
    Ogre::SkeletonPtr skeleton = Ogre::SkeletonManager::getSingleton().create("Rig.skeleton", "General", true);
    skeleton->createBone("Root_bone")->addChild(skeleton->createBone("Arm"));
    skeleton->setBindingPose();
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual("Rigged.mesh", "General");
    mesh->_setBounds(Ogre::AxisAlignedBox(-1, -1, -1, 1, 1, 1));
    mesh->_notifySkeleton(skeleton);
    m_Scene->createEntity("Body", mesh);

    LogCapture log;
    struct Case
    {
        const char* node;
        const char* bone;
        const char* entity;
    };
    const Case cases[] = {{"Root", "Root_bone", "Body"}, {"Arm", "Arm", "Body"}, {"Ghost", "Root_bone", "Nobody"}};
    std::vector<NodeObject*> objects;
    for (const Case& c : cases)
    {
        Ogre::SceneNode* node = Node(c.node);
        Animate(node, {{0.0f, 0.0f}, {1.0f, 10.0f}}, 0, 1000);
        node->getUserObjectBindings().setUserAny("BoneName", Ogre::Any(std::string(c.bone)));
        node->getUserObjectBindings().setUserAny("EntityName", Ogre::Any(std::string(c.entity)));
        objects.push_back(ObjectManager::getSingleton().GetNodeObject(node));
        objects.back()->StartAnimation(0, 1000, 0.0f, 1.0f, -1, false, false);
    }
    Frame(0.5);

    ASSERT_NE(objects[0]->GetBone(), nullptr);
    ASSERT_NE(objects[1]->GetBone(), nullptr);
    EXPECT_TRUE(objects[1]->GetBone()->isManuallyControlled());
    EXPECT_EQ(objects[0]->GetBone()->getPosition(), Ogre::Vector3::ZERO);
    EXPECT_NEAR(objects[1]->GetBone()->getPosition().x, 5.0f, 1e-3);
    EXPECT_EQ(objects[2]->GetBone(), nullptr);
    EXPECT_TRUE(log.Contains("InitBone: No entity (Nobody) found for Ghost."));

    Ogre::SceneNode* plain = Node("Plain");
    plain->getUserObjectBindings().setUserAny("BoneName", Ogre::Any(std::string("Root_bone")));
    plain->getUserObjectBindings().setUserAny("EntityName", Ogre::Any(std::string("Cube")));
    m_Scene->createEntity("Cube", Ogre::SceneManager::PT_CUBE);
    EXPECT_EQ(ObjectManager::getSingleton().GetNodeObject(plain)->GetBone(), nullptr);
    EXPECT_TRUE(log.Contains("InitBone: No skeleton found for entity (Cube)."));
}
