// The Marvessa mode on the globe's kit: entering from Ondrelle keeps the
// globe and brings the landmarks merged, picked and fogged, the planes and
// the ships under way; leaving for Ondrelle or for no mode leaves nothing
// behind; a second entry starts afresh; without a picker nothing is picked.
#include "GlobeSceneRun.h"
#include "ShadingConstants.h"

#include "Orbelline/Entities/OrbellineEntitiesManager.h"
#include "Orbelline/Grid/OrbellineGrid.h"
#include "Orbelline/Camera/OrbellineAutoviewCamera.h"
#include "Orbelline/Highlight/ObjectHighlighter.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"
#include "Orbelline/Navigation/OrbellineCameraType.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "SceneLeftovers.h"
#include "Orbelline/Ocean/ShipControl.h"
#include "Orbelline/Picker/GeomObject.h"
#include "Orbelline/Picker/ObjectPicker.h"
#include "Orbelline/Planes/Plane.h"
#include "Orbelline/Planes/PlaneGroup.h"
#include "Orbelline/Planes/Planes.h"

#include <CPowerManager.h>
#include <ImageFiles.h>
#include <ObjectManager.h>
#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgreMeshManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreTexture.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <list>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace Orbelline3D;

namespace
{
const char* const kFogGroups[] = {"Default.Buildings", "Scattering.Buildings", "Default.Airplanes",
                                  "Scattering.Airplanes"};
const char* const kSecondSetRoutes[] = {"Build_Route 66", "Build_Baikal-Amur Mainline",
                                        "Build_Trans-Siberian Railway"};

// What a mode can leave behind on the scene.
struct Leftovers
{
    std::set<std::string> nodes;
    std::set<std::string> entities;
    size_t resourceGroups;
    std::vector<std::string> fogGroups;
    size_t pickObjects;
    size_t billboards;
    std::vector<size_t> materialSets;
    size_t powerParticipants;
    size_t nodeModifiers;

    bool operator==(const Leftovers& other) const
    {
        return nodes == other.nodes && entities == other.entities && resourceGroups == other.resourceGroups &&
               fogGroups == other.fogGroups && pickObjects == other.pickObjects && billboards == other.billboards &&
               materialSets == other.materialSets && powerParticipants == other.powerParticipants &&
               nodeModifiers == other.nodeModifiers;
    }
};

std::ostream& operator<<(std::ostream& out, const Leftovers& l)
{
    out << "nodes";
    for (const std::string& name : l.nodes)
        out << " " << name;
    out << "; entities";
    for (const std::string& name : l.entities)
        out << " " << name;
    out << "; groups " << l.resourceGroups << ", fog groups "
        << l.fogGroups.size() << ", pick objects " << l.pickObjects << ", billboards " << l.billboards
        << ", participants " << l.powerParticipants << ", modifiers " << l.nodeModifiers << ", sets";
    for (size_t size : l.materialSets)
        out << " " << size;
    return out;
}

class MarvessaTest : public ::testing::Test
{
protected:
    // The scene reads its objects database from the kit or from a folder of its own.
    explicit MarvessaTest(const std::string& objectsDb = "objects.db", const std::string& folder = "")
        : m_Run(MakeScene(objectsDb), OptionsWith(folder))
    {
        m_Loaded = m_Run.harness->Load();
    }

    static SceneHarnessOptions OptionsWith(const std::string& folder)
    {
        SceneHarnessOptions options = GlobeSceneRun::KitOptions();
        if (!folder.empty())
            options.folders.push_back(folder);
        return options;
    }

    static COrbelline* MakeScene(const std::string& objectsDb)
    {
        auto* scene = new COrbelline();
        scene->objectsDbPath = objectsDb;
        return scene;
    }

    explicit MarvessaTest(COrbelline* scene, unsigned int width = 320, unsigned int height = 180)
        : m_Run(scene, {}, 1, width, height)
    {
        m_Loaded = m_Run.harness->Load();
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_Loaded);
        Scene().SetMode("Ondrelle", 1);
        ASSERT_TRUE(Scene().globeLoaded);
    }

    COrbelline& Scene() { return *m_Run.scene; }
    Ogre::SceneManager& Manager() { return *Scene().sceneManager; }

    Leftovers Snapshot()
    {
        Leftovers l{};
        ForEachSceneNode(Manager().getRootSceneNode(),
                         [&l](Ogre::SceneNode* node) { l.nodes.insert(node->getName()); });
        for (const auto& [name, entity] : Manager().getMovableObjects("Entity"))
            l.entities.insert(name);
        l.resourceGroups = Ogre::ResourceGroupManager::getSingleton().getResourceGroups().size();
        for (const auto& [name, group] : Scene().fogGroups)
            l.fogGroups.push_back(name);
        l.pickObjects = Scene().objectPicker ? Scene().objectPicker->GetObjects().size() : 0;
        l.billboards = Scene().billboards.GetCount();
        l.materialSets = MaterialSetSizes(*Scene().materialManager);
        l.powerParticipants = CPowerManager::getSingleton().GetParticipants().size();
        l.nodeModifiers = Scene().nodeModifiers.size();
        return l;
    }

    // The members of the mode are empty again.
    void ExpectNoMarvessa()
    {
        COrbelline& s = Scene();
        EXPECT_EQ(nullptr, s.buildingsManager);
        EXPECT_EQ(nullptr, s.planes);
        EXPECT_EQ(nullptr, s.shipControl);
        EXPECT_EQ(nullptr, s.modeValues);
        EXPECT_EQ(nullptr, ObjectManager::getSingletonPtr());
        EXPECT_TRUE(s.marvessaPickObjects.empty());
        EXPECT_TRUE(s.letterBillboardNames.empty());
        EXPECT_TRUE(s.buildingNodes.empty());
        EXPECT_TRUE(s.rotatingObjects.empty());
        EXPECT_TRUE(s.animatedNodeObjects.empty());
        EXPECT_TRUE(s.noiseModifiers.empty());
        EXPECT_TRUE(s.rotationLinks.empty() && s.fountainLinks.empty() && s.routeLinks.empty());
        EXPECT_FALSE(Ogre::ResourceGroupManager::getSingleton().resourceGroupExists("Marvessa"));
        EXPECT_TRUE(FindSceneNodes("HB_.*|AS_.*|Build_.*|Route_.*|Rotation_.*|Pump_.*|Ship.*|Icebreaker.*|Plane.*",
                                   nullptr, &Manager())
                        .empty());
    }

    // The material the entity draws with now.
    std::string MaterialOf(const std::string& entity)
    {
        return Manager().getEntity(entity)->getSubEntity(0)->getMaterialName();
    }

    GlobeSceneRun m_Run;
    bool m_Loaded = false;
};

bool Transparent(Ogre::Entity* entity)
{
    return entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0)->isTransparent();
}

// The ids each pick object stands for, in the list's order.
std::vector<std::vector<uint32_t>> IdsOf(const CObjectPicker::ObjectList& objects)
{
    std::vector<std::vector<uint32_t>> ids;
    for (const CObjectPicker::ObjectPtr& object : objects)
        ids.emplace_back(object->GetObjectIds().begin(), object->GetObjectIds().end());
    return ids;
}
}

TEST_F(MarvessaTest, OndrelleToMarvessaKeepsTheGlobeAndBringsTheLandmarksPlanesAndShips)
{
    Ogre::Entity* ocean = Manager().getEntity("Ocean01");
    const size_t globeNodes = Scene().globeNodeNames.size();
    Scene().SetMode("Marvessa", 2);

    // The globe stays as it was loaded, at its full relief.
    EXPECT_EQ(ocean, Manager().getEntity("Ocean01"));
    EXPECT_EQ(globeNodes, Scene().globeNodeNames.size());
    EXPECT_FLOAT_EQ(1.0f, Scene().heightReductionFactor);
    ASSERT_NE(nullptr, Scene().modeValues) << "Marvessa.txt";

    // The buildings are merged into "Build_EEM_" entities at two levels.
    ASSERT_NE(nullptr, Scene().buildingsManager);
    const OrbellineEntitiesManager& buildings = *Scene().buildingsManager;
    EXPECT_EQ(2u, buildings.GetLevelCount());
    EXPECT_GT(buildings.GetRegisteredCount(), 0u);
    ASSERT_FALSE(buildings.GetLevels().empty());
    for (Ogre::Entity* merged : buildings.GetLevels()[0])
    {
        EXPECT_EQ(0u, merged->getName().rfind("Build_EEM_", 0)) << merged->getName();
        // Behind the globe's surface; a transparent material's after the opaque ones.
        EXPECT_EQ(Transparent(merged) ? 57 : 56, merged->getRenderQueueGroup()) << merged->getName();
    }
    EXPECT_FALSE(Manager().hasEntity("Build_Tower01_LOD0")) << "merged away";

    // Helpers: the route helper's landmark ("HB_Eiffel01") first, then the
    // statue, the route, the landmarks; the helpers are gone from the scene.
    EXPECT_EQ((std::vector<std::vector<uint32_t>>{{7402}, {7401}, {7402}, {7403}}),
              IdsOf(Scene().marvessaPickObjects));
    EXPECT_TRUE(FindEntities("AS_.*|HB_.*", &Manager()).empty());

    // The pole letters (of the kit's letters pack) face the camera, each once.
    const std::vector<std::string>& letters = Scene().letterBillboardNames;
    EXPECT_EQ(letters.size(), std::set<std::string>(letters.begin(), letters.end()).size());
    for (const char* letter : {"bb_N_letter01", "bb_S_letter01"})
        if (Manager().hasSceneNode(letter))
            EXPECT_NE(letters.end(), std::find(letters.begin(), letters.end(), letter)) << letter;
    // The globe's own sea plate stays the globe's billboard.
    EXPECT_EQ(letters.end(), std::find(letters.begin(), letters.end(), "bb_Atlantic"));

    // The named routes read their mask from the second texture set, in every
    // material set: the fragment program samples the "Alpha" unit (a sampler
    // no program reads is no constant of it), and the vertex program, made
    // with the define, reads "tcSet" at 1.
    for (const char* route : kSecondSetRoutes)
    {
        SCOPED_TRACE(route);
        const auto materials = Scene().materialManager->GetObjectMaterials(route);
        ASSERT_FALSE(materials.empty());
        for (const Ogre::MaterialPtr& material : materials)
        {
            SCOPED_TRACE(material->getName());
            material->load();
            Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
            Ogre::TextureUnitState* alpha = pass->getTextureUnitState("Alpha");
            ASSERT_NE(nullptr, alpha);
            EXPECT_EQ(1u, alpha->getTextureCoordSet());
            ASSERT_TRUE(pass->hasFragmentProgram());
            EXPECT_EQ(std::vector<float>{static_cast<float>(pass->getTextureUnitStateIndex(alpha))},
                      ConstantOf(pass->getFragmentProgramParameters(), "alphaMap"));
            ASSERT_TRUE(pass->hasVertexProgram());
            EXPECT_NE(std::string::npos,
                      pass->getVertexProgram()->getParameter("preprocessor_defines").find("USE_SECOND_TC=1"));
            EXPECT_EQ(1.0f, ScalarOf(ConstantOf(pass->getVertexProgramParameters(), "tcSet")));
        }
    }

    // The planes are picked and keep the scene awake.
    ASSERT_NE(nullptr, Scene().planes);
    size_t planes = 0;
    for (CPlaneGroup* group : Scene().planes->GetGroups())
        for (const std::shared_ptr<CPlane>& plane : group->GetPlanes())
        {
            ++planes;
            const CObjectPicker::ObjectList& picked = Scene().objectPicker->GetObjects();
            EXPECT_NE(picked.end(), std::find(picked.begin(), picked.end(), plane));
        }
    EXPECT_GT(planes, 0u);
    const auto& participants = CPowerManager::getSingleton().GetParticipants();
    EXPECT_NE(participants.end(), std::find(participants.begin(), participants.end(), Scene().planes.get()));
    for (const char* group : kFogGroups)
        EXPECT_EQ(1u, Scene().fogGroups.count(group)) << group;
    EXPECT_EQ(Scene().lightingMode == 1, Scene().fogGroups.at("Default.Buildings").enabled);
    EXPECT_EQ(Scene().lightingMode != 1, Scene().fogGroups.at("Scattering.Buildings").enabled);

    m_Run.harness->Frame(3);
}

TEST_F(MarvessaTest, TheShipsStartThreeSecondsIntoTheirRoutes)
{
    Scene().SetMode("Marvessa", 1);
    ASSERT_NE(nullptr, Scene().shipControl);
    CShipControl& ships = *Scene().shipControl;
    EXPECT_FALSE(ships.m_bPaused);
    size_t vessels = 0;
    for (std::list<CShipControl::tagShip>* kind : {&ships.m_Ships, &ships.m_Icebreakers})
        for (const CShipControl::tagShip& ship : *kind)
        {
            ++vessels;
            SCOPED_TRACE(ship.node->getName());
            // A trip starts in the first of the 100 steps of 0.03 s; the wake
            // scrolled in each of the other 99.
            ASSERT_TRUE(ship.active);
            ASSERT_NE(nullptr, ship.wakeEntity);
            ASSERT_NE(0.0f, ship.wakeSpeed) << "the kit's wake speed";
            EXPECT_NEAR(std::fmod(-99 * 0.03f * ship.wakeSpeed, 1.0f), ship.wakeScroll, 1e-4f);
        }
    EXPECT_GE(vessels, 2u) << "ships and icebreakers";
    EXPECT_FALSE(Scene().materialManager->GetObjectMaterials("Ship01").empty());
}

TEST_F(MarvessaTest, BuildingsAndRotatingObjectsTakeTheBuildingsFog)
{
    Scene().SetMode("Marvessa", 1);
    ASSERT_FALSE(Scene().buildingNodes.empty());
    ASSERT_FALSE(Scene().rotatingObjects.empty());
    OrbellineFogSettings fog{};
    fog.red = 0.5f;
    fog.green = 0.25f;
    fog.blue = 1.0f;
    fog.alpha = 1.0f;
    for (const auto& [start, end, reciprocal] : {std::tuple{100.0f, 300.0f, 0.005f}, std::tuple{0.0f, 0.0f, 0.0f}})
    {
        SCOPED_TRACE(end);
        fog.start = start;
        fog.end = end;
        Scene().fogGroups.at("Scattering.Buildings").callback(fog);
        std::vector<Ogre::SceneNode*> nodes;
        for (const COrbelline::BuildingNode& building : Scene().buildingNodes)
            nodes.push_back(building.node);
        nodes.push_back(Scene().rotatingObjects.front().node);
        for (Ogre::SceneNode* node : nodes)
        {
            auto* entity = dynamic_cast<Ogre::Entity*>(node->getAttachedObject(0));
            ASSERT_NE(nullptr, entity) << node->getName();
            Ogre::Pass* pass = entity->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
            if (pass->hasVertexProgram())
            {
                const std::vector<float> parameters = ConstantOf(pass->getVertexProgramParameters(), "fogParameters");
                if (parameters.size() == 4)
                    EXPECT_EQ((std::vector<float>{0.0f, start, end, reciprocal}), parameters) << node->getName();
            }
            else
            {
                EXPECT_EQ(Ogre::FOG_LINEAR, pass->getFogMode()) << node->getName();
                EXPECT_EQ(start, pass->getFogStart());
                EXPECT_EQ(end, pass->getFogEnd());
                EXPECT_EQ(Ogre::ColourValue(0.5f, 0.25f, 1.0f, 1.0f), pass->getFogColour());
            }
        }
    }
}

TEST_F(MarvessaTest, LeavingForOndrelleOrForNoModeLeavesNothingBehind)
{
    // What the first frames make once (a caption's font) is the globe's.
    m_Run.harness->Frame(2);
    const Leftovers ondrelle = Snapshot();
    for (const char* next : {"Ondrelle", ""})
    {
        SCOPED_TRACE(std::string("to '") + next + "'");
        Scene().SetMode("Marvessa", 1);
        m_Run.harness->Frame(2);
        Scene().SetMode(next, 1);
        ExpectNoMarvessa();
        m_Run.harness->Frame(2);
        Scene().SetMode("Ondrelle", 1);
        EXPECT_EQ(ondrelle, Snapshot());
    }
}

TEST_F(MarvessaTest, ASecondEntryMakesFreshManagersAndNewRouteClones)
{
    Scene().SetMode("Marvessa", 1);
    const uint64_t merged = Scene().buildingsManager->GetRegisteredCount();
    const size_t pickObjects = Scene().marvessaPickObjects.size();
    const std::string route = MaterialOf("Route_Silk Road");
    const size_t letters = Scene().letterBillboardNames.size();
    Scene().SetMode("Ondrelle", 1);
    EXPECT_EQ(nullptr, Scene().buildingsManager);

    Scene().SetMode("Marvessa", 1);
    ASSERT_NE(nullptr, Scene().buildingsManager);
    EXPECT_EQ(merged, Scene().buildingsManager->GetRegisteredCount());
    EXPECT_EQ(pickObjects, Scene().marvessaPickObjects.size());
    EXPECT_NE(route, MaterialOf("Route_Silk Road")) << "a clone under a new number";
    EXPECT_EQ(letters, Scene().letterBillboardNames.size()) << "the letters once, on every entry";
    m_Run.harness->Frame(2);
}

TEST_F(MarvessaTest, WithoutPlanesTheAirplanesFogGroupsAreNeitherMadeNorMissed)
{
    Scene().SetMode("Marvessa", 1);
    for (const char* group : kFogGroups)
        Scene().RemoveFogGroup(group);
    CPowerManager::getSingleton().RemoveParticipant(Scene().planes.get());
    Scene().planes.reset();

    Scene().SetupMarvessaFog();
    EXPECT_EQ(1u, Scene().fogGroups.count("Default.Buildings"));
    EXPECT_EQ(1u, Scene().fogGroups.count("Scattering.Buildings"));
    EXPECT_EQ(0u, Scene().fogGroups.count("Default.Airplanes"));
    EXPECT_EQ(0u, Scene().fogGroups.count("Scattering.Airplanes"));
    m_Run.harness->Frame(1);

    Scene().SetMode("Ondrelle", 1);
    ExpectNoMarvessa();
}

namespace
{
// The globe as it is without its objects database: no picker, and the grid
// and the highlighter without one.
class GlobeWithoutPicker : public COrbelline
{
public:
    bool createScene() override
    {
        if (!COrbelline::createScene())
            return false;
        grid->SetObjectPicker(nullptr);
        highlighter.reset();
        objectPicker.reset();
        return true;
    }
};

class MarvessaWithoutPickerTest : public MarvessaTest
{
protected:
    MarvessaWithoutPickerTest()
        : MarvessaTest(new GlobeWithoutPicker())
    {
    }
};
}

// The kit's values put the vessels on the water, not under the globe's
// surface, and move every wake.
TEST_F(MarvessaTest, TheKitsShipsSailAboveTheGlobeWithMovingWakes)
{
    Scene().SetMode("Marvessa", 2);
    ASSERT_NE(nullptr, Scene().shipControl);
    const CShipControl& ships = *Scene().shipControl;
    EXPECT_GT(ships.m_fRadius, Scene().globeRadius);
    m_Run.harness->Frame(2);
    size_t wakes = 0;
    for (const std::list<CShipControl::tagShip>* kind : {&ships.m_Ships, &ships.m_Icebreakers})
        for (const CShipControl::tagShip& ship : *kind)
        {
            EXPECT_GT(ship.node->_getDerivedPosition().length(), Scene().globeRadius) << ship.node->getName();
            if (ship.wakeEntity == nullptr)
                continue;
            ++wakes;
            EXPECT_GT(ship.wakeSpeed, 0.0f) << ship.wakeEntity->getName();
        }
    EXPECT_GT(wakes, 0u);
}

TEST_F(MarvessaWithoutPickerTest, NothingIsPickedAndTheHelpersGoAtOnce)
{
    ASSERT_EQ(nullptr, Scene().objectPicker);
    m_Run.harness->Frame(2);
    const Leftovers ondrelle = Snapshot();
    Scene().SetMode("Marvessa", 1);
    EXPECT_TRUE(Scene().marvessaPickObjects.empty());
    EXPECT_TRUE(FindSceneNodes("AS_.*|HB_.*", nullptr, &Manager()).empty());
    ASSERT_NE(nullptr, Scene().buildingsManager);
    EXPECT_GT(Scene().buildingsManager->GetRegisteredCount(), 0u);
    ASSERT_NE(nullptr, Scene().shipControl);
    EXPECT_FALSE(Scene().shipControl->m_Ships.empty());
    EXPECT_TRUE(Scene().shipControl->GetPickObjects().empty());
    m_Run.harness->Frame(2);

    Scene().SetMode("Ondrelle", 1);
    ExpectNoMarvessa();
    EXPECT_EQ(ondrelle, Snapshot());
}

namespace
{
// The kit's database and one landmark whose helper names hold brackets.
class MarvessaOddNamesTest : public MarvessaTest
{
protected:
    MarvessaOddNamesTest()
        : MarvessaTest("OddLandmark_objects.db", TestPaths::BinDir() + "/TestData/ObjectsDb/OddLandmark")
    {
    }

    // A helper mesh under the root, as a pack has it.
    void AddHelper(const std::string& name)
    {
        const Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createPlane(
            name + " mesh", Ogre::RGN_DEFAULT, Ogre::Plane(Ogre::Vector3::UNIT_Z, 0.0f), 100.0f, 100.0f);
        Ogre::Entity* entity = Manager().createEntity(name, mesh);
        Manager().getRootSceneNode()->createChildSceneNode(name, Ogre::Vector3(0.0f, 18700.0f, 0.0f))->attachObject(entity);
    }
};
}

// A landmark's name is looked up as it stands, not read as a pattern.
TEST_F(MarvessaOddNamesTest, ARouteHelperFindsItsLandmarkWhateverItsNameHolds)
{
    AddHelper("HB_Big Ben (London)_route");
    AddHelper("HB_Big Ben (London)");
    Scene().SetMode("Marvessa", 1);

    // The landmark is picked as the route's partner: it follows its node.
    std::vector<std::string> moving;
    for (const CObjectPicker::ObjectPtr& object : Scene().marvessaPickObjects)
        if (const auto* geometry = dynamic_cast<const CObjectPicker::CGeomObject*>(object.get()))
            if (geometry->GetNode() && object->GetObjectIds().count(7404))
                moving.push_back(geometry->GetNode()->getName());
    EXPECT_EQ((std::vector<std::string>{"HB_Big Ben (London)", "HB_Big Ben (London)_route"}), moving);
    EXPECT_FALSE(Manager().hasEntity("HB_Big Ben (London)"));
    Scene().SetMode("Ondrelle", 1);
    ExpectNoMarvessa();
}

namespace
{
// The landmarks as the tour shows them: its camera looks at a place at a
// zoom of its range, and the picture is taken with and without a landmark.
class MarvessaLandmarksTest : public MarvessaTest
{
protected:
    MarvessaLandmarksTest()
        : MarvessaTest(new COrbelline(), 640, 360)
    {
    }

    void SetUp() override
    {
        MarvessaTest::SetUp();
        Scene().SetMode("Marvessa", 1);
        Scene().rotationSpeed = 0.0f; // the tour stands where it is put
    }

    COrbellineAutoviewCamera& Tour() { return TourOf(Scene()); }

    void LookAt(float latitude, float longitude, float zoom)
    {
        TourLookAt(Scene(), *m_Run.harness, latitude, longitude, zoom);
    }

    // Pixels that the entities of the pattern change in the picture.
    size_t PixelsOf(const std::string& pattern, const std::string& shot)
    {
        const std::vector<uint8_t> with = m_Run.harness->Pixels();
        // No visibility flag: not drawn, whatever the buildings' manager shows.
        const std::vector<Ogre::Entity*> entities = FindEntities(pattern, &Manager());
        EXPECT_FALSE(entities.empty()) << pattern;
        std::vector<uint32_t> flags;
        for (Ogre::Entity* entity : entities)
        {
            flags.push_back(entity->getVisibilityFlags());
            entity->setVisibilityFlags(0);
        }
        m_Run.harness->Frame();
        const std::vector<uint8_t> without = m_Run.harness->Pixels();
        for (size_t k = 0; k < entities.size(); ++k)
            entities[k]->setVisibilityFlags(flags[k]);
        size_t changed = 0;
        for (size_t i = 0; i + 3 < with.size(); i += 4)
            changed += std::abs(with[i] - without[i]) + std::abs(with[i + 1] - without[i + 1]) +
                           std::abs(with[i + 2] - without[i + 2]) >
                       40;
        if (const char* folder = std::getenv("ORBELLINE_SHOT_DIR"))
        {
            RgbaImage image{static_cast<int>(m_Run.harness->Width()), static_cast<int>(m_Run.harness->Height()), with};
            EXPECT_TRUE(WritePng(std::string(folder) + "/" + shot, image));
        }
        return changed;
    }
};
}

// Where the tour comes near a landmark it zooms in, and there the landmark
// covers enough of the picture to be told: at the zoom of the detailed map's
// outer zone and at its closest.
TEST_F(MarvessaLandmarksTest, TheTourZoomsInWhereTheLandmarksStandAndShowsThem)
{
    const struct
    {
        const char* name;
        float latitude, longitude;
        const char* entities;
        size_t outerZone, closest;
    } kLandmarks[] = {
        {"Eiffel", 48.858f, 2.294f, "Build_EEM_.*", 900, 900},
        {"Statue", 40.689f, -74.044f, "Build_Statue.*", 200, 400},
        {"Colosseum", 41.89f, 12.492f, "Build_Colosseum01", 250, 450},
        {"Wheel", 51.503f, -0.12f, "Rotation_.*|Build_WheelStand01", 250, 450},
    };
    COrbellineAutoviewCamera::ZoomController& zoom = Tour().GetZoomController();
    ASSERT_TRUE(zoom.HasMap(1)) << "ZoomMap-Marvessa.tga";
    for (const auto& landmark : kLandmarks)
    {
        SCOPED_TRACE(landmark.name);
        float u = 0.0f, v = 0.0f;
        const float lat = Ogre::Math::DegreesToRadians(landmark.latitude);
        const float lon = Ogre::Math::DegreesToRadians(landmark.longitude);
        COrbellineAutoviewCamera::ZoomController::MapCoordinates(
            Ogre::Vector3(std::sin(lon) * std::cos(lat), -std::cos(lon) * std::cos(lat), std::sin(lat)), u, v);
        EXPECT_EQ(2, zoom.SampleZoomMap(1, u, v)) << "the closest zoom's zone";

        LookAt(landmark.latitude, landmark.longitude, 0.5f);
        const size_t outer = PixelsOf(landmark.entities, std::string(landmark.name) + "Outer.png");
        LookAt(landmark.latitude, landmark.longitude, 1.0f);
        const size_t closest = PixelsOf(landmark.entities, std::string(landmark.name) + "Closest.png");
        EXPECT_GE(outer, landmark.outerZone);
        EXPECT_GE(closest, landmark.closest);
    }
}

// Route 66 at Oklahoma City: the route shows through its alpha map, and an
// alpha map with nothing in it hides the whole route.
TEST_F(MarvessaLandmarksTest, ADashedRouteShowsThroughItsAlphaMap)
{
    LookAt(35.47f, -97.52f, 0.5f);
    const size_t shown = PixelsOf("Build_Route 66", "Route66.png");
    EXPECT_GE(shown, 100u);

    Ogre::TexturePtr clear = Ogre::TextureManager::getSingleton().createManual(
        "RouteClearMask", Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_2D, 4, 4, 0, Ogre::PF_BYTE_RGBA);
    const Ogre::HardwarePixelBufferSharedPtr& pixels = clear->getBuffer();
    std::memset(pixels->lock(Ogre::HardwareBuffer::HBL_DISCARD), 0, pixels->getSizeInBytes());
    pixels->unlock();
    for (const Ogre::MaterialPtr& material : Scene().materialManager->GetObjectMaterials("Build_Route 66"))
        material->getTechnique(0)->getPass(0)->getTextureUnitState("Alpha")->setTexture(clear);
    m_Run.harness->Frame();
    EXPECT_LT(PixelsOf("Build_Route 66", "Route66Clear.png"), shown / 10);
    Ogre::TextureManager::getSingleton().remove(clear);
}

// Beyond the buildings' level distance the tour sees the coarse level of
// every landmark; the glass tower, which has no coarse shape of its own,
// stays in the picture with its own shape, in the simple and the
// scattering lighting.
TEST_F(MarvessaLandmarksTest, TheGlassTowerIsDrawnBeyondTheDistanceOfTheCoarseLevel)
{
    for (int mode : {1, 3})
    {
        SCOPED_TRACE(mode);
        Scene().SetLightingMode(mode);
        LookAt(25.197f, 55.274f, -0.2f);
        const OrbellineEntitiesManager& buildings = *Scene().buildingsManager;
        const Ogre::Entity* glass = nullptr;
        for (const Ogre::Entity* merged : buildings.GetLevels()[1])
            if (merged->getVisible() && merged->getSubEntity(0)->getMaterialName().rfind("Build_Glass 01", 0) == 0)
                glass = merged;
        ASSERT_NE(nullptr, glass) << "the coarse level shows the glass";
        EXPECT_GT(Scene().camera->getDerivedPosition().distance(glass->getWorldBoundingBox(true).getCenter()),
                  Scene().tuning.GetParameter("Buildings.LOD.1.Distance", 0.0f).Value);
        EXPECT_GE(PixelsOf("Build_EEM_.*", "GlassFar" + std::to_string(mode) + ".png"), 15u);
    }
}

TEST_F(MarvessaTest, TheMergedGlassTowerDrawsAsGlassWhereverTheCameraSeesIt)
{
    Scene().SetMode("Marvessa", 1);
    OrbellineEntitiesManager& buildings = *Scene().buildingsManager;
    // Above the middle of Paris's iron tower and Dubai's glass one, both in view.
    Ogre::Camera* camera = Manager().createCamera("GlassTestCamera");
    Ogre::SceneNode* node = Manager().getRootSceneNode()->createChildSceneNode("GlassTestCameraNode");
    node->attachObject(camera);
    camera->setNearClipDistance(100.0f);
    camera->setFarClipDistance(200000.0f);
    const float lat = 37.0f * 0.017453292f, lon = 29.0f * 0.017453292f;
    const Ogre::Vector3 ground(std::sin(lon) * std::cos(lat), -std::cos(lon) * std::cos(lat), std::sin(lat));
    node->setPosition(ground * 60000.0f);
    node->setDirection(-ground, Ogre::Node::TS_WORLD);
    buildings.Update(camera, 0.0f);
    ASSERT_GT(buildings.GetDrawnCount(), 0u);

    // The frame orders the shown entities, each in the group its material
    // gives it: the glass after the opaque buildings, blended without depth.
    const nlohmann::json dump = m_Run.harness->Dump();
    size_t glass = 0, opaque = 0;
    std::vector<Ogre::Entity*> shown;
    for (const std::vector<Ogre::Entity*>& level : buildings.GetLevels())
        std::copy_if(level.begin(), level.end(), std::back_inserter(shown),
                     [](const Ogre::Entity* merged) { return merged->getVisible(); });
    for (Ogre::Entity* merged : shown)
    {
        const nlohmann::json& entity = dump["entities"][merged->getName()];
        const std::string material = entity["materials"][0];
        const nlohmann::json& pass = dump["materials"][material][0]["passes"][0];
        SCOPED_TRACE(material);
        if (material.rfind("Build_Glass 01", 0) == 0)
        {
            ++glass;
            EXPECT_EQ(57, entity["renderQueue"]);
            EXPECT_EQ(nlohmann::json({Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE_MINUS_SOURCE_ALPHA}), pass["blend"]);
            EXPECT_FALSE(pass["depthWrite"].get<bool>());
        }
        else
        {
            ++opaque;
            EXPECT_EQ(56, entity["renderQueue"]);
            EXPECT_TRUE(pass["depthWrite"].get<bool>());
        }
    }
    EXPECT_EQ(1u, glass) << "the tower's glass is seen";
    EXPECT_EQ(1u, opaque) << "the iron tower is seen";
    node->detachAllObjects();
    Manager().destroyCamera(camera);
    Manager().destroySceneNode(node);
}
