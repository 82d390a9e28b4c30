// The lake village: its eight yachts (routes, material sets, trips, pauses
// and the order they sail in), its wet stone, glass and water materials and
// its sun-rays option.
#include "VerdancyHarness.h"

#include "HathercombeHarness.h"

#include <VerdancyKit.h>

#include <CGlobalTimer.h>
#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgreGpuProgram.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
std::unique_ptr<SceneHarness> LoadVerdancy(const std::string& values = "", float step = 1.0f / 30.0f,
                                           const std::map<std::string, std::string>& options = {})
{
    SceneHarnessOptions harnessOptions = LakeOptions();
    harnessOptions.step = step;
    if (!values.empty())
        UseLakeValues(harnessOptions, VerdancyKit::Values(), values);
    for (const auto& [name, value] : options)
        harnessOptions.options[name] = value;
    return LoadLake(new Verdancy(), harnessOptions);
}

double Now()
{
    return CGlobalTimer::getSingleton().total;
}

Ogre::Pass* FirstPassOf(const std::string& material)
{
    const Ogre::MaterialPtr found = Ogre::MaterialManager::getSingleton().getByName(material, Ogre::RGN_AUTODETECT);
    return found ? found->getTechnique(0)->getPass(0) : nullptr;
}

// One trip as the scene sailed it: when its last frame ran, when the next
// yacht started, and whether the yacht was still in view when it did.
struct Trip
{
    const CYacht* yacht;
    double end;
    double handover;
    bool leftInView;
};

// Runs frames until the scene has handed over `count` times (or maxFrames ran).
std::vector<Trip> Sail(SceneHarness& harness, size_t count, int maxFrames)
{
    const Verdancy& lake = Lake(harness);
    std::vector<Trip> trips;
    const CYacht* current = lake.GetCurrentYacht();
    double end = -1.0;
    for (int frame = 0; frame < maxFrames && trips.size() < count; ++frame)
    {
        harness.Frame();
        const CYacht* next = lake.GetCurrentYacht();
        if (next != current)
        {
            const bool inView = current->GetEntity() != next->GetEntity() && current->IsVisible();
            trips.push_back({current, end < 0.0 ? Now() : end, Now(), inView});
            current = next;
            end = -1.0;
        }
        else if (end < 0.0 && current->IsFinished())
        {
            end = Now();
        }
    }
    return trips;
}

size_t IndexOf(const Verdancy& lake, const CYacht* yacht)
{
    return static_cast<size_t>(yacht - lake.GetYachts().data());
}
}

TEST(VerdancyYachtsTest, TwoHullsSailFourRoutesEachInTwoSetsWithTheMissingMaterialLogged)
{
    auto harness = LoadVerdancy("Yacht.Noise.Rotation.Strength.x 0.000001\n"
                                "Yacht.Noise.Rotation.Strength.y 0.0000011\n");
    ASSERT_TRUE(harness);
    const Verdancy& lake = Lake(*harness);
    const std::vector<CYacht>& yachts = lake.GetYachts();
    ASSERT_EQ(yachts.size(), 8u);
    Ogre::SceneManager* scene = lake.sceneManager;
    const auto route = [scene](const std::vector<const char*>& names) {
        std::vector<Ogre::Vector3> points;
        for (const char* name : names)
            points.push_back(scene->getSceneNode(name)->_getDerivedPosition());
        return points;
    };
    // By name, whatever order the file made them in.
    const std::vector<Ogre::Vector3> near = route({"Yacht01_a", "Yacht01_b", "Yacht01_c"});
    const std::vector<Ogre::Vector3> far = route({"Yacht02_a", "Yacht02_b", "Yacht02_c", "Yacht02_d"});
    const std::vector<Ogre::Vector3> nearBack(near.rbegin(), near.rend());
    const std::vector<Ogre::Vector3> farBack(far.rbegin(), far.rend());
    const struct
    {
        const char* entity;
        const std::vector<Ogre::Vector3>* route;
        const char* firstMaterial;
        size_t materials;
    } expected[8] = {{"Yacht01", &near, "Yacht_L1 01", 8},    {"Yacht01", &near, "Yacht_L2 01", 8},
                     {"Yacht01", &far, "Yacht_L1 01", 8},     {"Yacht01", &far, "Yacht_L2 01", 8},
                     {"Yacht02", &nearBack, "Yacht_R1 01", 8}, {"Yacht02", &nearBack, "Yacht_R2 01", 7},
                     {"Yacht02", &farBack, "Yacht_R1 01", 8},  {"Yacht02", &farBack, "Yacht_R2 01", 7}};
    for (size_t i = 0; i < yachts.size(); ++i)
    {
        SCOPED_TRACE("yacht " + std::to_string(i + 1));
        const CYacht& yacht = yachts[i];
        EXPECT_EQ(yacht.GetEntity()->getName(), expected[i].entity);
        EXPECT_EQ(yacht.GetNode()->getName(), std::string("Dummy_") + expected[i].entity);
        EXPECT_EQ(yacht.GetRoute(), *expected[i].route);
        ASSERT_EQ(yacht.GetMaterials().size(), expected[i].materials);
        EXPECT_EQ(yacht.GetMaterials().front()->getName(), expected[i].firstMaterial);
        // Every yacht follows the same tuning.
        EXPECT_FLOAT_EQ(yacht.GetSpeed(), 260.0f);
        EXPECT_FLOAT_EQ(yacht.GetWaitMinimum(), 4.0f);
        EXPECT_FLOAT_EQ(yacht.GetWaitMaximum(), 9.0f);
        EXPECT_FALSE(yacht.GetNoiseRotation().m_EnabledX) << "a strength of 1e-6 leaves its axis off";
        EXPECT_TRUE(yacht.GetNoiseRotation().m_EnabledY);
        EXPECT_TRUE(yacht.GetNoiseTranslation().m_EnabledZ);
    }
    EXPECT_EQ(LinesWith(harness->Log(), "Failed to find yacht material Yacht_R2 08"), 1u);
    EXPECT_EQ(LinesWith(harness->Log(), "Failed to find yacht material"), 1u);

    // The first yacht is already under way, and only its hull is in view.
    const CYacht* first = lake.GetCurrentYacht();
    ASSERT_NE(first, nullptr);
    const float trip = first->GetRouteLength() / first->GetSpeed();
    EXPECT_GT(first->GetSailedTime(), 0.0f);
    EXPECT_LT(first->GetSailedTime(), trip);
    harness->Frame();
    EXPECT_TRUE(first->IsVisible());
    const char* other = first->GetEntity()->getName() == "Yacht01" ? "Yacht02" : "Yacht01";
    EXPECT_FALSE(scene->getEntity(other)->getVisible());
    EXPECT_GT(first->GetNode()->getPosition().distance(first->GetRoute().front()),
              0.5f * first->GetSailedTime() * first->GetSpeed());
    // It wears its set, the sail its second material.
    EXPECT_EQ(first->GetEntity()->getSubEntity(1)->getMaterial(), first->GetMaterials()[1]);
}

TEST(VerdancyYachtsTest, ATripLastsItsRouteOverItsSpeedAndOddRoutesFinishSafely)
{
    auto harness = LoadVerdancy();
    ASSERT_TRUE(harness);
    Verdancy& lake = Lake(*harness);
    Ogre::SceneManager* scene = lake.sceneManager;
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode("TestYacht_node");
    Ogre::Entity* hull = scene->getEntity("Yacht02");
    const Ogre::MaterialPtr sail = hull->getSubEntity(1)->getMaterial();
    const Ogre::MaterialPtr only = Ogre::MaterialManager::getSingleton().getByName("Yacht_L2 01");
    ASSERT_TRUE(only);

    CYacht yacht;
    yacht.SetNode(node);
    yacht.SetEntity(hull);
    yacht.SetMaterials({only});
    yacht.SetRoute({Ogre::Vector3(0, 0, 0), Ogre::Vector3(500000, 0, 0)});
    yacht.AddToTuningControl(lake.tuning, "TestYacht");
    ASSERT_FLOAT_EQ(yacht.GetSpeed(), 100000.0f) << "the speed's own default";
    ASSERT_FLOAT_EQ(yacht.GetRouteLength(), 500000.0f);

    yacht.Start();
    // A short set: the hull wears it, the sail keeps its own.
    EXPECT_EQ(hull->getSubEntity(0)->getMaterial(), only);
    EXPECT_EQ(hull->getSubEntity(1)->getMaterial(), sail);
    const double start = Now();
    double end = -1.0;
    for (int frame = 0; frame < 200 && end < 0.0; ++frame)
    {
        harness->Frame();
        yacht.Move();
        if (yacht.IsFinished())
            end = Now();
    }
    ASSERT_GE(end, 0.0);
    EXPECT_GE(end - start, 5.0 - 1e-3);
    EXPECT_LE(end - start, 5.0 + 1.0 / 30.0 + 1e-3) << "within a frame of five seconds";

    // Started again it sails from the route's start; a route without points
    // (or of one point) gives no place to sail to and finishes at once.
    yacht.Start();
    EXPECT_FALSE(yacht.IsFinished());
    EXPECT_LT(node->getPosition().distance(Ogre::Vector3::ZERO), 50.0f);
    for (const std::vector<Ogre::Vector3>& route : {std::vector<Ogre::Vector3>{}, {Ogre::Vector3(7, 7, 0)}})
    {
        SCOPED_TRACE(route.size());
        yacht.SetRoute(route);
        yacht.Start();
        EXPECT_TRUE(yacht.IsFinished());
        harness->Frame();
        yacht.Move();
        EXPECT_TRUE(yacht.IsFinished());
    }
}

TEST(VerdancyYachtsTest, EveryTripIsFollowedByItsDrawnPauseCountedFromTheTripsLastFrame)
{
    const struct
    {
        float least;
        float most;
    } cases[] = {{10.0f, 20.0f}, {5.0f, 5.0f}};
    constexpr float kStep = 0.25f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.least) + " .. " + std::to_string(c.most));
        auto harness = LoadVerdancy("Yacht.Speed 10000\nYacht.WaitTime.Min " + std::to_string(c.least) +
                                        "\nYacht.WaitTime.Max " + std::to_string(c.most) + "\n",
                                    kStep);
        ASSERT_TRUE(harness);
        const Verdancy& lake = Lake(*harness);
        // Each yacht's first trip as well as its second: nine trips, the
        // first yacht to sail again among them.
        const std::vector<Trip> trips = Sail(*harness, 9, 1200);
        ASSERT_EQ(trips.size(), 9u);
        std::vector<size_t> sailed;
        for (size_t i = 0; i < trips.size(); ++i)
        {
            SCOPED_TRACE("trip " + std::to_string(i + 1));
            const Trip& trip = trips[i];
            EXPECT_FALSE(trip.leftInView) << "a yacht leaves the water before the next one starts";
            sailed.push_back(IndexOf(lake, trip.yacht));
            const double pause = trip.handover - trip.end;
            EXPECT_GE(pause, c.least - 1e-3);
            EXPECT_LE(pause, c.most + kStep + 1e-3);
        }
        EXPECT_EQ(std::set<size_t>(sailed.begin(), sailed.begin() + 8).size(), 8u) << "eight different yachts first";
    }
}

TEST(VerdancyYachtsTest, ThirtyTripsNeverSailOneYachtTwiceInARow)
{
    auto harness = LoadVerdancy("Yacht.Speed 100000\nYacht.WaitTime.Min 0\nYacht.WaitTime.Max 0\n", 0.1f);
    ASSERT_TRUE(harness);
    const std::vector<Trip> trips = Sail(*harness, 30, 400);
    ASSERT_EQ(trips.size(), 30u);
    std::vector<int> uses(8, 0);
    for (size_t i = 0; i < trips.size(); ++i)
    {
        const size_t index = IndexOf(Lake(*harness), trips[i].yacht);
        ASSERT_LT(index, 8u);
        ++uses[index];
        if (i > 0)
        {
            EXPECT_NE(trips[i].yacht, trips[i - 1].yacht) << "trip " << i + 1;
        }
        EXPECT_FALSE(trips[i].leftInView);
    }
    // The least used sail next: after 30 trips each yacht sailed three or four times.
    for (int count : uses)
        EXPECT_TRUE(count == 3 || count == 4) << count;
}

TEST(VerdancySceneTest, SunRaysAreOffOnlyForFalse)
{
    const struct
    {
        const char* value;
        bool on;
    } cases[] = {{"False", false}, {"false", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        auto harness = LoadVerdancy("", 1.0f / 30.0f, {{"EnableSunRays", c.value}});
        ASSERT_TRUE(harness);
        EXPECT_EQ(Lake(*harness).AreSunRaysEnabled(), c.on);
        EXPECT_EQ(Lake(*harness).GetSunRays() != nullptr, c.on);
        if (!c.on)
        {
            EXPECT_FALSE(Lake(*harness).sceneManager->getEntity("bb_Ray01")->getVisible());
        }
    }
}

TEST(VerdancySceneTest, WetStoneMirrorsTheShadowedSkyByItsOwnFresnelStrengths)
{
    auto harness = LoadVerdancy();
    ASSERT_TRUE(harness);
    Ogre::Pass* wet = FirstPassOf("Village/Wet");
    ASSERT_NE(wet, nullptr);
    const Ogre::TextureUnitState* environment = wet->getTextureUnitState("Environment");
    ASSERT_NE(environment, nullptr);
    EXPECT_EQ(environment->_getTexturePtr()->getName(), "Environment_shadow.dds");
    const std::string wetProgram = wet->getFragmentProgramName();
    EXPECT_NE(wet->getFragmentProgram()->getParameter("preprocessor_defines").find("INVERT_CUBEMAP_AXES=1"),
              std::string::npos);
    for (const char* turned : {"SimpleWater", "Village/Glass"})
        EXPECT_EQ(FirstPassOf(turned)->getFragmentProgram()->getParameter("preprocessor_defines").find("INVERT_CUBEMAP_AXES"),
                  std::string::npos)
            << turned;

    for (const char* name : Verdancy::kWetMaterials)
    {
        SCOPED_TRACE(name);
        Ogre::Pass* pass = FirstPassOf(name);
        ASSERT_NE(pass, nullptr);
        if (std::string(name) == "River_wall_wet 01")
        {
            // Drawn without a bump map: its own material, no mirror.
            EXPECT_EQ(pass->getTextureUnitState("Bump"), nullptr);
            EXPECT_EQ(pass->getTextureUnitState("Environment"), nullptr);
            EXPECT_NE(pass->getFragmentProgramName(), wetProgram);
            continue;
        }
        EXPECT_EQ(pass->getFragmentProgramName(), wetProgram);
        ASSERT_NE(pass->getTextureUnitState("Environment"), nullptr);
        EXPECT_EQ(pass->getTextureUnitState("Environment")->_getTexturePtr(), environment->_getTexturePtr());
        // Its own pictures stay.
        EXPECT_NE(pass->getTextureUnitState("Bump")->getTextureName().find("wet_bump"), std::string::npos);
    }

    // The blank and the number of the name become "_01".
    const Ogre::GpuProgramParametersSharedPtr pier =
        FirstPassOf("Lighthouse_bridge_wet 01")->getFragmentProgramParameters();
    const std::string base = "Scene.units_sss.Materials.Lighthouse_bridge_wet_01.";
    const auto fresnel = [&pier] {
        const float* values = pier->getFloatPointer(pier->getConstantDefinition("fresnelParams").physicalIndex);
        return Ogre::Vector3(values[0], values[1], values[2]);
    };
    EXPECT_EQ(fresnel(), Ogre::Vector3(4.0f, 0.08f, 0.75f)) << "the kit's values";
    Lake(*harness).tuning.SetParameter(base + "FresnelPow", 7.0f);
    Lake(*harness).tuning.SetParameter(base + "ReflectFactor", 0.25f);
    EXPECT_EQ(fresnel(), Ogre::Vector3(7.0f, 0.08f, 0.25f));

    Ogre::Pass* spruce = FirstPassOf("Spruce_Twig01");
    ASSERT_NE(spruce, nullptr);
    EXPECT_EQ(spruce->getSourceBlendFactor(), Ogre::SBF_ONE);
    EXPECT_EQ(spruce->getDestBlendFactor(), Ogre::SBF_ZERO);
    EXPECT_EQ(LinesWith(harness->Log(), "Exception"), 0u);
    harness->Frame(3);
}
