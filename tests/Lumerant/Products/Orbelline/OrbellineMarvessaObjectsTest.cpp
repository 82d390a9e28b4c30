// The Marvessa pack's wheels, fountain, buildings, pumps and routes on the
// kit's "buildings_LOD.SSS", set up as entering the mode sets them up and
// taken down as leaving it does: rotation speeds follow their links, the
// fountain's noise axes, the buildings' queues by transparency, the pumps
// start nodding, every route gets a fresh clone and its colour keys, and
// nothing of it stays linked after the clear.
#include "GlobeSceneRun.h"

#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/Scene/OrbellineSceneLoader.h"

#include <CNoiseScaling.h>
#include <CGlobalTimer.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Orbelline3D;

namespace
{
constexpr float kWheelSpeed = 0.105f;

class MarvessaObjectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Globe.loaded);
        ASSERT_NE(nullptr, Scene().materialManager);
        m_ModifiersBefore = Scene().nodeModifiers.size();
    }

    void TearDown() override
    {
        // As leaving the mode does: the fountain's modifiers must not stay
        // with the application when the scene goes.
        Scene().ClearMarvessaObjects();
    }

    COrbelline& Scene() { return *m_Globe.run.scene; }
    Ogre::SceneManager& Manager() { return *Scene().sceneManager; }

    // The pack as entering the mode loads it, with the scene-object manager
    // the mode makes.
    void LoadPack()
    {
        ObjectManager::CreateInstance();
        ObjectManager::getSingleton().SetSceneManager(Scene().sceneManager);
        ObjectManager::getSingleton().SetClock([]() -> std::optional<double> {
            if (CGlobalTimer* clock = CGlobalTimer::getSingletonPtr())
                return clock->total;
            return std::nullopt;
        });
        OrbellineSceneLoader loader;
        Scene().PrepareModeLoader(loader, "Marvessa");
        loader.Load("buildings_LOD.SSS", Scene().sceneManager);
        ASSERT_TRUE(Manager().hasSceneNode("Rotation_Wheel01")) << "the kit's buildings pack";
    }

    // What leaving the mode takes after the clear: the pack's nodes, their
    // material entries and the mode's group.
    void LeavePack()
    {
        DestroySceneNodesMatching("HB_.*|AS_.*|Build.*|Route_.*|Rotation_.*|Pump_.*");
        COrbellineMaterialManager& materials = *Scene().materialManager;
        for (COrbellineMaterialManager::MaterialSet* set :
             {&materials.m_simpleMaterials, &materials.m_dayNightSimpleMaterials, &materials.m_scatteringMaterials,
              &materials.m_heightReductionMaterials, &materials.m_scatteringNightLightMaterials,
              &materials.m_dayNightSimpleNightLightMaterials})
            materials.RemoveDeletedObjects(*set);
        Scene().DestroyModeGroupAndValues("Marvessa");
    }

    void InitAll()
    {
        Scene().InitRotationObjects();
        Scene().InitFountain();
        Scene().InitBuildingNodes();
        Scene().InitRoutes();
    }

    void LoadAndInit()
    {
        LoadPack();
        InitAll();
    }

    Ogre::MovableObject* ObjectOf(const std::string& node)
    {
        return Manager().getSceneNode(node)->getAttachedObject(0);
    }

    const COrbelline::BuildingNode* BuildingEntry(const std::string& name)
    {
        for (const COrbelline::BuildingNode& entry : Scene().buildingNodes)
            if (entry.node->getName() == name)
                return &entry;
        return nullptr;
    }

    size_t LogLinesWith(const std::string& text)
    {
        const auto& lines = m_Globe.run.harness->Log().Lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    // The route colour of each of the route's materials whose fragment
    // program takes one; at least one must.
    std::vector<Ogre::Vector4> RouteColours(const std::string& route)
    {
        std::vector<Ogre::Vector4> colours;
        for (const Ogre::MaterialPtr& material : Scene().materialManager->GetObjectMaterials(route))
        {
            const Ogre::GpuProgramParametersSharedPtr parameters =
                material->getTechnique(0)->getPass(0)->getFragmentProgramParameters();
            if (const Ogre::GpuConstantDefinition* definition = parameters->_findNamedConstantDefinition("diffuseColor"))
            {
                const float* values = parameters->getFloatPointer(definition->physicalIndex);
                colours.emplace_back(values[0], values[1], values[2], values[3]);
            }
        }
        EXPECT_FALSE(colours.empty()) << route;
        return colours;
    }

    // Only the Texas dummy's arm starts: "Pump_Dummy01_" names no pump and a
    // name's own brackets match as they stand. It nods with the speed that
    // the frames give it.
    void ExpectTheTexasPumpNods()
    {
        ASSERT_EQ(1u, Scene().animatedNodeObjects.size());
        NodeObject* arm = Scene().animatedNodeObjects[0];
        EXPECT_EQ(ObjectManager::getSingleton().GetNodeObject(Manager().getSceneNode("Pump_Arm_Texas")), arm);
        EXPECT_TRUE(arm->IsAnimationStarted(false));
        EXPECT_EQ(56, ObjectOf("Pump_Arm_Texas_anim")->getRenderQueueGroup());

        Ogre::SceneNode* pivot = Manager().getSceneNode("Pump_Arm_Texas");
        const Ogre::Quaternion start = pivot->getOrientation();
        for (int frame = 0; frame < 15; ++frame)
        {
            m_Globe.run.harness->Frame(1);
            Scene().StepMarvessaObjects(1.0f, 0.03f, 1.0f);
        }
        EXPECT_GT(arm->GetLocalTime(), 0.0) << "the speed replaced every frame runs the arm forward";
        // Whatever loop limit the generator drew (this seed draws 0).
        EXPECT_TRUE(arm->IsAnimationStarted(false)) << "still nodding";
        EXPECT_FALSE(start.equals(pivot->getOrientation(), Ogre::Degree(0.5f))) << "the arm nods";
    }

    LoadedGlobe m_Globe;
    size_t m_ModifiersBefore = 0;
};
}

TEST_F(MarvessaObjectsTest, WheelAndCabinsTurnAtTheirLinkedSpeedsInTheirQueues)
{
    LoadAndInit();
    // The wheel, then its twelve cabins, in the pack's order.
    ASSERT_EQ(13u, Scene().rotatingObjects.size());
    EXPECT_EQ("Rotation_Wheel01", Scene().rotatingObjects[0].node->getName());
    EXPECT_FLOAT_EQ(kWheelSpeed, Scene().rotatingObjects[0].speed) << "read from the values at once";
    EXPECT_FLOAT_EQ(-kWheelSpeed, Scene().rotatingObjects[1].speed) << "the cabins turn back and keep hanging";
    EXPECT_EQ(13u, Scene().rotationLinks.size());

    EXPECT_EQ(57, ObjectOf("Rotation_Wheel01")->getRenderQueueGroup());
    EXPECT_EQ(57, ObjectOf("Rotation_Wheel01_ferriswheelcab07")->getRenderQueueGroup());

    // A change reaches only the entry of its name.
    Scene().tuning.SetParameter("Rotation.Rotation_Wheel01Speed", 0.5f);
    EXPECT_FLOAT_EQ(0.5f, Scene().rotatingObjects[0].speed);
    EXPECT_FLOAT_EQ(-kWheelSpeed, Scene().rotatingObjects[1].speed);

    // speed control x speed x frame time x clock speed, about the local y axis.
    Ogre::SceneNode* wheel = Scene().rotatingObjects[0].node;
    const Ogre::Quaternion before = wheel->getOrientation();
    Scene().StepMarvessaObjects(2.0f, 0.1f, 0.5f);
    const Ogre::Quaternion turn = before.Inverse() * wheel->getOrientation();
    Ogre::Radian angle;
    Ogre::Vector3 axis;
    turn.ToAngleAxis(angle, axis);
    EXPECT_NEAR(0.05f, angle.valueRadians(), 1e-5f);
    EXPECT_NEAR(1.0f, axis.y, 1e-4f);
}

TEST_F(MarvessaObjectsTest, FountainPulsesOnTheAxesItsStrengthsSwitchOn)
{
    struct Case
    {
        float strength;
        bool on;
    };
    // Switched on above 1e-6 in magnitude, either sign.
    const Case cases[] = {{0.0f, false}, {1e-6f, false}, {2e-6f, true}, {-0.5f, true}};
    for (size_t axis = 0; axis < 3; ++axis)
        Scene().tuning.SetParameter(std::string("Noise.Fountain.Strength.") + "xyz"[axis], cases[axis].strength);
    LoadAndInit();
    ASSERT_EQ(1u, Scene().noiseModifiers.size());
    CNoiseScaling& noise = *Scene().noiseModifiers[0];
    EXPECT_EQ(cases[0].on, noise.m_EnabledX);
    EXPECT_EQ(cases[1].on, noise.m_EnabledY);
    EXPECT_EQ(cases[2].on, noise.m_EnabledZ);
    EXPECT_FLOAT_EQ(0.7f, noise.m_Frequency.x) << "the kit's values";
    EXPECT_FLOAT_EQ(0.001f, noise.m_PositionScale.z);

    Scene().tuning.SetParameter("Noise.Fountain.Strength.x", cases[3].strength);
    EXPECT_TRUE(noise.m_EnabledX);
    // Once on, an axis stays on.
    Scene().tuning.SetParameter("Noise.Fountain.Strength.z", 0.0f);
    EXPECT_TRUE(noise.m_EnabledZ);

    // The application runs it on the fountain every frame.
    ASSERT_EQ(m_ModifiersBefore + 1, Scene().nodeModifiers.size());
    Ogre::Node* fountain = Scene().nodeModifiers.back().first;
    EXPECT_EQ("Build_Las Vegas_fountain01", fountain->getName());
    EXPECT_EQ(&noise, Scene().nodeModifiers.back().second);
    m_Globe.run.harness->Frame(20);
    EXPECT_NE(fountain->getInitialScale(), fountain->getScale());
}

TEST_F(MarvessaObjectsTest, BuildingsDrawInTheirQueuesByTransparency)
{
    LoadPack();
    // Pack data the set-up cannot use, and names that only look like the roles.
    Ogre::SceneNode* root = Manager().getRootSceneNode();
    root->createChildSceneNode("Build_Bare01");
    root->createChildSceneNode("Rotation_Bare01");
    root->createChildSceneNode("Pump_Dummy01_");
    root->createChildSceneNode("Pump_Dummy01_Te(xas");
    Ogre::SceneNode* letter = root->createChildSceneNode("bb_M_letter01");
    letter->attachObject(Manager().createEntity("bb_M_letter01", Ogre::SceneManager::PT_PLANE));
    InitAll();

    struct Case
    {
        const char* name;
        int queue;
        bool transparent;
    };
    const Case cases[] = {
        {"Build_Tower01_LOD0", 56, false},        {"Build_Tower01_LOD1", 56, false},
        {"Build_Glass01_LOD0", 57, true},         {"Build_Las Vegas_fountain01", 57, true},
        {"Build_Foam01", 55, true},               {"Build_Route 66", 57, true},
        {"Build_StatuePedestal01", 56, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const COrbelline::BuildingNode* entry = BuildingEntry(c.name);
        ASSERT_NE(nullptr, entry);
        EXPECT_EQ(c.transparent, entry->transparent);
        EXPECT_EQ(c.queue, ObjectOf(c.name)->getRenderQueueGroup());
    }
    // The foam draws first, over the water, without depth.
    Ogre::Pass* foam = static_cast<Ogre::Entity*>(ObjectOf("Build_Foam01"))->getSubEntity(0)->getMaterial()
                           ->getTechnique(0)->getPass(0);
    EXPECT_FALSE(foam->getDepthCheckEnabled());
    EXPECT_FALSE(foam->getDepthWriteEnabled());

    EXPECT_EQ(nullptr, BuildingEntry("Build")) << "five letters are no building";
    EXPECT_EQ(nullptr, BuildingEntry("Build_Bare01"));
    EXPECT_EQ(1u, LogLinesWith("Build_Bare01"));
    EXPECT_EQ(1u, LogLinesWith("Rotation_Bare01"));

    // The letter faces the camera with the other letters.
    EXPECT_NE(Scene().letterBillboardNames.end(),
              std::find(Scene().letterBillboardNames.begin(), Scene().letterBillboardNames.end(), "bb_M_letter01"));
    EXPECT_EQ(56, ObjectOf("bb_M_letter01")->getRenderQueueGroup());
    Scene().RemoveLetterBillboards();
}

TEST_F(MarvessaObjectsTest, PumpArmStartsNoddingWithTheSpeedControl)
{
    LoadAndInit();
    ExpectTheTexasPumpNods();
}

TEST_F(MarvessaObjectsTest, APumpThatGotNoObjectOnOneEntryNodsOnTheNext)
{
    // An entry without the scene-object manager: the arm gets no object, its
    // animation stays unplayed.
    LoadPack();
    ObjectManager::DestroyInstance();
    InitAll();
    ASSERT_TRUE(Scene().animatedNodeObjects.empty());
    ASSERT_TRUE(Manager().hasAnimation("Pump_Arm_Texas_anim"));
    Scene().ClearMarvessaObjects();
    LeavePack();
    EXPECT_FALSE(Manager().hasAnimation("Pump_Arm_Texas_anim")) << "the animation goes with its node";

    LoadAndInit();
    ExpectTheTexasPumpNods();
}

TEST_F(MarvessaObjectsTest, RoutesGetFreshClonesOnEveryEntryWithTheirColourKeysAndQueue)
{
    LoadAndInit();
    Ogre::Entity* silk = Manager().getEntity("Route_Silk Road");
    const std::string firstClone = silk->getSubEntity(0)->getMaterialName();
    EXPECT_EQ(49, silk->getRenderQueueGroup());
    EXPECT_EQ("Routes", silk->getSubEntity(0)->getTechnique()->getName());
    EXPECT_EQ(49, Manager().getEntity("Build_Bermudatriangle")->getRenderQueueGroup());
    EXPECT_EQ(57, Manager().getEntity("Build_Route 66")->getRenderQueueGroup()) << "a building, no route of these";
    const COrbelline::BuildingNode* entry = BuildingEntry("Route_Silk Road");
    ASSERT_NE(nullptr, entry);
    EXPECT_TRUE(entry->transparent);
    EXPECT_EQ(4u, Scene().routeLinks.size());

    // Spaces and hyphens become "_"; alpha 1.0 unless the values give one.
    EXPECT_FLOAT_EQ(1.0f, Scene().tuning.GetParameter("Routes.Route_Silk_Road.a", 0.0f).Value);
    EXPECT_FLOAT_EQ(0.85f, Scene().tuning.GetParameter("Routes.Build_Bermudatriangle.a", 0.0f).Value);
    for (const Ogre::MaterialPtr& material : Scene().materialManager->GetObjectMaterials("Route_Silk Road"))
        EXPECT_FALSE(material->getTechnique(0)->getPass(0)->getDepthCheckEnabled()) << material->getName();
    for (const Ogre::Vector4& colour : RouteColours("Route_Silk Road"))
        EXPECT_EQ(Ogre::Vector4(0.98f, 0.78f, 0.3f, 1.0f), colour);

    // Left: the links go, so the materials no longer follow the keys.
    Scene().ClearMarvessaObjects();
    EXPECT_TRUE(Scene().routeLinks.empty());
    Scene().tuning.SetParameter("Routes.Route_Silk_Road.r", 0.1f);
    for (const Ogre::Vector4& colour : RouteColours("Route_Silk Road"))
        EXPECT_FLOAT_EQ(0.98f, colour.x);

    // Entered again: the pack's routes are cloned under new numbers.
    LeavePack();
    LoadAndInit();
    const std::string secondClone = Manager().getEntity("Route_Silk Road")->getSubEntity(0)->getMaterialName();
    EXPECT_NE(firstClone, secondClone);
    EXPECT_EQ(0u, secondClone.rfind("Route_Line 01", 0));
    EXPECT_GT(std::stoul(secondClone.substr(13)), std::stoul(firstClone.substr(13)));
    // The pump's animation was made anew with its node.
    ASSERT_EQ(1u, Scene().animatedNodeObjects.size());
    EXPECT_TRUE(Scene().animatedNodeObjects[0]->IsAnimationStarted(false));
}

TEST_F(MarvessaObjectsTest, AnAlphaOfTheModesValuesIsLeftAlone)
{
    // As the mode's values hand theirs to the scene's values.
    Scene().modeValues = std::make_unique<TuningControl>();
    Scene().modeValues->GetParameter("Routes.Route_Silk_Road.a", 0.4f);
    Scene().tuning.GetParameter("Routes.Route_Silk_Road.a", 0.4f);
    LoadAndInit();
    EXPECT_FLOAT_EQ(0.4f, Scene().tuning.GetParameter("Routes.Route_Silk_Road.a", 0.0f).Value);
    for (const Ogre::Vector4& colour : RouteColours("Route_Silk Road"))
        EXPECT_FLOAT_EQ(0.4f, colour.w);
}

TEST_F(MarvessaObjectsTest, ClearingLeavesNoListLinkModifierOrObjectManager)
{
    LoadAndInit();
    Scene().ClearMarvessaObjects();
    EXPECT_TRUE(Scene().rotatingObjects.empty());
    EXPECT_TRUE(Scene().animatedNodeObjects.empty());
    EXPECT_TRUE(Scene().noiseModifiers.empty());
    EXPECT_TRUE(Scene().buildingNodes.empty());
    EXPECT_TRUE(Scene().rotationLinks.empty() && Scene().fountainLinks.empty() && Scene().routeLinks.empty());
    EXPECT_EQ(m_ModifiersBefore, Scene().nodeModifiers.size());
    EXPECT_EQ(nullptr, ObjectManager::getSingletonPtr());

    // The links are gone from the values: a change reaches no list.
    Scene().rotatingObjects.push_back({Manager().getSceneNode("Rotation_Wheel01"), 0.0f});
    Scene().tuning.SetParameter("Rotation.Rotation_Wheel01Speed", 0.7f);
    EXPECT_FLOAT_EQ(0.0f, Scene().rotatingObjects[0].speed);
    Scene().rotatingObjects.clear();
    m_Globe.run.harness->Frame(2);
}
