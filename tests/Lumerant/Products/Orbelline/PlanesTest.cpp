// The airplanes layer on the kit's globe under the scene harness: target
// zones read from disk, candidate zones, flights, groups and clones, lights
// and contrails.
#include "PlanesScene.h"
#include "ShadingGlobeScene.h"

#include "Orbelline/Lighting/LightingEffect.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/Lighting/ScatteringEffect.h"
#include "Orbelline/Picker/ObjectPicker.h"

#include "Orbelline/Planes/Dispatcher.h"
#include "Orbelline/Planes/GlobeCameraPosition.h"
#include "Orbelline/Planes/NextNumberedName.h"
#include "Orbelline/Planes/Plane.h"
#include "Orbelline/Planes/PlaneGroup.h"
#include "Orbelline/Planes/Planes.h"

#include <CGlobalTimer.h>
#include <GeometryHelpers.h>
#include <HostTestTools.h>
#include <SceneGraphUtil.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <ImageFiles.h>

#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <optional>

using namespace Orbelline3D;

namespace
{
const char* const kBadZones = "PlaneZonesTest";

// Zone files with faults, each in a folder the harness adds.
void WriteZoneFiles(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/LoneHeader.txt") << "Z:\n10\t20\t2\n0\n";
    std::ofstream(folder + "/TwoNumbers.txt") << "Z:\tA\n10\t20\n0\t1\nZ:\tB\n30\t40\t3\n0\n";
    std::ofstream(folder + "/TwoHeaders.txt") << "Z:\tA\nZ:\tB\n30\t40\t3\n0\n";
    std::ofstream(folder + "/BadTarget.txt") << "Z:\tA\n10\t20\t2\n+1\t-2\tx\t3\nZ:\tB\n30\t40\t3\n0\n";
    std::ofstream(folder + "/UnknownZone.txt") << "Z:\tA\n10\t20\t2\n7\nZ:\tB\n1e1\t40\t3\n0\n";
}

// The vertex layout of the group's contrail mesh, and its floats a vertex.
const Ogre::VertexDeclaration* TraceDeclaration(const CPlaneGroup& group)
{
    return group.GetTraceEntity()->getMesh()->getSubMesh(0)->vertexData->vertexDeclaration;
}

size_t TraceVertexFloats(const CPlaneGroup& group)
{
    return TraceDeclaration(group)->getVertexSize(0) / sizeof(float);
}

class PlanesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string zones = TestPaths::BinDir() + "/TestData/" + kBadZones;
        WriteZoneFiles(zones);
        harness = MakePlanesHarness(scene, {zones});
        ASSERT_TRUE(harness->Load()) << ::testing::PrintToString(harness->Log().Lines());
        m_ZonesBefore = CDispatcher::Instance().Zones();
        CDispatcher::Instance().LoadTargetZones();
    }

    // The dispatcher serves the whole process: the globe scenes of later
    // tests fly by the zones it had before these tests changed them.
    void TearDown() override
    {
        if (m_ZonesBefore)
            CDispatcher::Instance().Zones() = *m_ZonesBefore;
    }

    size_t LogCount(const std::string& text)
    {
        size_t count = 0;
        for (const std::string& line : harness->Log().Lines())
            count += line.find(text) != std::string::npos;
        return count;
    }

    PlanesScene* scene = nullptr;
    std::unique_ptr<SceneHarness> harness;

private:
    std::optional<std::vector<TargetZone>> m_ZonesBefore;
};
}

TEST(NextNumberedNameTest, CountsOnTwoDigitsAndStartsASeriesOtherwise)
{
    const std::pair<const char*, const char*> cases[] = {
        {"M", "M_01"}, {"M_01", "M_02"}, {"M_99", "M_100"}, {"M_100", "M_100_01"}, {"M07", "M07_01"}};
    for (const auto& [name, next] : cases)
        EXPECT_EQ(next, NextNumberedName(name)) << name;
}

TEST(TraceAlphaByteTest, SaturatesWhatTheValuesAskBeyondFull)
{
    // A trace alpha above full (the values may ask for it) once wrapped in the byte cast.
    const std::pair<float, uint32_t> cases[] = {{-0.5f, 0u}, {0.0f, 0u}, {0.5f, 127u}, {1.0f, 255u}, {1.3f, 255u}, {4.0f, 255u}};
    for (const auto& [alpha, byte] : cases)
        EXPECT_EQ(byte, TraceAlphaByte(alpha)) << alpha;
}

TEST_F(PlanesTest, ZoneFilesWithFaultsKeepWhatWasReadAndLogEachFaultOnce)
{
    struct Case
    {
        const char* file;
        size_t zones;
        size_t faults;
        float longitude0, latitude0, size0;
        std::vector<int64_t> targets0;
    };
    const Case cases[] = {
        {"LoneHeader.txt", 0, 0, 0, 0, 0, {}},
        {"TwoNumbers.txt", 2, 1, 10, 20, 0, {}},
        {"TwoHeaders.txt", 1, 1, 0, 0, 0, {}},
        {"BadTarget.txt", 2, 1, 10, 20, 2, {1, -2}},
        {"UnknownZone.txt", 2, 0, 10, 20, 2, {7}},
    };
    for (const Case& c : cases)
    {
        const size_t before = LogCount("Exception while reading zones.");
        const std::vector<TargetZone> zones = CDispatcher::ReadTargetZones(c.file);
        EXPECT_EQ(c.faults, LogCount("Exception while reading zones.") - before) << c.file;
        ASSERT_EQ(c.zones, zones.size()) << c.file;
        if (zones.empty())
            continue;
        EXPECT_EQ(c.longitude0, zones[0].longitude) << c.file;
        EXPECT_EQ(c.latitude0, zones[0].latitude) << c.file;
        EXPECT_EQ(c.size0, zones[0].size) << c.file;
        EXPECT_EQ(c.targets0, zones[0].targets) << c.file;
    }
    // The unknown zone 7 is never chosen: with nothing in range zone 0 offers no target.
    CDispatcher& dispatcher = CDispatcher::Instance();
    dispatcher.Zones() = CDispatcher::ReadTargetZones("UnknownZone.txt");
    float latitude = 20.0f;
    float longitude = 10.0f;
    Ogre::Vector3 at;
    SphericalToCartesian(at, latitude, longitude, 19000.0f);
    EXPECT_TRUE(dispatcher.GetCandidateZones(at, Ogre::Vector3::UNIT_Z, 0).empty());
}

TEST_F(PlanesTest, CandidatesLieStrictlyBetween20And100DegreesAndNeedTheSmallestTurns)
{
    CDispatcher& dispatcher = CDispatcher::Instance();
    // Zones on the equator at the given longitudes; the plane stands at 0 N 0 E heading east.
    const float longitudes[] = {20.0f, 100.0f, 30.0f, 60.0f, 90.0f, -40.0f};
    dispatcher.Zones().clear();
    for (float longitude : longitudes)
        dispatcher.Zones().push_back({0.0f, longitude, 1.0f, {}});
    float latitude = 0.0f;
    float longitude = 0.0f;
    Ogre::Vector3 at;
    SphericalToCartesian(at, latitude, longitude, 19000.0f);
    float eastLongitude = 1.0f;
    Ogre::Vector3 east;
    SphericalToCartesian(east, latitude, eastLongitude, 19000.0f);
    const Ogre::Vector3 heading = (east - at).normalisedCopy();
    std::vector<int64_t> candidates = dispatcher.GetCandidateZones(at, heading, -1);
    std::sort(candidates.begin(), candidates.end());
    EXPECT_EQ((std::vector<int64_t>{2, 3, 4}), candidates) << "20 and 100 degrees out; the zone behind turns most";

    // Nothing in range: zone z's targets, whatever their distance.
    float farLongitude = -170.0f;
    Ogre::Vector3 far;
    SphericalToCartesian(far, latitude, farLongitude, 19000.0f);
    dispatcher.Zones()[0].targets = {5, 0};
    EXPECT_EQ((std::vector<int64_t>{5, 0}), dispatcher.GetCandidateZones(far, heading, 0));
    // A start with nothing in range draws one zone of all.
    dispatcher.Zones() = {{0.0f, 0.0f, 1.0f, {}}};
    EXPECT_EQ((std::vector<int64_t>{0}), dispatcher.GetCandidateZones(at, heading, -1));
    // A target lies at the plane's radius.
    dispatcher.Zones() = {{0.0f, 40.0f, 2.0f, {}}};
    CPlane& plane = *scene->Group("unique")->GetPlanes()[0];
    plane.GetNode()->setPosition(at);
    ASSERT_TRUE(dispatcher.AddPlane(&plane));
    EXPECT_NEAR(19000.0f, dispatcher.FindRoute(&plane)->at(1).point.length(), 0.01f);
    dispatcher.RemovePlane(&plane);
}

TEST_F(PlanesTest, GroupsFollowTheModelNames)
{
    ASSERT_NE(nullptr, scene->Group("Europe"));
    EXPECT_EQ(2u, scene->Group("Europe")->GetPlanes().size());
    EXPECT_NE(nullptr, scene->Group("North_Atlantic"));
    EXPECT_NE(nullptr, scene->Group("unique"));
    EXPECT_EQ(3u, scene->planes->GetGroups().size()) << "Plane_Europe joins no group";
    EXPECT_EQ("Plane_Europe", scene->Group("Europe")->GetPlanes()[0]->GetName());
    EXPECT_EQ(2u, scene->Group("Europe")->GetPlanes()[0]->GetEmitters().size());
}

TEST_F(PlanesTest, FlightsKeepTheirRadiusAndStartOneAFrame)
{
    CPlaneGroup* europe = scene->Group("Europe");
    scene->stepping = false;
    CObjectPicker picker(scene->camera, &scene->tuning);
    europe->SetPicker(&picker);
    europe->Update();
    EXPECT_EQ(1u, europe->FlyingCount()) << "one start per frame";
    for (int i = 0; i < 10000; ++i)
        europe->Update();
    size_t flying = 0;
    for (const auto& plane : europe->GetPlanes())
    {
        if (!plane->IsFlying())
            continue;
        ++flying;
        EXPECT_NEAR(plane->GetRadius(), plane->GetNode()->getPosition().length(), 0.01f);
        EXPECT_FALSE(std::isnan(plane->GetNode()->getPosition().x));
    }
    EXPECT_GT(flying, 2u) << "clones join when all planes fly";
    EXPECT_EQ("Plane_Europe_03", europe->GetPlanes()[2]->GetNode()->getName());
    EXPECT_EQ("Plane_Europe_03_material", europe->GetPlanes()[2]->GetEntity()->getSubEntity(0)->getMaterialName());
    ASSERT_EQ(europe->GetPlanes().size() - 2, picker.GetObjects().size()) << "every copy is a pick object";
    EXPECT_EQ(europe->GetPlanes()[2], picker.GetObjects()[0]);
    europe->SetPicker(nullptr);
}

TEST_F(PlanesTest, UniqueNeverClonesAndMaxActivePlanesZeroStartsNone)
{
    scene->stepping = false;
    CPlaneGroup* unique = scene->Group("unique");
    for (int i = 0; i < 5; ++i)
        unique->Update();
    EXPECT_EQ(1u, unique->GetPlanes().size());
    scene->tuning.SetParameter("Airplane.North_Atlantic.MaxActivePlanes", 0.0f);
    CPlaneGroup* atlantic = scene->Group("North_Atlantic");
    for (int i = 0; i < 5; ++i)
        atlantic->Update();
    EXPECT_EQ(0u, atlantic->FlyingCount());
}

TEST_F(PlanesTest, ContrailsAreLaidAt40PointsAndStreamedIntoOneMesh)
{
    scene->stepping = false;
    CPlaneGroup* atlantic = scene->Group("North_Atlantic");
    atlantic->Update();
    const CPlane& plane = *atlantic->GetPlanes()[0];
    ASSERT_TRUE(plane.IsFlying());
    ASSERT_EQ(2u, plane.GetTraces().size());
    for (const PlaneTrace& trace : plane.GetTraces())
    {
        EXPECT_EQ(40u, trace.points.size());
        for (const TracePoint& point : trace.points)
            EXPECT_EQ(0.0f, point.age);
    }
    for (int i = 0; i < 200; ++i)
        atlantic->Update();
    size_t points = 0;
    size_t segments = 0;
    for (const auto& each : atlantic->GetPlanes())
        for (const PlaneTrace& trace : each->GetTraces())
        {
            EXPECT_LE(trace.points.size(), 41u);
            points += trace.points.size();
            segments += trace.points.size() - 1;
        }
    ASSERT_NE(nullptr, atlantic->GetTraceEntity());
    const Ogre::SubMesh* sub = atlantic->GetTraceEntity()->getMesh()->getSubMesh(0);
    EXPECT_EQ(2 * points, sub->vertexData->vertexCount);
    EXPECT_EQ(6 * segments, sub->indexData->indexCount);

    // The last plane retired: nothing is drawn.
    for (const auto& each : atlantic->GetPlanes())
        each->Update(true);
    atlantic->UpdateTraces();
    EXPECT_EQ(0u, sub->vertexData->vertexCount);
    EXPECT_EQ(0u, sub->indexData->indexCount);
}

TEST_F(PlanesTest, LightsFlashOnTheNightSideOnly)
{
    scene->stepping = false;
    CPlane& plane = *scene->Group("unique")->GetPlanes()[0];
    EXPECT_EQ(1u, plane.GetRedLights().size());
    EXPECT_EQ(1u, plane.GetWhiteLights().size());
    EXPECT_EQ(3u, plane.GetLightBillboards().size()) << "bbWingLight is a light, WingLight not";
    scene->Group("unique")->Update();
    plane.SetLightsEnabled(true);
    // The sun on -Y: the plane on +Y is on the night side.
    plane.GetNode()->setPosition(0.0f, 19000.0f, 0.0f);
    const auto shown = [](const std::list<Ogre::Entity*>& lights) { return lights.front()->isVisible(); };
    const std::pair<double, int> times[] = {{0.5, 1}, {1.0, 0}, {1.5, 2}};
    for (const auto& [time, lit] : times)
    {
        // An unstarted clock takes the timer's reading and adds nothing.
        plane.lightClock.started = false;
        plane.lightClock.time = time;
        plane.UpdateLights();
        EXPECT_EQ(lit == 1, shown(plane.GetRedLights())) << time;
        EXPECT_EQ(lit == 2, shown(plane.GetWhiteLights())) << time;
    }
    plane.GetNode()->setPosition(0.0f, -19000.0f, 0.0f);
    plane.lightClock.started = false;
    plane.lightClock.time = 0.5;
    plane.UpdateLights();
    EXPECT_FALSE(shown(plane.GetRedLights())) << "none by day";
    EXPECT_FALSE(shown(plane.GetLightBillboards()));
}

TEST_F(PlanesTest, ASecondLayerDoesNotReadTheZonesAgain)
{
    CDispatcher::Instance().Zones().resize(1);
    scene->planes.reset();
    scene->planes = std::make_unique<CPlanes>(scene->sceneManager, nullptr);
    scene->planes->Init("planes.SSS", &scene->tuning);
    EXPECT_EQ(1u, CDispatcher::Instance().Zones().size());
}

TEST_F(PlanesTest, TheFadeOutScalesGiveFullAndNoBaseAlpha)
{
    scene->stepping = false;
    ShadingGlobeScene::Sun sun;
    sun.SetNode(scene->sceneManager->getSceneNode("bb2_Sun01"));
    CLightingEffect lighting(&scene->tuning);
    CScatteringEffect scattering(&sun, &scene->tuning);
    COrbellineMaterialManager materials(scene->sceneManager, &scene->tuning, &scattering, &lighting);
    scene->planes.reset();
    scene->planes = std::make_unique<CPlanes>(scene->sceneManager, &materials);
    scene->planes->Init("planes.SSS", &scene->tuning);
    CPlaneGroup* unique = scene->Group("unique");
    unique->Update();
    ASSERT_NE(nullptr, unique->GetTraceEntity());
    const auto constant = [](const Ogre::MaterialPtr& material, Ogre::GpuProgramType type, const char* name) {
        Ogre::GpuProgramParametersSharedPtr parameters =
            material->getTechnique(0)->getPass(0)->getGpuProgramParameters(type);
        return parameters->getFloatPointer(parameters->getConstantDefinition(name).physicalIndex);
    };
    const auto baseAlpha = [&constant](const Ogre::MaterialPtr& material) {
        return constant(material, Ogre::GPT_FRAGMENT_PROGRAM, "baseAlpha")[0];
    };
    const std::string planeMaterial = unique->GetPlanes()[0]->GetEntity()->getName() + "_material";
    for (const auto& [scale, expected] : {std::pair<float, float>{-0.5f, 1.0f}, {-0.75f, 0.0f}})
    {
        unique->UpdateForScale(scene->planes->BaseAlphaForScale(scale));
        EXPECT_EQ(expected, baseAlpha(Ogre::MaterialManager::getSingleton().getByName(planeMaterial, "Planes")))
            << scale;
        EXPECT_EQ(expected, baseAlpha(unique->GetTraceMaterial())) << scale;
    }

    // The scattering and day-night variants fade as the plain materials do.
    scene->tuning.SetParameter("Airplane.Alpha.Power", 2.0f);
    scene->tuning.SetParameter("Airplane.TraceAlpha.Power", 3.0f);
    unique->UpdateForScale(0.5f);
    for (const auto& [entity, power] : {std::pair<std::string, float>{unique->GetPlanes()[0]->GetEntity()->getName(), 2.0f},
                                        {unique->GetTraceEntity()->getName(), 3.0f}})
    {
        const std::list<Ogre::MaterialPtr> variants = materials.GetObjectMaterials(entity);
        EXPECT_GE(variants.size(), 3u) << entity;
        for (const Ogre::MaterialPtr& material : variants)
        {
            EXPECT_EQ(0.5f, baseAlpha(material)) << material->getName();
            EXPECT_EQ(power, constant(material, Ogre::GPT_VERTEX_PROGRAM, "alpha_params")[3]) << material->getName();
        }
    }
    scene->planes.reset();
}

namespace
{
// A point on the equator.
Ogre::Vector3 OnEquator(float longitude, float radius)
{
    float latitude = 0.0f;
    Ogre::Vector3 point;
    return SphericalToCartesian(point, latitude, longitude, radius);
}
}

TEST_F(PlanesTest, PlanesTurnOnlyBeyondTwoDegreesAndEndATurnOnTheIncrementThatPassesZero)
{
    scene->stepping = false;
    CGlobalTimer::getSingleton().delta = 1.0f / 30.0f;
    CDispatcher& dispatcher = CDispatcher::Instance();
    CPlane& plane = *scene->Group("unique")->GetPlanes()[0];
    const Ogre::Vector3 at = OnEquator(0.0f, 19000.0f);
    const Ogre::Vector3 up = at.normalisedCopy();
    const Ogre::Vector3 east = Ogre::Vector3::UNIT_Z.crossProduct(up);
    // Each zone a single point (size 0) 40 degrees east, at a latitude off the heading.
    for (const float latitude : {0.5f, 10.0f})
    {
        dispatcher.Zones() = {{latitude, 40.0f, 0.0f, {}}};
        plane.StartFlight();
        ASSERT_TRUE(plane.IsFlying());
        plane.GetNode()->setPosition(at);
        plane.GetNode()->setOrientation(Ogre::Quaternion(up.crossProduct(east), up, east));
        dispatcher.RemovePlane(&plane);
        ASSERT_TRUE(dispatcher.AddPlane(&plane));
        plane.Fly();
        if (latitude < 2.0f)
        {
            EXPECT_EQ(0.0f, plane.GetTotalTurn()) << "within 2 degrees of the heading";
            continue;
        }
        EXPECT_GT(plane.GetTotalTurn(), 5.0f) << "north of an eastward heading";
        EXPECT_NEAR(0.0f, plane.GetHeading().angleBetween(east).valueDegrees(), 0.1f)
            << "the turn begins with the next step";
        const float increment = CGlobalTimer::getSingleton().delta * 6.0f;
        const float total = plane.GetTotalTurn();
        float previous = plane.GetRemainingTurn();
        int steps = 0;
        while (plane.GetRemainingTurn() != 0.0f && steps < 10000)
        {
            previous = plane.GetRemainingTurn();
            plane.Fly();
            ++steps;
        }
        EXPECT_NEAR(std::ceil(total / increment), steps, 1.0) << total;
        EXPECT_LE(std::abs(previous), increment * 1.0001f) << "the last increment passes 0, unshortened";
        EXPECT_EQ(0.0f, plane.GetTotalTurn());
    }
}

TEST_F(PlanesTest, AStoppedClockStillMovesAPlaneByOneStepOf33Milliseconds)
{
    scene->stepping = false;
    CPlane& plane = *scene->Group("unique")->GetPlanes()[0];
    scene->Group("unique")->Update();
    ASSERT_TRUE(plane.IsFlying());
    CGlobalTimer::getSingleton().delta = 0.0f;
    const Ogre::Vector3 before = plane.GetNode()->getPosition();
    plane.Fly();
    const float arc = before.distance(plane.GetNode()->getPosition()) / plane.GetRadius();
    EXPECT_NEAR(plane.GetAngularSpeed() * 0.033f, arc, 1e-6f);
}

TEST_F(PlanesTest, WhenTheCameraSeesEveryCandidateAPlaneStartsOppositeIt)
{
    scene->stepping = false;
    scene->tuning.SetParameter("Airplane.AlphaDecreaseBase", 10.0f);
    CPlane& plane = *scene->Group("unique")->GetPlanes()[0];
    plane.StartFlight();
    const Ogre::Vector3 opposite = -GlobeCameraPosition().normalisedCopy() * plane.GetRadius();
    EXPECT_LT(plane.GetNode()->getPosition().distance(opposite), 0.01f);
}

TEST_F(PlanesTest, OnlyAFlyingPlaneIsHitByAPickRay)
{
    scene->stepping = false;
    CPlane& plane = *scene->Group("unique")->GetPlanes()[0];
    const Ogre::Vector3 camera = GlobeCameraPosition();
    plane.GetNode()->setPosition(camera.normalisedCopy() * 19000.0f);
    const Ogre::Ray ray(camera, (plane.GetNode()->getPosition() - camera).normalisedCopy());
    EXPECT_FALSE(plane.Intersect(ray, 0.0f, 0.0f).hit) << "idle";
    plane.StartFlight();
    const Ogre::Ray atPlane(camera, (plane.GetNode()->getPosition() - camera).normalisedCopy());
    ASSERT_TRUE(plane.IsFlying());
    const CObjectPicker::Hit hit = plane.Intersect(atPlane, 0.0f, 0.0f);
    EXPECT_TRUE(hit.hit) << "from the camera's distance";
    EXPECT_LT(hit.point.distance(plane.GetNode()->getPosition()), 200.0f);
}

TEST_F(PlanesTest, ThirtySimulatedMinutesKeepEveryRadiusAndGiveNoNaN)
{
    scene->stepping = false;
    CPlaneGroup* unique = scene->Group("unique");
    CGlobalTimer::getSingleton().delta = 1.0f / 30.0f;
    for (int frame = 0; frame < 30 * 60 * 30; ++frame)
        unique->Update();
    const CPlane& plane = *unique->GetPlanes()[0];
    ASSERT_TRUE(plane.IsFlying());
    const Ogre::Vector3 position = plane.GetNode()->getPosition();
    EXPECT_FALSE(std::isnan(position.x) || std::isnan(position.y) || std::isnan(position.z));
    EXPECT_NEAR(plane.GetRadius(), position.length(), 0.01f);
}

TEST_F(PlanesTest, APlaneOutOfTimeInViewFliesOnAndRetiresAtTheFirstCheckOutOfView)
{
    scene->tuning.SetParameter("Airplane.unique.MinFlightTime", 0.0f);
    scene->tuning.SetParameter("Airplane.unique.MaxFlightTime", 0.0f);
    scene->tuning.SetParameter("Airplane.AlphaDecreaseBase", 10.0f); // every point in view
    harness->Frame();
    CPlane& plane = *scene->Group("unique")->GetPlanes()[0];
    ASSERT_TRUE(plane.IsFlying());
    scene->tuning.SetParameter("Airplane.unique.MaxActivePlanes", 0.0f);
    harness->Frame(30 * 25);
    EXPECT_TRUE(plane.IsFlying()) << "in view, checked every 10 s";
    scene->tuning.SetParameter("Airplane.AlphaDecreaseBase", -10.0f); // no point in view
    int frames = 0;
    while (plane.IsFlying() && frames < 30 * 20)
    {
        harness->Frame();
        ++frames;
    }
    EXPECT_FALSE(plane.IsFlying());
    EXPECT_GT(frames, 1);
    EXPECT_LE(frames, 30 * 10 + 1) << "retired at the first check out of view";
}

TEST_F(PlanesTest, ContrailsWidenFromTheEmitterAndAGroupWithoutEmittersBuildsNoMesh)
{
    scene->stepping = false;
    scene->tuning.SetParameter("Airplane.TraceNoiseStrenght", 0.0f);
    CPlaneGroup* unique = scene->Group("unique");
    for (int frame = 0; frame < 400; ++frame)
        unique->Update();
    const float width = unique->Parameters().traceBaseWidth;
    size_t points = 0;
    for (const PlaneTrace& trace : unique->GetPlanes()[0]->GetTraces())
        points += trace.points.size();
    ASSERT_NE(nullptr, unique->GetTraceEntity());
    const size_t stride = TraceVertexFloats(*unique);
    std::vector<float> vertices(stride * 2 * points);
    std::vector<uint16_t> indices(6 * points);
    unique->WriteTraces(vertices.data(), indices.data());
    const auto across = [&vertices, stride](size_t point) {
        const float* a = &vertices[stride * 2 * point];
        const float* b = a + stride;
        return Ogre::Vector3(a[0], a[1], a[2]).distance(Ogre::Vector3(b[0], b[1], b[2]));
    };
    const size_t first = unique->GetPlanes()[0]->GetTraces()[0].points.size();
    EXPECT_NEAR(2.0f * 0.2f * width, across(0), 0.01f) << "at the emitter";
    EXPECT_NEAR(2.0f * 2.2f * width, across(first - 1), 0.01f) << "at the end";
    EXPECT_EQ(0u, static_cast<uint8_t>(static_cast<uint32_t>(vertices[3 * 1]) >> 24)) << "clear at the emitter";

    // Planes without "Dummy_" nodes.
    CPlaneGroup bare("Bare", scene->sceneManager, nullptr);
    bare.AddToTuning(&scene->tuning);
    Ogre::SceneNode* node = scene->sceneManager->getRootSceneNode()->createChildSceneNode("Plane_Bare_01");
    node->attachObject(scene->sceneManager->createEntity(
        "Plane_Bare_01", unique->GetPlanes()[0]->GetEntity()->getMesh()->getName()));
    bare.AddPlane(node);
    for (int frame = 0; frame < 5; ++frame)
        bare.Update();
    EXPECT_TRUE(bare.GetPlanes()[0]->IsFlying());
    EXPECT_EQ(nullptr, bare.GetTraceEntity());
}

// The lit contrail materials shade by the vertex normal: every contrail
// vertex carries one, the globe's up where the vertex lies.
TEST_F(PlanesTest, ContrailVerticesCarryTheGlobesUpAsTheirNormal)
{
    scene->stepping = false;
    CPlaneGroup* unique = scene->Group("unique");
    for (int frame = 0; frame < 100; ++frame)
        unique->Update();
    ASSERT_NE(nullptr, unique->GetTraceEntity());
    const Ogre::VertexElement* normal =
        TraceDeclaration(*unique)->findElementBySemantic(Ogre::VES_NORMAL);
    ASSERT_NE(nullptr, normal);
    ASSERT_EQ(Ogre::VET_FLOAT3, normal->getType());
    const size_t stride = TraceVertexFloats(*unique);
    const size_t at = normal->getOffset() / sizeof(float);

    size_t points = 0;
    for (const auto& plane : unique->GetPlanes())
        for (const PlaneTrace& trace : plane->GetTraces())
            points += trace.points.size();
    ASSERT_GT(points, 0u);
    std::vector<float> vertices(stride * 2 * points);
    std::vector<uint16_t> indices(6 * points);
    unique->WriteTraces(vertices.data(), indices.data());
    for (size_t v = 0; v < 2 * points; ++v)
    {
        const float* vertex = &vertices[stride * v];
        const Ogre::Vector3 up = Ogre::Vector3(vertex[0], vertex[1], vertex[2]).normalisedCopy();
        const Ogre::Vector3 n(vertex[at], vertex[at + 1], vertex[at + 2]);
        ASSERT_NEAR(1.0f, n.length(), 1e-4f) << "vertex " << v;
        ASSERT_GT(n.dotProduct(up), 0.9999f) << "vertex " << v;
    }
}

TEST_F(PlanesTest, TraceAlphaValuesReachTheContrailMaterialsThatExist)
{
    scene->stepping = false;
    CPlaneGroup* unique = scene->Group("unique");
    unique->Update();
    unique->Update();
    ASSERT_TRUE(unique->GetTraceMaterial());
    scene->tuning.SetParameter("Airplane.TraceAlpha.Power", 3.0f);
    Ogre::Pass* pass = unique->GetTraceMaterial()->getTechnique(0)->getPass(0);
    Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
    const Ogre::GpuConstantDefinition& definition = parameters->getConstantDefinition("alpha_params");
    EXPECT_EQ(3.0f, parameters->getFloatPointer(definition.physicalIndex)[3]);
}

TEST(PlanesGlobeTest, AfterTwoMinutesContrailsShowOverTheGlobe)
{
    PlanesScene* scene = nullptr;
    std::unique_ptr<SceneHarness> harness = MakePlanesHarness(scene, {}, 0.5f);
    ASSERT_TRUE(harness->Load()) << ::testing::PrintToString(harness->Log().Lines());
    CDispatcher::Instance().LoadTargetZones(); // the kit's zones, whatever ran before
    harness->Frame(240);
    const std::vector<uint8_t> with = harness->Pixels();
    for (CPlaneGroup* group : scene->planes->GetGroups())
        if (group->GetTraceEntity())
            group->GetTraceEntity()->setVisible(false);
    scene->stepping = false;
    harness->Frame();
    const std::vector<uint8_t> without = harness->Pixels();
    ASSERT_EQ(with.size(), without.size());
    size_t brighter = 0;
    for (size_t i = 0; i + 3 < with.size(); i += 4)
        brighter += with[i] + with[i + 1] + with[i + 2] > without[i] + without[i + 1] + without[i + 2] + 30;
    EXPECT_GT(brighter, 40u) << "white contrails over the globe";
    if (const char* folder = std::getenv("ORBELLINE_SHOT_DIR"))
    {
        RgbaImage image{static_cast<int>(harness->Width()), static_cast<int>(harness->Height()), with};
        EXPECT_TRUE(WritePng(std::string(folder) + "/PlaneContrails.png", image));
        // One plane and its contrails seen from above, against space (the
        // test globe's white would hide white contrails).
        for (Ogre::Entity* entity : FindEntities(".*", scene->sceneManager))
            if (entity->getRenderQueueGroup() != 99)
                entity->setVisible(false);
        for (CPlaneGroup* group : scene->planes->GetGroups())
            if (group->GetTraceEntity())
                group->GetTraceEntity()->setVisible(true);
        const CPlane* plane = nullptr;
        for (const auto& each : scene->Group("Europe")->GetPlanes())
            if (each->IsFlying() && !plane)
                plane = each.get();
        ASSERT_NE(nullptr, plane);
        const Ogre::Vector3 at = plane->GetNode()->getPosition();
        const Ogre::Vector3 up = at.normalisedCopy();
        Ogre::SceneNode* camera = scene->camera->getParentSceneNode();
        camera->setPosition(at + up * 2500.0f - plane->GetHeading() * 1200.0f);
        camera->lookAt(at - plane->GetHeading() * 1200.0f, Ogre::Node::TS_WORLD);
        scene->camera->setNearClipDistance(10.0f);
        scene->stepping = true; // the contrails fade and face by the new camera
        harness->Frame();
        RgbaImage chase{static_cast<int>(harness->Width()), static_cast<int>(harness->Height()), harness->Pixels()};
        EXPECT_TRUE(WritePng(std::string(folder) + "/PlaneChase.png", chase));
    }
}

TEST_F(PlanesTest, ContrailsBeyondWhatSixteenBitIndicesReachAreNotDrawn)
{
    scene->stepping = false;
    // Two emitters of 17,000 points: 34,000 points, more than 32,768.
    scene->tuning.SetParameter("Airplane.unique.TraceSegnemtsCount", 17000.0f);
    CPlaneGroup* unique = scene->Group("unique");
    const size_t before = LogCount("more than one mesh can draw");
    unique->Update();
    unique->Update();
    EXPECT_EQ(nullptr, unique->GetTraceEntity());
    EXPECT_EQ(1u, LogCount("more than one mesh can draw") - before) << "logged once";
}

TEST_F(PlanesTest, WithoutZonesNoFlightStarts)
{
    scene->stepping = false;
    CDispatcher::Instance().Zones().clear();
    CPlaneGroup* unique = scene->Group("unique");
    unique->Update();
    unique->Update();
    EXPECT_EQ(0u, unique->FlyingCount());
    EXPECT_FALSE(unique->GetPlanes()[0]->GetNode()->getAttachedObject(0)->isVisible());
    EXPECT_LE(LogCount("No target zone to fly to."), 1u);
}
