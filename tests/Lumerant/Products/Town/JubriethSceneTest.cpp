// The seaside town on its kit under the harness: what its set-up makes of
// the scene files (traffic, water, props, materials), the clock hands and
// rotors of each frame, the camera-group lines, and towns whose files lack
// parts.
#include "JubriethScene.h"

#include "Town/Camera/TownCameraControl.h"
#include "Town/Traffic/Car.h"
#include "Town/Traffic/TrafficLight.h"

#include <Common/Camera/CCameraControl.h>
#include <Common/Effects/MaterialConstants.h>

#include <SceneFileBuilder.h>
#include <SceneGraphUtil.h>
#include <ScopedEnvironment.h>

#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
constexpr float kPi = 3.14159265f;

Ogre::Pass* FirstPassOf(Ogre::Entity* entity)
{
    return entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
}

// A four-float fragment constant of an entity's material.
std::vector<float> Constant(Ogre::Entity* entity, const std::string& name, size_t count = 4)
{
    const auto parameters = FirstPassFragmentParameters(entity->getSubEntity(0)->getMaterial());
    const Ogre::GpuConstantDefinition* constant = parameters->_findNamedConstantDefinition(name);
    if (!constant)
        return {};
    const float* values = parameters->getFloatPointer(constant->physicalIndex);
    return std::vector<float>(values, values + count);
}

// The angle a node stands turned from its initial orientation.
float TurnFromInitial(const Ogre::SceneNode* node)
{
    Ogre::Radian angle;
    Ogre::Vector3 axis;
    (node->getInitialOrientation().Inverse() * node->getOrientation()).ToAngleAxis(angle, axis);
    return angle.valueRadians();
}

Ogre::Entity* FirstEntity(Ogre::SceneManager* manager, const std::string& pattern)
{
    const std::vector<Ogre::Entity*> found = FindEntities(pattern, manager);
    return found.empty() ? nullptr : found.front();
}

// A town of the given files (written beside the kit's where named so) with
// its set-up hooks recorded; InitUnits, the hook just before the cars, may
// tune the traffic.
class RecordingTown : public OpenJubrieth
{
public:
    explicit RecordingTown(std::vector<std::string> files, std::map<std::string, float> tuned = {})
        : m_Tuned(std::move(tuned))
    {
        m_sceneFiles = std::move(files);
    }

    void InitSky() override { steps.push_back("InitSky"); }
    void InitUnits() override
    {
        steps.push_back("InitUnits");
        for (const auto& [name, value] : m_Tuned)
            tuning.SetParameter(name, value);
    }
    void InitCarObject(Ogre::Entity* entity) override
    {
        if (steps.back() != "InitCarObject")
            steps.push_back("InitCarObject");
        OpenJubrieth::InitCarObject(entity);
    }

    std::vector<std::string> steps;

private:
    std::map<std::string, float> m_Tuned;
};

// Makes another camera of the town current, as a camera switch does.
bool SwitchCamera(OpenJubrieth& town)
{
    for (const auto& [name, camera] : town.sceneManager->getCameras())
    {
        if (camera != town.GetCurrentCamera() && town.SetCurrentCamera(camera))
            return true;
    }
    return false;
}

size_t MovingCarsOf(const Town3D::CarSystem& system, const std::string& kind)
{
    size_t count = 0;
    for (const std::shared_ptr<Town3D::Car>& car : system.m_cars)
        count += car->m_kind == kind ? 1 : 0;
    return count;
}
}

TEST(JubriethSceneTest, BuildsItsTrafficWithoutUnitsAndStartsWithCarsOnTheRoad)
{
    auto* town = new RecordingTown({"Jubrieth.SSS", "Cameras.SSS", "Vehicles.SSS", "Imposters.SSS", "Vehicles_add.SSS"});
    auto harness = LoadJubrieth(town);
    ASSERT_TRUE(harness);
    EXPECT_THAT(town->steps, ElementsAre("InitSky", "InitUnits", "InitCarObject"));
    // The shared lightmap materials are missing from the base: logged and
    // left, then the town's own are copied over their names.
    EXPECT_TRUE(harness->Log().Contains("Town: material Diffuse-Diffuse2-Lightmap not found, left as it is."));
    for (const char* name : {"Diffuse-Diffuse2-Lightmap", "DiffuseAlpha-Diffuse2-Lightmap", "Diffuse-Diffuse2-Alpha-Lightmap"})
    {
        const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name);
        ASSERT_TRUE(material) << name;
        EXPECT_EQ(material->getTechnique(0)->getPass(0)->getFragmentProgramName(), "Jubrieth/LightmapFragment");
    }

    const Town3D::CarSystem& traffic = town->GetCarSystem();
    ASSERT_EQ(traffic.m_kinds.size(), 4u);
    EXPECT_EQ(traffic.m_kinds[0].name, "General");
    EXPECT_EQ(traffic.m_kinds[1].name, "Bus");
    EXPECT_EQ(traffic.m_kinds[2].name, "Police");
    EXPECT_THAT(traffic.m_kinds[3].templates.m_Items, ElementsAre("Pickup_03_02"));
    EXPECT_THAT(traffic.m_kinds[0].templates.m_Items, ElementsAre("Sedan_01", "Pickup_01", "Sedan_02"));
    EXPECT_EQ(MovingCarsOf(traffic, "General"), 30u);
    // No units: no crosswalks, no traffic light, no unit doors, only the barrier.
    EXPECT_FALSE(town->m_mainUnitController);
    EXPECT_TRUE(traffic.m_crosswalks.empty());
    EXPECT_FALSE(traffic.m_trafficLight);
    EXPECT_EQ(town->GetDoors().size(), 1u);
    // The family's plain camera control, not the snowy town's.
    ASSERT_NE(town->GetCameraControl(), nullptr);
    EXPECT_EQ(dynamic_cast<Town3D::TownCameraControl*>(town->GetCameraControl()), nullptr);

    // The warm-up has spread the cars over the network before the first frame.
    size_t onTheRoad = 0;
    for (const std::shared_ptr<Town3D::Car>& car : traffic.m_cars)
    {
        if (car->m_path && car->m_rootNode->_getDerivedPosition().z > -100.0f)
            ++onTheRoad;
    }
    EXPECT_GE(onTheRoad, 5u);
}

TEST(JubriethSceneTest, TheTrafficHasRunHalfAMinuteBeforeTheFirstFrame)
{
    auto harness = LoadJubrieth(new OpenJubrieth());
    ASSERT_TRUE(harness);
    const Town3D::CarSystem& traffic = static_cast<OpenJubrieth*>(harness->App())->GetCarSystem();
    // Three hundred steps of a tenth of a second, and no frame yet.
    EXPECT_NEAR(traffic.m_time, 30.0, 1e-3);
    // The cars on the road stand spread along their routes, not at their starts.
    std::set<long> metres;
    for (const std::shared_ptr<Town3D::Car>& car : traffic.m_cars)
    {
        if (car->m_path)
            metres.insert(std::lround(car->m_position));
    }
    ASSERT_GE(metres.size(), 5u);
    EXPECT_GT(*metres.rbegin(), 20);
}

TEST(JubriethSceneTest, TheTunedParkedRangesSayHowManyCarsParkAtTheNextCamera)
{
    auto* town = new OpenJubrieth();
    auto harness = LoadJubrieth(town);
    ASSERT_TRUE(harness);
    const Town3D::CarSystem& traffic = town->GetCarSystem();
    const auto range = [&traffic](size_t kind) {
        const Town3D::ParkedGroup& group = traffic.m_kinds[kind].parkedGroups.at("01");
        return std::make_pair(group.minCount, group.maxCount);
    };
    // The values file's ranges reach the groups when the scene is made.
    EXPECT_EQ(range(0), std::make_pair(uint64_t{1}, uint64_t{3}));
    EXPECT_EQ(range(1), std::make_pair(uint64_t{0}, uint64_t{1}));

    struct Case
    {
        const char* prefix;
        size_t kind;
        float minimum;
        float maximum;
        size_t parked;
    };
    const Case cases[] = {{"CarSystem.General_01", 0, 2.0f, 2.0f, 2u},
                          {"CarSystem.General_01", 0, 3.0f, 3.0f, 3u},
                          {"CarSystem.General_01", 0, 0.0f, 0.0f, 0u},
                          {"CarSystem.Bus", 1, 1.0f, 1.0f, 1u},
                          {"CarSystem.Bus", 1, 0.0f, 0.0f, 0u}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.prefix) + " " + std::to_string(c.minimum));
        town->tuning.SetParameter(std::string(c.prefix) + ".MinVisible", c.minimum);
        town->tuning.SetParameter(std::string(c.prefix) + ".MaxVisible", c.maximum);
        ASSERT_TRUE(SwitchCamera(*town));
        size_t shown = 0;
        for (const std::shared_ptr<Town3D::Car>& car : traffic.m_kinds[c.kind].parkedCars)
            shown += car->m_rootNode->_getDerivedPosition().z > -100.0f ? 1 : 0;
        EXPECT_EQ(shown, c.parked);
    }
}

TEST(JubriethSceneTest, GivesWaterRoadsHalosGlassAndCarPartsTheirQueuesAndMaterials)
{
    auto harness = LoadJubrieth(new OpenJubrieth());
    ASSERT_TRUE(harness);
    Ogre::SceneManager* manager = harness->App()->sceneManager;
    EXPECT_EQ(manager->getEntity("Water_01")->getRenderQueueGroup(), 52);
    EXPECT_EQ(manager->getEntity("Road_01")->getRenderQueueGroup(), 45);
    EXPECT_FALSE(harness->Log().Contains("Error: object Water_01 not found."));

    // Seen only through the water or in its mirror.
    EXPECT_FALSE(manager->getEntity("Underwater_seabed01")->isVisible());
    EXPECT_FALSE(manager->getEntity("Abovewater_buoy01")->isVisible());
    const WatermillWater& water = static_cast<OpenJubrieth*>(harness->App())->GetWater();
    Ogre::Entity* sky = manager->getEntity("Reflection_Skybox01");
    EXPECT_THAT(water.skyObjects, ::testing::Contains(sky));
    EXPECT_THAT(water.abovewaterObjects, ::testing::Not(::testing::Contains(sky)));

    Ogre::Entity* halo = manager->getEntity("bb2_Lamp_Halo01");
    EXPECT_EQ(halo->getRenderQueueGroup(), 70);
    EXPECT_EQ(FirstPassOf(halo)->getSourceBlendFactor(), Ogre::SBF_SOURCE_ALPHA);
    EXPECT_EQ(FirstPassOf(halo)->getDestBlendFactor(), Ogre::SBF_ONE);
    EXPECT_FALSE(FirstPassOf(halo)->getDepthWriteEnabled());

    Ogre::Entity* shop = manager->getEntity("Shop_glass01");
    EXPECT_EQ(shop->getRenderQueueGroup(), 60);
    EXPECT_NE(FirstPassOf(shop)->getTextureUnitState("Environment"), nullptr);
    EXPECT_THAT(Constant(shop, "DiffuseColor"), ElementsAre(0.14f, 0.2f, 0.24f, 0.8f));

    Ogre::Entity* shadow = FirstEntity(manager, ".*_shadow_CarClone(Static)?_[0-9]+");
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getRenderQueueGroup(), 46);
    EXPECT_EQ(FirstPassOf(shadow)->getSourceBlendFactor(), Ogre::SBF_DEST_COLOUR);
    EXPECT_EQ(FirstPassOf(shadow)->getDestBlendFactor(), Ogre::SBF_ZERO);
    EXPECT_THAT(Constant(shadow, "shadowColor"), ElementsAre(0.45f, 0.45f, 0.5f, 1.0f));
    Ogre::Entity* beam = FirstEntity(manager, ".*_beam_CarClone(Static)?_[0-9]+");
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->getRenderQueueGroup(), 46);
    Ogre::Entity* glass = FirstEntity(manager, ".*_glass_CarClone(Static)?_[0-9]+");
    ASSERT_NE(glass, nullptr);
    EXPECT_THAT(Constant(glass, "SpecularParams", 2), ElementsAre(40.0f, 0.8f));
    EXPECT_EQ(FirstPassOf(glass)->getDestBlendFactor(), Ogre::SBF_ONE_MINUS_SOURCE_ALPHA);
}

TEST(JubriethSceneTest, ClockHandsShowTheLocalTimeAndRotorsTurnAtTheirTunedSpeed)
{
    ScopedEnvironment environment;
    environment.Set("TZ", "UTC");
    SceneHarnessOptions options = JubriethOptions();
    options.date = UtcTime(2026, 6, 21, 3, 30, 0);
    auto harness = LoadJubrieth(new OpenJubrieth(), options);
    ASSERT_TRUE(harness);
    auto* town = static_cast<OpenJubrieth*>(harness->App());
    harness->Frame(2);
    ASSERT_EQ(town->GetHourHands().size(), 1u);
    ASSERT_EQ(town->GetMinuteHands().size(), 1u);
    EXPECT_NEAR(TurnFromInitial(town->GetHourHands()[0]), 3 * kPi / 6 + 30 * kPi / 360, 1e-4);
    EXPECT_NEAR(TurnFromInitial(town->GetMinuteHands()[0]), kPi, 1e-4);

    ASSERT_EQ(town->GetRotationObjects().size(), 1u);
    town->tuning.SetParameter("RotationObjects.Mill_rotor01.speed", 90.0f);
    Ogre::SceneNode* rotor = town->GetRotationObjects()[0].node;
    const Ogre::Quaternion before = rotor->getOrientation();
    harness->Frame(15);
    Ogre::Radian angle;
    Ogre::Vector3 axis;
    (before.Inverse() * rotor->getOrientation()).ToAngleAxis(angle, axis);
    // Half a second of timer time at a quarter turn a second.
    EXPECT_NEAR(angle.valueRadians(), kPi / 4, 1e-3);
    EXPECT_NEAR(std::abs(axis.z), 1.0f, 1e-4);
}

TEST(JubriethSceneTest, AFrameThatDoesNotAdvanceTheSceneMovesNeitherCarsNorClockNorRotor)
{
    auto harness = LoadJubrieth(new OpenJubrieth());
    ASSERT_TRUE(harness);
    auto* town = static_cast<OpenJubrieth*>(harness->App());
    harness->Frame(2);
    std::vector<Ogre::Vector3> cars;
    for (const std::shared_ptr<Town3D::Car>& car : town->GetCarSystem().m_cars)
        cars.push_back(car->m_rootNode->getPosition());
    const Ogre::Quaternion rotor = town->GetRotationObjects()[0].node->getOrientation();
    harness->SetDate(harness->Date() + std::chrono::minutes(20));
    town->PreUpdateScene(Ogre::FrameEvent());
    for (size_t i = 0; i < cars.size(); ++i)
        EXPECT_EQ(town->GetCarSystem().m_cars[i]->m_rootNode->getPosition(), cars[i]);
    EXPECT_EQ(town->GetRotationObjects()[0].node->getOrientation(), rotor);
}

TEST(JubriethSceneTest, ConsumesOnlyWholeFadeGroupLines)
{
    Jubrieth town;
    const std::pair<const char*, bool> lines[] = {{"Groups with fade: 2 3", true},
                                                  {"Groups with fade:", true},
                                                  {"Groups with fade 2", false},
                                                  {"Groups with fad", false},
                                                  {"Start groups: 1", false},
                                                  {"", false}};
    for (const auto& [line, consumed] : lines)
        EXPECT_EQ(town.ParseCameraGroupLine(line, {2, 3}), consumed) << line;
}

TEST(JubriethSceneTest, TunedCarCountsAreClampedToTheTrafficsRange)
{
    const std::pair<float, size_t> counts[] = {{250.0f, 100u}, {-5.0f, 0u}};
    for (const auto& [tuned, moving] : counts)
    {
        auto* town = new RecordingTown({"Jubrieth.SSS", "Vehicles.SSS"}, {{"CarSystem.numCars", tuned}});
        auto harness = LoadJubrieth(town);
        ASSERT_TRUE(harness);
        EXPECT_EQ(MovingCarsOf(town->GetCarSystem(), "General"), moving) << tuned;
        EXPECT_EQ(MovingCarsOf(town->GetCarSystem(), "Bus"), 1u) << tuned;
    }
}

TEST(JubriethSceneTest, ATownWithoutWaterOrEmittersLogsTheWaterAndParksByWholeGroups)
{
    // Parking group 01 of two places and group 03, which follows no group 02.
    const std::string folder = TestPaths::MakeTempDir("jubrieth");
    SceneFileBuilder builder;
    for (const char* name : {"Car_static_position_01_1", "Car_static_position_01_2", "Car_static_position_03_1"})
        builder.AddNode(name, "", SceneFileBuilder::Translation(0, 0, 0));
    ASSERT_TRUE(builder.Write(folder + "/Parking.SSS"));
    SceneHarnessOptions options = JubriethOptions();
    options.folders.push_back(folder);
    auto* town = new RecordingTown({"Parking.SSS", "Cameras.SSS", "Vehicles.SSS"});
    auto harness = LoadJubrieth(town, options);
    ASSERT_TRUE(harness);
    EXPECT_TRUE(harness->Log().Contains("Error: object Water_01 not found."));
    EXPECT_TRUE(town->GetWaterParticles().GetSystems().empty());
    const std::map<std::string, Town3D::ParkedGroup>& general = town->GetCarSystem().m_kinds[0].parkedGroups;
    ASSERT_EQ(general.size(), 1u);
    EXPECT_EQ(general.at("01").nodes.size(), 2u);
    // Every special kind has its group "01", also without places.
    EXPECT_TRUE(town->GetCarSystem().m_kinds[1].parkedGroups.at("01").nodes.empty());
    harness->Frame(3);
}

TEST(JubriethSceneTest, CarPartsAreDressedByTheFirstWordTestedAndPreparedGlassKeepsItsMaterial)
{
    auto harness = LoadJubrieth(new OpenJubrieth());
    ASSERT_TRUE(harness);
    auto* town = static_cast<OpenJubrieth*>(harness->App());
    Ogre::SceneManager* manager = town->sceneManager;
    const Ogre::MeshPtr mesh = manager->getEntity("Shop_glass01")->getMesh();
    // A part of each name with a material of its own, in the body's queue.
    const auto part = [&](const std::string& name) {
        Ogre::Entity* entity = manager->createEntity(name, mesh);
        Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName("Jubrieth/grass")->clone(name + "_paint");
        entity->setMaterial(material);
        entity->setRenderQueueGroup(50);
        town->InitCarObject(entity);
        return entity;
    };
    // "glass" is tested before "light", "shadow" before "glass".
    Ogre::Entity* glassLight = part("Test_glass_light_CarClone_91");
    EXPECT_EQ(glassLight->getRenderQueueGroup(), 50);
    EXPECT_EQ(Constant(glassLight, "SpecularParams", 2).size(), 2u);
    EXPECT_EQ(FirstPassOf(glassLight)->getDestBlendFactor(), Ogre::SBF_ONE_MINUS_SOURCE_ALPHA);
    Ogre::Entity* shadowGlass = part("Test_shadow_glass_CarClone_92");
    EXPECT_EQ(shadowGlass->getRenderQueueGroup(), 46);
    EXPECT_EQ(FirstPassOf(shadowGlass)->getDestBlendFactor(), Ogre::SBF_ZERO);
    EXPECT_TRUE(Constant(shadowGlass, "SpecularParams", 2).empty());
    // A light is left alone; a body gets the paint's highlight.
    Ogre::Entity* light = part("Test_light_CarClone_93");
    EXPECT_EQ(light->getRenderQueueGroup(), 50);
    EXPECT_TRUE(Constant(light, "SpecParams", 2).empty());
    Ogre::Entity* body = part("Test_CarClone_94");
    EXPECT_THAT(Constant(body, "SpecParams", 2), ElementsAre(0.5f, 24.0f));

    // Window glass that already reflects keeps its material and gets no
    // parameters, but still draws with the glass, visible.
    Ogre::Entity* prepared = manager->createEntity("Prepared_glass01", mesh);
    Ogre::MaterialPtr reflecting = Ogre::MaterialManager::getSingleton().getByName("SpecularGlass")->clone("Prepared");
    prepared->setMaterial(reflecting);
    prepared->setVisible(false);
    manager->getRootSceneNode()->attachObject(prepared);
    town->InitGlass();
    EXPECT_EQ(prepared->getSubEntity(0)->getMaterial(), reflecting);
    EXPECT_EQ(Constant(prepared, "SpecularParams", 2).size(), 2u);
    EXPECT_FALSE(town->tuning.HasParameter("Glass.Prepared.EnvironmentFactor"));
    EXPECT_EQ(prepared->getRenderQueueGroup(), 60);
    EXPECT_TRUE(prepared->isVisible());
}

// Every light billboard of the kit draws with a material of its own, none
// with the engine's default white.
TEST(JubriethSceneTest, EveryLightBillboardHasItsKitsMaterial)
{
    auto harness = LoadJubrieth(new OpenJubrieth());
    ASSERT_TRUE(harness);
    const std::vector<Ogre::Entity*> billboards = FindEntities("bb2_.*", harness->App()->sceneManager);
    ASSERT_FALSE(billboards.empty());
    for (Ogre::Entity* billboard : billboards)
        for (const Ogre::SubEntity* part : billboard->getSubEntities())
            EXPECT_NE(part->getMaterialName(), "BaseWhite") << billboard->getName();
}
