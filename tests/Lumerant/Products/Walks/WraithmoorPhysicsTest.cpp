// The haunted walk's chains: how node names read as physics parts, the
// chains the kit's gallows and post build, how they hang and step, and what
// stops the stepping.
#include "WalkScene.h"

#include "WraithmoorKit.h"

#include "Walks/Wraithmoor/Wraithmoor.h"

#include <OgreEntity.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace
{
using Wraithmoor3D::PhysicsSystem;
using Wraithmoor3D::TPhysicObjectInfo;

Wraithmoor& WraithmoorPhysicsSceneOf(const SceneHarness& harness)
{
    return *static_cast<Wraithmoor*>(harness.App());
}

std::unique_ptr<SceneHarness> LoadWalk(WalkScene walk)
{
    Wraithmoor::ForgetRememberedCamera();
    return walk.Load(new Wraithmoor());
}

Ogre::Vector3 BodyPosition(dBodyID body)
{
    const dReal* p = dBodyGetPosition(body);
    return Ogre::Vector3(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]));
}

// The walk with more physics parts of the test's own: boxes (a cube entity
// bearing the node's name, or an entity of no shape whose box is given) and
// bare joint nodes, under the root.
class WraithmoorWithParts : public Wraithmoor
{
public:
    explicit WraithmoorWithParts(std::vector<std::string> names,
                                 std::map<std::string, Ogre::AxisAlignedBox> boxes = {})
        : m_Names(std::move(names))
        , m_Boxes(std::move(boxes))
    {
    }

    bool LoadScene() override
    {
        Wraithmoor::LoadScene();
        float z = 900.0f;
        for (const std::string& name : m_Names)
        {
            Ogre::SceneNode* node =
                sceneManager->getRootSceneNode()->createChildSceneNode(name, Ogre::Vector3(0, 3000, z -= 150.0f));
            if (name.find("_box") == std::string::npos)
                continue;
            const auto given = m_Boxes.find(name);
            if (given != m_Boxes.end())
            {
                Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(name + "Mesh", Ogre::RGN_DEFAULT);
                mesh->_setBounds(given->second);
                mesh->load();
                node->attachObject(sceneManager->createEntity(name, mesh));
                continue;
            }
            Ogre::Entity* box = sceneManager->createEntity(name, Ogre::SceneManager::PT_CUBE);
            box->setMaterialName("Iron 01");
            node->attachObject(box);
        }
        return true;
    }

private:
    std::vector<std::string> m_Names;
    std::map<std::string, Ogre::AxisAlignedBox> m_Boxes;
};

const PhysicsSystem::TPhysicBody* BodyOf(const PhysicsSystem& physics, const std::string& node)
{
    for (const PhysicsSystem::TPhysicBody& body : physics.GetBodies())
        if (body.node->getName() == node)
            return &body;
    return nullptr;
}
}

TEST(WraithmoorPhysicsTest, NodeNamesReadAsTheirPartsOfAChain)
{
    auto harness = LoadWalk(WalkScene("WraithmoorWallpaper"));
    ASSERT_TRUE(harness);
    Ogre::SceneManager* manager = harness->App()->sceneManager;
    const struct
    {
        const char* name;
        int physicIndex;
        const char* logLine;
    } cases[] = {
        {"Part_physic3_chain2_box_mass1.5_hide", 3, "Physic: PI:3 CI:2 OT:box JT:undefined M:1.50 H:hide"},
        {"Part_physic_chain2_box", 0, ""},
        {"Crate_physic0_chain1_box", 0, ""},
        {"Link_physic1_chain2_joint_hinge2", 1, "Physic: PI:1 CI:2 OT:joint JT:hinge M:0.03 H:"},
        {"Link_physic1_chain4_joint", 1, "Physic: PI:1 CI:4 OT:joint JT:ball M:0.03 H:"},
        {"Link_physic2_chain2_joint_fixed", 2, "Physic: PI:2 CI:2 OT:joint JT:fixed M:0.03 H:"},
        {"Ball_physic1_chain3_sphere_mass9", 1, "Physic: PI:1 CI:3 OT:sphere JT:undefined M:9.00 H:"},
        {"Box_physic1_chain3_box_mass.5", 1, "Physic: PI:1 CI:3 OT:box JT:undefined M:0.50 H:"},
        // ODE refuses a body without mass: the default stays.
        {"Box_physic1_chain3_box_mass_", 1, "Physic: PI:1 CI:3 OT:box JT:undefined M:0.03 H:"},
        // A number too long for a chain table takes no part.
        {"Box_physic12345678901_chain1_box", 0, ""},
        {"Box_physic7_box", 7, "Physic: PI:7 CI:0 OT:box JT:undefined M:0.03 H:"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Ogre::SceneNode* node = manager->getRootSceneNode()->createChildSceneNode(c.name);
        const TPhysicObjectInfo info(node);
        EXPECT_EQ(c.physicIndex, info.physicIndex);
        if (c.physicIndex > 0)
        {
            EXPECT_EQ(c.logLine, info.LogLine());
        }
        EXPECT_EQ(nullptr, info.entity) << "no entity bears the node's name";
    }
}

TEST(WraithmoorPhysicsTest, TheKitsChainsHangFromTheirAnchorsAndTheStaticWorld)
{
    auto harness = LoadWalk(WalkScene("WraithmoorWallpaper"));
    ASSERT_TRUE(harness);
    const PhysicsSystem& physics = WraithmoorPhysicsSceneOf(*harness).GetPhysics();
    Ogre::SceneManager* manager = harness->App()->sceneManager;
    LogCapture& log = harness->Log();
    EXPECT_TRUE(log.Contains("Physic: PI:1 CI:1 OT:box JT:undefined M:0.03 H:"));
    EXPECT_TRUE(log.Contains("Physic: PI:1 CI:5 OT:sphere JT:undefined M:9.00 H:hide"));
    EXPECT_TRUE(log.Contains("ERROR: otCompose not implemented."));
    EXPECT_FALSE(log.Contains("Part_physic0_box"));

    // Chain 1 is pinned to the swinging arm; chain 2 begins with a joint, so it has no anchor.
    ASSERT_EQ(1u, physics.GetAnchors().size());
    EXPECT_EQ("Chain_physic1_chain1_box", physics.GetAnchors()[0].node->getName());
    EXPECT_EQ(manager->getSceneNode("Gallows_arm01"), physics.GetAnchors()[0].node->getParent()) << "keeps its parent";
    EXPECT_EQ(4u, physics.GetBodies().size());
    EXPECT_EQ(4u, physics.GetJoints().size()) << "ball, hinge, ball to the world, universal";
    for (const PhysicsSystem::TPhysicBody& body : physics.GetBodies())
        EXPECT_EQ(manager->getRootSceneNode(), body.node->getParent()) << body.node->getName();

    const PhysicsSystem::TPhysicBody* sphere = BodyOf(physics, "Chain_physic1_chain5_sphere_mass9_hide");
    ASSERT_TRUE(sphere);
    dMass mass;
    dBodyGetMass(sphere->body, &mass);
    EXPECT_DOUBLE_EQ(1.0, mass.mass) << "a sphere's mass is always 1";
    EXPECT_FALSE(manager->getEntity("Chain_physic1_chain5_sphere_mass9_hide")->getVisible());
    const PhysicsSystem::TPhysicBody* box = BodyOf(physics, "Chain_physic1_chain3_box_mass2.5");
    ASSERT_TRUE(box);
    dBodyGetMass(box->body, &mass);
    EXPECT_NEAR(2.5, mass.mass, 1e-6);
}

TEST(WraithmoorPhysicsTest, TheLaterOfTwoPartsInOneSlotWinsAndPartsWithoutASlotOrJointAreLeftOut)
{
    Wraithmoor::ForgetRememberedCamera();
    auto harness = WalkScene("WraithmoorWallpaper")
                       .Load(new WraithmoorWithParts({"Crate_physic5_chain1_box_mass1", "Crate2_physic5_chain1_box_mass3",
                                                      "Link_physic5_chain2_joint_fixed", "Crate_physic5_chain3_box",
                                                      "Stray_physic5_box"}));
    ASSERT_TRUE(harness);
    const PhysicsSystem& physics = WraithmoorPhysicsSceneOf(*harness).GetPhysics();
    ASSERT_EQ(2u, physics.GetAnchors().size());
    EXPECT_EQ("Crate2_physic5_chain1_box_mass3", physics.GetAnchors()[1].node->getName());
    EXPECT_TRUE(BodyOf(physics, "Crate_physic5_chain3_box")) << "simulated, though not joined";
    EXPECT_EQ(4u, physics.GetJoints().size()) << "a fixed joint between parts is not made";
    EXPECT_TRUE(harness->Log().Contains("Physic: Link_physic5_chain2_joint_fixed: no joint is made for this kind."));
    EXPECT_TRUE(harness->Log().Contains("Physic: Stray_physic5_box has no chain number; skipped."));
    harness->Frame(5);
    EXPECT_GT(physics.GetStepCount(), 0);
}

// A box that is empty, or without bounds, weighs nothing or without end:
// simulated, it would turn the chain's positions into no number.
TEST(WraithmoorPhysicsTest, APartWhoseBoxIsEmptyOrUnboundedIsLeftOutAndTheChainStaysInPlace)
{
    const struct
    {
        const char* what;
        Ogre::AxisAlignedBox box;
    } cases[] = {
        {"empty", Ogre::AxisAlignedBox::BOX_NULL},
        {"unbounded", Ogre::AxisAlignedBox::BOX_INFINITE},
    };
    const std::string odd = "Odd_physic5_chain3_box_mass1";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Wraithmoor::ForgetRememberedCamera();
        auto harness = WalkScene("WraithmoorWallpaper")
                           .Load(new WraithmoorWithParts({"Crate_physic5_chain1_box_mass1",
                                                          "Link_physic5_chain2_joint_ball", odd},
                                                         {{odd, c.box}}));
        ASSERT_TRUE(harness);
        const PhysicsSystem& physics = WraithmoorPhysicsSceneOf(*harness).GetPhysics();
        EXPECT_TRUE(harness->Log().Contains("Physic: " + odd + " has no finite size and mass; skipped."));
        EXPECT_FALSE(BodyOf(physics, odd));
        harness->Frame(10);
        EXPECT_GT(physics.GetStepCount(), 0);
        for (const PhysicsSystem::TPhysicBody& body : physics.GetBodies())
        {
            const Ogre::Vector3 at = body.node->getPosition();
            EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << body.node->getName();
        }
    }
}

TEST(WraithmoorPhysicsTest, ALinkHangsBelowItsAnchorAtASteadyLength)
{
    auto harness = LoadWalk(WalkScene("WraithmoorWallpaper"));
    ASSERT_TRUE(harness);
    const PhysicsSystem& physics = WraithmoorPhysicsSceneOf(*harness).GetPhysics();
    const PhysicsSystem::TPhysicAnchor& anchor = physics.GetAnchors().at(0);
    const PhysicsSystem::TPhysicBody* link = BodyOf(physics, "Chain_physic1_chain3_box_mass2.5");
    ASSERT_TRUE(link);
    const float restLength = BodyPosition(anchor.body).distance(BodyPosition(link->body));
    std::vector<float> lengths;
    for (int second = 0; second < 2; ++second)
    {
        harness->Frame(30);
        lengths.push_back(BodyPosition(anchor.body).distance(BodyPosition(link->body)));
    }
    for (float length : lengths)
        EXPECT_NEAR(restLength, length, 0.1f * restLength) << "the joint holds the link";
    const Ogre::Vector3 top = BodyPosition(anchor.body);
    const Ogre::Vector3 hanging = BodyPosition(link->body);
    EXPECT_LT(hanging.z, top.z - 0.5f * restLength) << "it hangs below its anchor";
    EXPECT_TRUE(hanging.positionEquals(link->node->getPosition(), 0.01f)) << "the node follows its body";
    EXPECT_GT(physics.GetStepCount(), 150);
}

TEST(WraithmoorPhysicsTest, JoinedBodiesNeverTouchWhileOthersCollide)
{
    auto harness = LoadWalk(WalkScene("WraithmoorWallpaper"));
    ASSERT_TRUE(harness);
    // Two overlapping balls in a world of their own.
    PhysicsSystem::TCollisionWorld world;
    world.world = dWorldCreate();
    world.space = dSimpleSpaceCreate(nullptr);
    world.contactGroup = dJointGroupCreate(0);
    dBodyID a = dBodyCreate(world.world);
    dBodyID b = dBodyCreate(world.world);
    dGeomID ga = dCreateSphere(world.space, 10);
    dGeomID gb = dCreateSphere(world.space, 10);
    dGeomSetBody(ga, a);
    dGeomSetBody(gb, b);
    dBodySetPosition(b, 5, 0, 0);
    Wraithmoor3D::NearCallback(&world, ga, gb);
    EXPECT_GT(dBodyGetNumJoints(a), 0) << "apart, they touch";
    dJointGroupEmpty(world.contactGroup);
    dJointAttach(dJointCreateBall(world.world, nullptr), a, b);
    Wraithmoor3D::NearCallback(&world, ga, gb);
    EXPECT_EQ(1, dBodyGetNumJoints(a)) << "joined, only their joint";
    dJointGroupDestroy(world.contactGroup);
    dSpaceDestroy(world.space);
    dWorldDestroy(world.world);
}

TEST(WraithmoorPhysicsTest, AFrameTakesTheStepsItsTimeCoversAndCarriesTheRest)
{
    WalkScene walk("WraithmoorWallpaper");
    walk.options.step = 0.016f;
    auto harness = LoadWalk(walk);
    ASSERT_TRUE(harness);
    const PhysicsSystem& physics = WraithmoorPhysicsSceneOf(*harness).GetPhysics();
    ASSERT_EQ(0, physics.GetStepCount());
    harness->Frame();
    // Two interpolated steps (the anchor at its last place, then 0.375 of the way) and the closing one.
    EXPECT_EQ(3, physics.GetStepCount());
    EXPECT_NEAR(-0.004f, physics.GetAccumulator(), 1e-5f);
}

// A step far shorter than a frame would have the frame take a hundred
// thousand steps: a frame takes no more than a hundred and its closing one.
TEST(WraithmoorPhysicsTest, ATinyStepTimeCostsAFrameAHundredStepsAtMost)
{
    WalkScene walk("WraithmoorWallpaper");
    walk.Values({"Physics.DeltaTime"}, "Physics.DeltaTime 0.0000003\n");
    auto harness = LoadWalk(walk);
    ASSERT_TRUE(harness);
    const PhysicsSystem& physics = WraithmoorPhysicsSceneOf(*harness).GetPhysics();
    harness->Frame();
    EXPECT_EQ(physics.GetStepCount(), 101);
    EXPECT_LT(physics.GetAccumulator(), 0.0f) << "the frame's other time is dropped";
    harness->Frame();
    EXPECT_EQ(physics.GetStepCount(), 202);
}

TEST(WraithmoorPhysicsTest, WhatStopsTheChains)
{
    const struct
    {
        const char* prefix;
        const char* values;
        float step;
    } cases[] = {
        {"Physics.Disable", "Physics.Disable 0.5\n", 1.0f / 30.0f},
        // A step of no length, or one costing no real time, would loop for ever on the render thread.
        {"Physics.DeltaTime", "Physics.DeltaTime 0\n", 1.0f / 30.0f},
        {"Physics.Speed", "Physics.Speed 0\n", 1.0f / 30.0f},
        {"Physics.Speed", "Physics.Speed -1\n", 1.0f / 30.0f},
        // Frames too short to count only add to the accumulator.
        {"Physics.Disable", "Physics.Disable 0\n", 0.001f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.values) + std::to_string(c.step));
        WalkScene walk("WraithmoorWallpaper");
        walk.options.step = c.step;
        walk.Values({c.prefix}, c.values);
        auto harness = LoadWalk(walk);
        ASSERT_TRUE(harness);
        const PhysicsSystem& physics = WraithmoorPhysicsSceneOf(*harness).GetPhysics();
        Ogre::SceneNode* link = harness->App()->sceneManager->getSceneNode("Chain_physic2_chain2_box");
        const Ogre::Vector3 before = link->getPosition();
        harness->Frame(10);
        EXPECT_EQ(0, physics.GetStepCount());
        EXPECT_TRUE(before.positionEquals(link->getPosition(), 1e-4f));
    }
}

TEST(WraithmoorPhysicsTest, TheWindValuesLeaveTheMotionAsItIs)
{
    std::vector<Ogre::Vector3> positions;
    for (const char* wind : {"", "Physics.Wind.Strength.x 500\nPhysics.Wind.Scale 3\nPhysics.Wind.Frequency 2\n"})
    {
        WalkScene walk("WraithmoorWallpaper");
        walk.Values({"Physics.Wind"}, wind);
        auto harness = LoadWalk(walk);
        ASSERT_TRUE(harness);
        harness->Frame(20);
        positions.push_back(harness->App()->sceneManager->getSceneNode("Chain_physic2_chain4_box_mass2")->getPosition());
    }
    EXPECT_TRUE(positions[0].positionEquals(positions[1], 1e-3f));
}
