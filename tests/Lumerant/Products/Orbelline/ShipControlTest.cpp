// The ships layer: the kit's vessels, wakes, pick helpers and routes as the
// control takes them over, vessels sharing fewer routes, a route sailed
// backwards, and the rule that a vessel appears and leaves only where the
// camera does not see it.
#include "OceanGlobeScene.h"

#include <SceneFileBuilder.h>
#include <SceneGraphUtil.h>
#include <ShapeMesh.h>

#include <OgreEntity.h>
#include <OgreGpuProgram.h>
#include <OgreMaterialManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTexture.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>
#include <map>

using Orbelline3D::CShipControl;
using Orbelline3D::CShipRoute;

namespace
{
using Ship = CShipControl::tagShip;

Ogre::Vector3 OnGlobe(float latitude, float longitude)
{
    Ogre::Vector3 point;
    SphericalToCartesian(point, latitude, longitude, KitGlobeScene::kRadius);
    return point;
}

// A pack of vessels "<prefix>01".. (boxes) and routes "<prefix>_Route<f>_<k>",
// each a square of 2 degrees about its centre, at latitude 0.
void AddFleet(SceneFileBuilder& builder, const std::string& prefix, int vessels, const std::vector<float>& routeLongitudes)
{
    ShapeMesh box;
    box.AddBox({0, 0, 20}, {40, 150, 30});
    for (int n = 1; n <= vessels; ++n)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "%s%02d", prefix.c_str(), n);
        box.AddTo(builder, name, "Ship_Hull 01");
    }
    const float corners[4][2] = {{2, 2}, {2, -2}, {-2, -2}, {-2, 2}};
    for (size_t f = 0; f < routeLongitudes.size(); ++f)
        for (int k = 0; k < 4; ++k)
        {
            char name[48];
            std::snprintf(name, sizeof(name), "%s_Route%02zu_%02d", prefix.c_str(), f + 1, k + 1);
            const Ogre::Vector3 at = OnGlobe(corners[k][0], routeLongitudes[f] + corners[k][1]);
            builder.AddNode(name, "", SceneFileBuilder::Translation(at.x, at.y, at.z));
        }
}

// The render-queue priority that OGRE keeps to itself, read through a member
// pointer named from a derived class.
struct PriorityAccess : Ogre::MovableObject
{
    static Ogre::ushort Of(const Ogre::MovableObject* object)
    {
        return object->*(&PriorityAccess::mRenderQueuePriority);
    }
};

bool Shows(const Ship& ship)
{
    return ship.node->getAttachedObject(0)->getVisible();
}

float Scroll(const Ship& ship)
{
    Ogre::Pass* pass = ship.wakeEntity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
    return *parameters->getFloatPointer(parameters->_findNamedConstantDefinition("texture_scroll_v")->physicalIndex);
}

class ShipControlTest : public OceanGlobeTest
{
protected:
    // A pack of the test's own fleets, loaded with the globe.
    void StartWithPack(const std::function<void(SceneFileBuilder&)>& fill)
    {
        const std::string folder = TestPaths::MakeTempDir("OceanShips");
        SceneFileBuilder builder;
        fill(builder);
        ASSERT_TRUE(builder.Write(folder + "/ShipsFixture.SSS"));
        Start(64, "ShipsFixture.SSS", folder);
    }

    // The camera in the globe's orbit looking out into space: no vessel is in view.
    void LookAway()
    {
        Ogre::SceneNode* node = m_Scene->camera->getParentSceneNode();
        node->setPosition(0, 0, KitGlobeScene::kOrbit);
        node->setOrientation(Ogre::Vector3::NEGATIVE_UNIT_Z.getRotationTo(Ogre::Vector3::UNIT_Z));
    }

    bool InView(const Ship& ship) const { return m_Scene->camera->isVisible(ship.node->_getWorldAABB()); }

    TuningControl& Tuning() { return m_Scene->tuning; }
};
}

TEST_F(ShipControlTest, TheKitsVesselsTakeTheirQueuesWakesIdsAndRoutes)
{
    Start();
    Tuning().SetParameter("Ships.WavesSpeed.ShipWaves01", 0.5f);
    CShipControl& control = m_Scene->MakeShips();
    ASSERT_EQ(2u, control.m_Ships.size());
    ASSERT_EQ(1u, control.m_Icebreakers.size());
    const Ship& first = control.m_Ships.front();
    const Ship& second = control.m_Ships.back();
    EXPECT_EQ("Ship01", first.node->getName());
    EXPECT_EQ("Ship02", second.node->getName());

    // Ship04 follows no Ship03: the pack's state stays.
    Ogre::Entity* stray = m_Scene->sceneManager->getEntity("Ship04");
    EXPECT_TRUE(stray->getVisible());
    EXPECT_NE(CShipControl::kQueueGroup, stray->getRenderQueueGroup());
    EXPECT_EQ("Ship_Waves 01", m_Scene->sceneManager->getEntity("ShipWaves04")->getSubEntity(0)->getMaterialName());

    Ogre::Entity* hull = m_Scene->sceneManager->getEntity("Ship01");
    EXPECT_EQ(CShipControl::kQueueGroup, hull->getRenderQueueGroup());
    EXPECT_EQ(1000, PriorityAccess::Of(hull));
    ASSERT_NE(nullptr, first.wakeEntity);
    EXPECT_EQ("ShipWaves01", first.wakeEntity->getName());
    EXPECT_EQ(CShipControl::kQueueGroup, first.wakeEntity->getRenderQueueGroup());
    EXPECT_EQ(0, PriorityAccess::Of(first.wakeEntity));
    EXPECT_EQ("Ship_Waves_ShipWaves01_clone", first.wakeEntity->getSubEntity(0)->getMaterialName());
    const Ogre::Pass* wakePass = first.wakeEntity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
    EXPECT_FALSE(wakePass->getDepthWriteEnabled());
    EXPECT_FALSE(wakePass->getDepthCheckEnabled());

    EXPECT_EQ(8503, first.objectId);
    EXPECT_EQ(0, second.objectId);
    EXPECT_EQ(1u, m_Scene->picker->FindObjectsByID(8503).size());

    // Routes: five points and the first again; every point node gone.
    ASSERT_EQ(2u, control.m_ShipRoutes.size());
    EXPECT_EQ(6u + 2u, control.m_ShipRoutes[0]->path.GetKeys().size());
    EXPECT_EQ(5u + 2u, control.m_ShipRoutes[1]->path.GetKeys().size());
    EXPECT_EQ(2, control.m_ShipRoutes[1]->number);
    ASSERT_EQ(1u, control.m_IcebreakerRoutes.size());
    EXPECT_EQ(7u + 2u, control.m_IcebreakerRoutes[0]->path.GetKeys().size());
    EXPECT_TRUE(FindSceneNodes(".*_Route.*").empty());

    // After 100 warm-up steps every vessel sails, on the sphere of "Ships.Radius".
    for (const Ship* ship : {&first, &second, static_cast<const Ship*>(&control.m_Icebreakers.front())})
    {
        EXPECT_TRUE(ship->active);
        EXPECT_NEAR(KitGlobeScene::kRadius + 30.0f, ship->node->getPosition().length(), 1.0f);
    }
    // A wake without a declared speed stands still.
    EXPECT_NE(0.0f, first.wakeScroll);
    EXPECT_FLOAT_EQ(first.wakeScroll, Scroll(first));
    EXPECT_EQ(0.0f, second.wakeScroll);
    EXPECT_EQ(0.0f, Scroll(second));

    // Outside the edition's own resource group the wake keeps its foam texture.
    m_Harness->Frame();
    const Ogre::TexturePtr foam = wakePass->getTextureUnitState(0)->_getTexturePtr();
    ASSERT_TRUE(foam);
    EXPECT_EQ(32u, foam->getWidth());

    m_Scene->ships.reset();
    EXPECT_TRUE(m_Scene->picker->FindObjectsByID(8503).empty());
}

// Once the control is gone its values reach nothing: the memory it stood in
// stays as the test left it when they change.
TEST_F(ShipControlTest, NoLinkOutlivesTheControl)
{
    Start();
    alignas(CShipControl) unsigned char storage[sizeof(CShipControl)];
    auto* control = new (storage) CShipControl(m_Scene->camera, &Tuning(), nullptr);
    ASSERT_FALSE(control->m_Ships.empty());
    control->~CShipControl();
    std::memset(storage, 0x5A, sizeof(storage));
    for (const char* name : {"Ships.Radius", "Ships.Speed", "Ships.WavesSpeed.ShipWaves01"})
        Tuning().SetParameter(name, 1.0f);
    EXPECT_TRUE(std::all_of(std::begin(storage), std::end(storage), [](unsigned char byte) { return byte == 0x5A; }));
}

TEST_F(ShipControlTest, AVesselThatDoesNotMoveKeepsItsBearing)
{
    Start();
    Tuning().SetParameter("Ships.Speed", 0.0f);
    // One step: every vessel has just set out, from two points at one place.
    CShipControl& control = m_Scene->MakeShips(1);
    for (const Ship& ship : control.m_Ships)
    {
        ASSERT_TRUE(ship.active);
        EXPECT_FALSE(ship.node->getOrientation().isNaN()) << ship.node->getName();
        EXPECT_NEAR(1.0f, ship.node->getOrientation().Norm(), 1e-3f) << ship.node->getName();
    }
}

TEST(ShipRouteTest, ABackwardRouteIsSailedFromItsLastPointToItsFirst)
{
    CShipRoute route(1);
    for (const Ogre::Vector3& point : {Ogre::Vector3::UNIT_X, Ogre::Vector3::UNIT_Y, Ogre::Vector3::NEGATIVE_UNIT_X,
                                       Ogre::Vector3::NEGATIVE_UNIT_Y, Ogre::Vector3::UNIT_X})
        route.AddPoint(point * 5.0f);
    const float length = route.GetLength();
    ASSERT_NEAR(4.0f * std::sqrt(2.0f), length, 1e-4f);
    const struct
    {
        bool forward;
        float position, distance;
    } cases[] = {{true, 1.0f, 1.0f},        {true, length, length},     {true, 2.0f * length, length},
                 {false, 1.0f, length - 1}, {false, length, 0.0f},      {false, 0.0f, length}};
    for (const auto& c : cases)
    {
        route.forward = c.forward;
        EXPECT_FLOAT_EQ(c.distance, route.LookupDistance(c.position)) << c.forward << " at " << c.position;
    }

    // Backwards, a vessel leaves the start toward the last point before it (-Y), then -X.
    route.forward = false;
    Ogre::Vector3 early, later;
    ASSERT_TRUE(route.GetPoint(0.5f, early));
    ASSERT_TRUE(route.GetPoint(2.0f, later));
    EXPECT_LT(early.y, -0.1f);
    EXPECT_LT(later.x, -0.1f);
    EXPECT_NEAR(1.0f, early.length(), 0.15f);
    // Past the route's end there is no point: the caller keeps the vessel.
    Ogre::Vector3 none = Ogre::Vector3::ZERO;
    route.forward = true;
    EXPECT_FALSE(route.GetPoint(length, none));
    EXPECT_EQ(Ogre::Vector3::ZERO, none);
}

TEST_F(ShipControlTest, NeverMoreVesselsSailThanTheirKindHasRoutes)
{
    StartWithPack([](SceneFileBuilder& builder) {
        AddFleet(builder, "Ship", 5, {0.0f, 30.0f, 60.0f});
        // Icebreakers without a route of their kind.
        AddFleet(builder, "Icebreaker", 1, {});
    });
    Tuning().SetParameter("Ships.Speed", 0.05f);
    CShipControl& control = m_Scene->MakeShips(0);
    ASSERT_EQ(5u, control.m_Ships.size());
    ASSERT_EQ(3u, control.m_ShipRoutes.size());
    LookAway();
    size_t mostSailing = 0;
    for (int step = 0; step < 2000; ++step)
    {
        control.UpdateShips(control.m_Ships, control.m_ShipRoutes, 0.05f);
        control.UpdateShips(control.m_Icebreakers, control.m_IcebreakerRoutes, 0.05f);
        std::map<CShipRoute*, int> sailing;
        for (const Ship& ship : control.m_Ships)
            if (ship.active)
                ++sailing[ship.route];
        size_t count = 0;
        for (const auto& [route, vessels] : sailing)
        {
            ASSERT_EQ(1, vessels) << "route " << route->number << " at step " << step;
            ASSERT_TRUE(route->inUse);
            count += 1;
        }
        ASSERT_LE(count, 3u) << "at step " << step;
        mostSailing = std::max(mostSailing, count);
        ASSERT_FALSE(control.m_Icebreakers.front().active);
        ASSERT_EQ(nullptr, control.m_Icebreakers.front().route);
    }
    EXPECT_EQ(3u, mostSailing);
    int idle = 0;
    for (const Ship& ship : control.m_Ships)
        idle += ship.active ? 0 : 1;
    EXPECT_EQ(2, idle);
}

TEST_F(ShipControlTest, ATripEndingInViewSailsOnAndEndsOnTheFirstFrameOutOfView)
{
    StartWithPack([](SceneFileBuilder& builder) { AddFleet(builder, "Ship", 1, {0.0f}); });
    Tuning().SetParameter("Ships.Speed", 0.14f);
    CShipControl& control = m_Scene->MakeShips(0);
    const Ship& ship = control.m_Ships.front();
    // Looking down a quarter of the globe away: the frustum misses the route.
    m_Scene->LookDown(0.0f, 90.0f, 3000.0f);
    m_Harness->Frame(2);
    ASSERT_TRUE(ship.active);
    ASSERT_TRUE(ship.shown) << "out of view, the vessel shows itself";
    EXPECT_TRUE(Shows(ship));

    m_Scene->LookDown(0.0f, 0.0f, 6000.0f);
    for (int frame = 0; frame < 200 && ship.laps == 0; ++frame)
        m_Harness->Frame();
    ASSERT_GT(ship.laps, 0);
    m_Harness->Frame(10);
    EXPECT_TRUE(InView(ship));
    EXPECT_TRUE(ship.active) << "in view it sails on past the route's end";
    EXPECT_TRUE(Shows(ship));

    m_Scene->LookDown(0.0f, 90.0f, 3000.0f);
    m_Harness->Frame();
    EXPECT_FALSE(ship.active);
    EXPECT_FALSE(Shows(ship));
    EXPECT_FALSE(control.m_ShipRoutes[0]->inUse);
}

TEST_F(ShipControlTest, OverAMinuteAVesselAppearsAndLeavesOnlyOutOfView)
{
    Start(64);
    Tuning().SetParameter("Ships.Speed", 0.02f);
    CShipControl& control = m_Scene->MakeShips();
    // The test steps the ships itself, around each step looking at them.
    control.m_bPaused = true;
    int changes = 0;
    int inViewFrames = 0;
    std::vector<std::string> violations;
    int frame = 0;
    m_Scene->afterUpdate = [&] {
        // The camera sweeps along the North Atlantic route and back.
        const float longitude = -40.0f + 25.0f * std::sin(static_cast<float>(frame++) * 0.02f);
        m_Scene->LookDown(38.0f, longitude, 8000.0f);
        for (auto [ships, routes] : {std::pair(&control.m_Ships, &control.m_ShipRoutes),
                                     std::pair(&control.m_Icebreakers, &control.m_IcebreakerRoutes)})
        {
            std::vector<std::pair<bool, bool>> before;
            for (const Ship& ship : *ships)
                before.emplace_back(Shows(ship), InView(ship));
            control.UpdateShips(*ships, *routes, 0.1f);
            size_t i = 0;
            for (const Ship& ship : *ships)
            {
                const auto [visible, inView] = before[i++];
                inViewFrames += inView && visible ? 1 : 0;
                if (visible == Shows(ship))
                    continue;
                ++changes;
                if (inView)
                    violations.push_back(ship.node->getName() + " at frame " + std::to_string(frame));
            }
        }
    };
    m_Harness->Frame(600); // 60 s of 0.1 s steps
    EXPECT_TRUE(violations.empty()) << ::testing::PrintToString(violations);
    EXPECT_GT(changes, 2);
    EXPECT_GT(inViewFrames, 20) << "the camera saw the vessels sail";
}
