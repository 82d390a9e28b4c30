// The pond's dressing on its kit under the harness: which nodes sway and how
// their values reach them, the render queues of the dressing, and the
// floating plants riding the waves and following their switch.
#include "Lotavane/Lotavane/Lotavane.h"

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

using Lotavane3D::CLotavane;

namespace
{
// The kit's default pond, or the pond of the number given.
std::unique_ptr<SceneHarness> LoadDressedPond(CLotavane* pond, const std::string& pondNumber = "")
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(TestPaths::BinDir() + "/Resources/Lotavane");
    options.options["FishCount"] = "0";
    if (!pondNumber.empty())
        options.options["PondNumber"] = pondNumber;
    pond->underwaterTextureWidth = 256;
    auto harness = std::make_unique<SceneHarness>(pond, options);
    if (!harness->Load())
        return nullptr;
    return harness;
}

std::set<std::string> SwayingNodes(const CLotavane& pond)
{
    std::set<std::string> names;
    for (const auto& [node, modifier] : pond.BranchModifiers())
        names.insert(node->getName());
    return names;
}

const CLotavane::TWaterPlant& Plant(const CLotavane& pond, const std::string& name)
{
    const auto& plants = pond.WaterPlants();
    const auto found = std::find_if(plants.begin(), plants.end(),
                                    [&name](const CLotavane::TWaterPlant& plant) { return plant.node->getName() == name; });
    EXPECT_NE(found, plants.end()) << name;
    return *found;
}
}

TEST(PondDressingTest, BranchesUnderTheRootAndLeavesAnywhereSwayOnTheirWordsValues)
{
    auto* pond = new CLotavane();
    auto harness = LoadDressedPond(pond);
    ASSERT_TRUE(harness);
    Ogre::SceneManager* scene = pond->sceneManager;
    Ogre::SceneNode* root = scene->getRootSceneNode();
    Ogre::SceneNode* holder = root->createChildSceneNode("Holder");
    // Named for a branch or a leaf, at the root or deeper.
    root->createChildSceneNode("Tree_Branch01");
    holder->createChildSceneNode("tree_branch02");
    holder->createChildSceneNode("Tree_Leaf01");
    holder->createChildSceneNode("SMALLLEAF");
    root->createChildSceneNode("BranchLeaf");
    pond->tuning.SetParameter("Leaf.Rotation.Strength.x", 0.0f);
    pond->InitBranches();
    const std::set<std::string> swaying = SwayingNodes(*pond);
    for (const char* name : {"Branch01", "Branch01_Leaf01", "Branch01_Leaf05", "Tree_Branch01", "Tree_Leaf01", "BranchLeaf"})
        EXPECT_EQ(swaying.count(name), 1u) << name;
    for (const char* name : {"tree_branch02", "SMALLLEAF", "Holder"})
        EXPECT_EQ(swaying.count(name), 0u) << name;

    // Every node of a word follows that word's values; an axis once moved stays marked.
    for (const auto& [node, modifier] : pond->BranchModifiers())
        EXPECT_EQ(modifier->m_EnabledX, node->getName().find("Leaf") == std::string::npos) << node->getName();
    pond->tuning.SetParameter("Leaf.Rotation.Strength.x", 0.2f);
    pond->tuning.SetParameter("Leaf.Rotation.Strength.x", 0.0f);
    pond->tuning.SetParameter("Branch.Rotation.Frequency.z", 0.75f);
    for (const auto& [node, modifier] : pond->BranchModifiers())
    {
        const bool leaf = node->getName().find("Leaf") != std::string::npos;
        EXPECT_TRUE(modifier->m_EnabledX) << node->getName();
        EXPECT_FLOAT_EQ(modifier->m_Strength.x, leaf ? 0.0f : 0.01f) << node->getName();
        EXPECT_FLOAT_EQ(modifier->m_Frequency.z, leaf ? 0.8f : 0.75f) << node->getName();
    }
    // A second search lets the first one's links go: no value reaches a modifier that went.
    pond->InitBranches();
    pond->tuning.SetParameter("Leaf.Rotation.Strength.z", 0.3f);
    EXPECT_EQ(SwayingNodes(*pond), swaying);
}

TEST(PondDressingTest, BranchesSwayFromTheirRestingPoseAndTheDressingDrawsInItsQueues)
{
    auto* pond = new CLotavane();
    auto harness = LoadDressedPond(pond);
    ASSERT_TRUE(harness);
    Ogre::SceneManager* scene = pond->sceneManager;
    const struct
    {
        const char* entity;
        uint8_t queue;
        bool depthWrite;
    } dressing[] = {{"Duckweed01", 59, false}, {"Waterlily01", 60, false}, {"Nymphaea01", 61, true},
                    {"Branch01", 62, true},    {"Branch01_Leaf03", 62, true}};
    for (const auto& expected : dressing)
    {
        Ogre::Entity* entity = scene->getEntity(expected.entity);
        EXPECT_EQ(entity->getRenderQueueGroup(), expected.queue) << expected.entity;
        Ogre::Pass* pass = entity->getSubEntity(0)->getMaterial()->getBestTechnique()->getPass(0);
        EXPECT_EQ(pass->getDepthWriteEnabled(), expected.depthWrite) << expected.entity;
        EXPECT_TRUE(pass->getDepthCheckEnabled()) << expected.entity;
        EXPECT_TRUE(pass->getTransparentSortingForced()) << expected.entity;
        EXPECT_TRUE(pass->getFogOverride()) << expected.entity;
        EXPECT_EQ(pass->getFogMode(), Ogre::FOG_NONE) << expected.entity;
    }
    Ogre::SceneNode* leaves = scene->getSceneNode("Branch01_Leaf02");
    const Ogre::Quaternion resting = leaves->getInitialOrientation();
    float largest = 0.0f;
    for (int frame = 0; frame < 30; ++frame)
    {
        harness->Frame();
        largest = std::max(largest, 1.0f - std::fabs(leaves->getOrientation().Dot(resting)));
        // Swaying turns the leaves about where they hang: they never drift.
        EXPECT_TRUE(leaves->getPosition().positionEquals(leaves->getInitialPosition(), 1e-3f));
    }
    EXPECT_GT(largest, 1e-5f);
}

// Willow Shade's weeping strands, seen alone from the pond's first camera,
// hang as one curtain of leaves along the bough: they reach along most of
// the picture and cover most of the band they hang over, where loose blades
// leave it mostly bare.
TEST(PondDressingTest, TheWillowsStrandsHangAsACurtainOfLeaves)
{
    auto* pond = new CLotavane();
    auto harness = LoadDressedPond(pond, "6");
    ASSERT_TRUE(harness);
    pond->tuning.SetParameter("CameraAutoChange", 0.0f);
    pond->tuning.SetParameter("CameraBlackTime", 0.0f);
    harness->Frame(2);
    for (const auto& [name, entity] : pond->sceneManager->getMovableObjects("Entity"))
        entity->setVisible(name.rfind("Branch01_Leaf", 0) == 0);
    harness->Frame(2);

    // The leaves are green; nothing else is drawn.
    const unsigned width = harness->Width(), height = harness->Height();
    unsigned left = width, right = 0, top = height, bottom = 0;
    size_t leafPixels = 0;
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
        {
            const uint32_t pixel = harness->PixelAt(x, y);
            const int red = static_cast<int>(pixel >> 16), green = static_cast<int>(pixel >> 8 & 0xFF);
            if (green < 40 || green < red)
                continue;
            ++leafPixels;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    ASSERT_GT(leafPixels, 0u);
    const float across = static_cast<float>(right - left + 1), down = static_cast<float>(bottom - top + 1);
    EXPECT_GE(std::max(across / static_cast<float>(width), down / static_cast<float>(height)), 0.7f)
        << "the curtain runs along the bough";
    EXPECT_GE(static_cast<float>(leafPixels) / (across * down), 0.3f) << "the leaves cover the band they hang over";
}

TEST(PondDressingTest, FloatingPlantsRideTheWavesUnderThemAndFollowTheirSwitch)
{
    auto* pond = new CLotavane();
    auto harness = LoadDressedPond(pond);
    ASSERT_TRUE(harness);
    // Only the root's children named for a plant float, in scene order.
    std::set<std::string> floating;
    for (const CLotavane::TWaterPlant& plant : pond->WaterPlants())
        floating.insert(plant.node->getName());
    EXPECT_EQ(floating, (std::set<std::string>{"Duckweed01", "Nymphaea01", "Waterlily01", "Waterlily02", "Waterlily03"}));
    const CLotavane::TWaterPlant& lily = Plant(*pond, "Waterlily01");
    const Ogre::Vector3 resting = lily.node->getInitialPosition();
    EXPECT_TRUE(lily.corners[0].positionEquals(resting + Ogre::Vector3(0, -45, 0), 1e-3f));
    EXPECT_TRUE(lily.corners[1].positionEquals(resting + Ogre::Vector3(38.97114f, 22.5f, 0), 1e-3f));

    // A water read as flat neither tilts nor moves a plant.
    pond->tuning.SetParameter("WaterlilyRockFactor", 0.0f);
    harness->Frame(2);
    EXPECT_TRUE(lily.node->getOrientation().equals(Ogre::Quaternion::IDENTITY, Ogre::Radian(1e-6f)));
    EXPECT_EQ(lily.node->getPosition(), resting);
    // A ring raised under one corner tilts the lily away from it and drifts it.
    pond->tuning.SetParameter("WaterlilyRockFactor", 30.0f);
    pond->Water().AddDrop(lily.corners[0].x, lily.corners[0].y, 8.0f);
    harness->Frame();

    const Ogre::Vector3 up = lily.node->getOrientation() * Ogre::Vector3::UNIT_Z;
    EXPECT_LT(up.z, 0.9999f);
    EXPECT_NE(lily.node->getPosition(), resting);
    EXPECT_EQ(lily.node->getPosition().z, resting.z);

    // Off hides every plant from the next frame on; on shows them again.
    pond->m_waterPlantsOn = false;
    harness->Frame();
    for (const char* name : {"Duckweed01", "Waterlily02", "Nymphaea01"})
        EXPECT_FALSE(pond->sceneManager->getEntity(name)->isVisible()) << name;
    EXPECT_TRUE(pond->sceneManager->getEntity("Branch01")->isVisible());
    pond->m_waterPlantsOn = true;
    harness->Frame();
    EXPECT_TRUE(pond->sceneManager->getEntity("Waterlily02")->isVisible());
}
