#include "GlobeSceneRun.h"

#include "Orbelline/Picker/ObjectPicker.h"
#include "Orbelline/Planes/Plane.h"
#include "Orbelline/Planes/PlaneGroup.h"
#include "Orbelline/Planes/Planes.h"
#include "Orbelline/StarrySky/Sun.h"
#include "Orbelline/Weather/WeatherPlace.h"

#include <CPowerManager.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Orbelline3D;

namespace
{
const OrbellineObject* Find(COrbelline& scene, size_t group, const std::string& name)
{
    for (const OrbellineObject& object : scene.objectsGroups[group].GetRecords())
        if (object.name == name)
            return &object;
    return nullptr;
}

// The groups that hold an object of this name.
std::vector<size_t> GroupsOf(COrbelline& scene, const std::string& name)
{
    std::vector<size_t> groups;
    for (size_t i = 0; i < scene.objectsGroups.size(); ++i)
        if (Find(scene, i, name))
            groups.push_back(i);
    return groups;
}

size_t CountNodesBelow(Ogre::Node* node, const std::string& prefix)
{
    size_t count = node->getName().rfind(prefix, 0) == 0 ? 1 : 0;
    for (Ogre::Node* child : node->getChildren())
        count += CountNodesBelow(child, prefix);
    return count;
}
}

TEST(GlobeObjectsTest, CitiesGoToTheGroupOfTheirClassWithAWeatherPlace)
{
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;

    struct Case
    {
        const char* name;
        size_t group;
        uint64_t cityClass;
        int32_t weatherID;
    };
    for (const Case& c : {Case{"CITY_Washington", 10, 2, 4140963}, Case{"CITY_Canberra", 10, 2, 2172517},
                          Case{"CITY_Tokyo", 9, 1, 1850147}, Case{"CITY_Sao Paulo", 0, 0, 3448439},
                          Case{"CITY_Paris", 0, 0, 2988507}, Case{"AS_Vostok", 1, 0, 6255152}})
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GroupsOf(scene, c.name), std::vector<size_t>{c.group});
        const OrbellineObject* object = Find(scene, c.group, c.name);
        ASSERT_NE(object, nullptr);
        ASSERT_NE(object->weatherPlace, nullptr);
        EXPECT_EQ(object->weatherPlace->batchIndex, c.cityClass);
        EXPECT_EQ(object->weatherPlace->weatherID, c.weatherID);
        EXPECT_EQ(object->weatherPlace->position, object->position);
    }
    // Other places carry no weather.
    ASSERT_NE(Find(scene, 4, "CAPE_Horn"), nullptr);
    EXPECT_EQ(Find(scene, 4, "CAPE_Horn")->weatherPlace, nullptr);
}

TEST(GlobeObjectsTest, EveryTypeFillsItsGroupOnceWithItsQueueAndPointFlags)
{
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;

    struct Case
    {
        const char* name;
        size_t group;
        bool extra;
    };
    for (const Case& c : {Case{"ARCHIPELAGO_Westman Islands", 3, false}, Case{"ISLAND_Puerto Rico", 2, true},
                          Case{"ISLAND_Iceland", 2, false}, Case{"CAPE_Horn", 4, false},
                          Case{"PEN_Kamchatka", 5, false}, Case{"OO_Mariana Trench", 6, false},
                          Case{"WF_Angel Falls", 6, false}, Case{"POLE_North", 7, false},
                          Case{"GO_Antimeridian", 7, true}, Case{"LAKE_Leman", 8, false},
                          Case{"SEA_Black Sea", 8, false}, Case{"OCEAN_Pacific", 8, false},
                          Case{"HS_Russia", 11, false}, Case{"STATE_Bavaria", 11, false}})
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GroupsOf(scene, c.name), std::vector<size_t>{c.group});
        if (const OrbellineObject* object = Find(scene, c.group, c.name))
            EXPECT_EQ(object->extra, c.extra);
    }
    // Country labels are read in capitals.
    EXPECT_EQ(Find(scene, 11, "HS_Russia")->label, L"RUSSIA");
    for (size_t i = 0; i < scene.objectsGroups.size(); ++i)
    {
        EXPECT_EQ(scene.objectsGroups[i].m_uRenderQueueGroup, 70 + 2 * i) << i;
        EXPECT_EQ(scene.objectsGroups[i].m_iCaptionFlags, i == 8 || i == 11 ? 3 : 0) << i;
    }

    std::vector<size_t> sizes;
    for (COrbellineObjectsGroup& group : scene.objectsGroups)
        sizes.push_back(group.GetRecords().size());
    scene.DestroyModeObjects();
    scene.LoadGlobe();
    for (size_t i = 0; i < scene.objectsGroups.size(); ++i)
        EXPECT_EQ(scene.objectsGroups[i].GetRecords().size(), sizes[i]) << "filled again: group " << i;
}

TEST(GlobeObjectsTest, SmallCountriesAndLakeGenevaArePickedByTheirCaptions)
{
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    size_t texts = 0;
    for (const CObjectPicker::ObjectPtr& object : scene.pickObjects)
        texts += object->GetType() == CObjectPicker::kCaption;
    EXPECT_EQ(texts, 23u);
}

TEST(GlobeBillboardsTest, NamesOfFiveCharactersOrMoreFaceTheCameraByTheirPrefix)
{
    GlobeSceneRun run(new COrbelline());
    ASSERT_TRUE(run.harness->Load());
    COrbelline& scene = *run.scene;
    Ogre::SceneManager* sceneManager = scene.sceneManager;
    for (const char* name : {"bb_X", "bb_XY", "bb3_XY", "cc_XY"})
    {
        Ogre::Entity* entity = sceneManager->createEntity(name, Ogre::SceneManager::PT_CUBE);
        entity->setRenderQueueGroup(50);
        sceneManager->getRootSceneNode()->createChildSceneNode(name)->attachObject(entity);
    }
    const size_t before = scene.billboards.GetCount();
    scene.InitBillboards();
    EXPECT_EQ(scene.billboards.GetCount(), before + 2);
    EXPECT_EQ(sceneManager->getEntity("bb_X")->getRenderQueueGroup(), 50);
    EXPECT_EQ(sceneManager->getEntity("bb_XY")->getRenderQueueGroup(), 57);
    EXPECT_EQ(sceneManager->getEntity("bb3_XY")->getRenderQueueGroup(), 55);
    EXPECT_EQ(sceneManager->getEntity("cc_XY")->getRenderQueueGroup(), 50);
    const auto& participants = CPowerManager::getSingleton().GetParticipants();
    EXPECT_NE(std::find(participants.begin(), participants.end(), &scene.billboards), participants.end());
}

TEST(GlobePlanesTest, PlaneLightsFaceTheCameraUntilThePlaneGoesAndPlanesShowOnlyInLitModes)
{
    for (int mode : {0, 1, 2, 3})
    {
        SCOPED_TRACE(mode);
        GlobeSceneRun run(new COrbelline());
        ASSERT_TRUE(run.harness->Load());
        COrbelline& scene = *run.scene;
        scene.lightingMode = mode;
        const size_t before = scene.billboards.GetCount();
        scene.InitFlyingObjects();
        ASSERT_FALSE(scene.planes->GetGroups().empty());

        size_t lights = 0;
        for (CPlaneGroup* group : scene.planes->GetGroups())
        {
            EXPECT_EQ(group->enabled, mode >= 2);
            for (const std::shared_ptr<CPlane>& plane : group->GetPlanes())
            {
                const size_t own = CountNodesBelow(plane->GetNode(), "bb2_");
                EXPECT_GE(own, 2u) << plane->GetNode()->getName();
                lights += own;
            }
        }
        EXPECT_EQ(scene.planesVisible, mode >= 2);
        EXPECT_EQ(scene.billboards.GetCount(), before + lights);
        run.harness->Frame(3);

        CPowerManager::getSingleton().RemoveParticipant(scene.planes.get());
        scene.planes.reset();
        EXPECT_EQ(scene.billboards.GetCount(), before) << "every light left with its plane";
        run.harness->Frame(1);
    }
}

namespace
{
// The planes layer taken from the scene, which then steps no plane and
// leaves the contrails as last written; it goes back to the scene at the end.
struct HeldPlanes
{
    explicit HeldPlanes(COrbelline& scene)
        : scene(scene)
        , planes(std::move(scene.planes))
    {
    }
    ~HeldPlanes() { scene.planes = std::move(planes); }
    COrbelline& scene;
    std::unique_ptr<CPlanes> planes;
};

Ogre::Vector3 SunDirection(const COrbelline& scene)
{
    return scene.sun->GetNode()->_getDerivedPosition().normalisedCopy();
}

// Where a point shows in the window, in pixels (x, y, and w > 0 when in front).
Ogre::Vector3 OnScreen(const COrbelline& scene, const SceneHarness& harness, const Ogre::Vector3& point)
{
    const Ogre::Vector4 clip = scene.camera->getProjectionMatrix() * scene.camera->getViewMatrix() *
                               Ogre::Vector4(point.x, point.y, point.z, 1.0f);
    return {(clip.x / clip.w * 0.5f + 0.5f) * harness.Width(), (0.5f - clip.y / clip.w * 0.5f) * harness.Height(),
            clip.w};
}

// A contrail point well faded in, within 30 degrees of the equator (where a
// day and a night are half a day apart), with its group; with a harness, one
// that the camera sees inside the window.
struct ContrailPoint
{
    CPlaneGroup* group = nullptr;
    Ogre::Vector3 position;
};

ContrailPoint FindContrailPoint(const COrbelline& scene, const SceneHarness* harness = nullptr)
{
    const auto inView = [&](const TracePoint& point) {
        if (!harness)
            return true;
        const Ogre::Vector3 at = OnScreen(scene, *harness, point.position);
        return point.viewAlpha > 0.9f && at.z > 0.0f && at.x > 10.0f && at.x < harness->Width() - 10.0f &&
               at.y > 10.0f && at.y < harness->Height() - 10.0f;
    };
    for (CPlaneGroup* group : scene.planes->GetGroups())
        for (const std::shared_ptr<CPlane>& plane : group->GetPlanes())
            for (const PlaneTrace& trace : plane->GetTraces())
                for (const TracePoint& point : trace.points)
                    if (point.age > 0.2f && point.age < 0.4f &&
                        std::abs(point.position.normalisedCopy().z) < 0.5f && inView(point))
                        return {group, point.position};
    return {};
}

// How much brighter the contrail makes the picture around its point: the
// largest gain in the sum of red, green and blue over the pixels near it.
// The planes stand still meanwhile, so both pictures have the same contrails.
int ContrailGain(COrbelline& scene, SceneHarness& harness, const ContrailPoint& contrail)
{
    HeldPlanes held(scene);
    const Ogre::Vector3 at = OnScreen(scene, harness, contrail.position);
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    const auto frame = [&](bool shown) {
        contrail.group->GetTraceEntity()->setVisible(shown);
        harness.Frame(1);
        return harness.Pixels();
    };
    const std::vector<uint8_t> with = frame(true);
    const std::vector<uint8_t> without = frame(false);
    contrail.group->GetTraceEntity()->setVisible(true);
    int gain = 0;
    for (int row = std::max(0, y - 8); row < std::min<int>(harness.Height(), y + 9); ++row)
        for (int column = std::max(0, x - 8); column < std::min<int>(harness.Width(), x + 9); ++column)
        {
            const size_t pixel = (static_cast<size_t>(row) * harness.Width() + column) * 4;
            int difference = 0;
            for (size_t channel = 0; channel < 3; ++channel)
                difference += with[pixel + channel] - without[pixel + channel];
            gain = std::max(gain, difference);
        }
    return gain;
}
}

// In the day-night lighting a contrail is lit by the sun like the globe
// below it: bright where the sun stands above it, dark half a day later.
TEST(GlobePlanesTest, AContrailIsLitOnTheDaySideAndDarkOnTheNightSide)
{
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    SceneHarness& harness = *globe.run.harness;
    scene.rotationSpeed = 0.0f;
    scene.SetLightingMode(2);
    scene.InitFlyingObjects();
    harness.Frame(150);
    const ContrailPoint laid = FindContrailPoint(scene);
    ASSERT_NE(nullptr, laid.group) << "planes have laid contrails";
    // Laid points stay where they are while their plane flies on.
    const Ogre::Vector3 up = laid.position.normalisedCopy();
    TourLookAt(scene, harness, Ogre::Math::ASin(up.z).valueDegrees(), Ogre::Math::ATan2(up.x, -up.y).valueDegrees(),
               0.5f);
    const ContrailPoint contrail = FindContrailPoint(scene, &harness);
    ASSERT_NE(nullptr, contrail.group) << "a contrail in view";

    const Ogre::Vector3 place = contrail.position.normalisedCopy();
    const float sunHeight = place.dotProduct(SunDirection(scene));
    const int firstGain = ContrailGain(scene, harness, contrail);

    harness.SetDate(harness.Date() + std::chrono::hours(12));
    harness.Frame(2);
    const float laterSunHeight = place.dotProduct(SunDirection(scene));
    ASSERT_LT(sunHeight * laterSunHeight, 0.0f) << "the contrail changed sides: sun height " << sunHeight << ", then "
                                                << laterSunHeight;
    const int laterGain = ContrailGain(scene, harness, contrail);

    const int day = sunHeight > 0.0f ? firstGain : laterGain;
    const int night = sunHeight > 0.0f ? laterGain : firstGain;
    EXPECT_GT(day, 30) << "lit by day";
    EXPECT_LT(night, day / 4) << "dark at night";
}
