// The schools of small fish: herring, mackerel and the numbered schools of
// the scene file, bending fish drawn in instanced batches, with the sharks,
// the camera and the seabed's rocks as their obstacles.
#include "Finnavar/Finnavar/Finnavar.h"

#include "Finnavar/Fish/BoidFish.h"
#include "Finnavar/Fish/TuningVector.h"
#include "Finnavar/Units/Shark.h"

#include "Marivelle/Boids/BoidArea.h"
#include "Marivelle/Boids/BoidFactory.h"
#include "Marivelle/Boids/BoidInstancing.h"
#include "Marivelle/SunRays/CausticAnimation.h"

#include <CylinderObstacle.h>
#include <MaterialCloning.h>
#include <MaterialReloader.h>
#include <RandomGenerators.h>
#include <SphereObstacle.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

namespace Finnavar3D
{
namespace
{
const char* const kFishKind = "Fish";
const char* const kNamedSchools[] = {"Herring01", "Scomber01"};
// How much wider than a shark's body the schools keep away.
constexpr float kSharkClearance = 1.2f;

void FinnavarSchoolsHideTree(Ogre::SceneManager* sceneManager, const std::string& name)
{
    if (sceneManager->hasSceneNode(name))
        sceneManager->getSceneNode(name)->setVisible(false, true);
}

// A point on a sphere of radius at most bound around centre, from the
// engine's unit random: distance, axis (z, y, x), angle.
Ogre::Vector3 PointInBall(const Ogre::Vector3& centre, float bound)
{
    const float distance = Ogre::Math::UnitRandom() * bound;
    Ogre::Vector3 axis;
    axis.z = 2.0f * Ogre::Math::UnitRandom() - 1.0f;
    axis.y = 2.0f * Ogre::Math::UnitRandom() - 1.0f;
    axis.x = 2.0f * Ogre::Math::UnitRandom() - 1.0f;
    if (axis.length() > 0.0f)
        axis.normalise();
    const Ogre::Radian angle(Ogre::Math::UnitRandom() * Ogre::Math::TWO_PI);
    return centre + Ogre::Quaternion(angle, axis) * Ogre::Vector3(0.0f, 0.0f, distance);
}
}

CFinnavar::SchoolRecord::SchoolRecord(std::unique_ptr<Marivelle3D::BoidArea> school, std::string schoolName)
    : area(std::move(school))
    , name(std::move(schoolName))
{
}
CFinnavar::SchoolRecord::SchoolRecord(SchoolRecord&&) noexcept = default;
CFinnavar::SchoolRecord& CFinnavar::SchoolRecord::operator=(SchoolRecord&&) noexcept = default;
CFinnavar::SchoolRecord::~SchoolRecord() = default;

void CFinnavar::InitBoids()
{
    const bool many = options["BoidQuality"] == "1";
    tuning.SetParameter("Boids.Herring01.NumBoids", many ? 45.0f : 30.0f);
    tuning.SetParameter("Boids.Scomber01.NumBoids", many ? 30.0f : 20.0f);
    Marivelle3D::BoidFactory::Register(kFishKind, [](Ogre::Entity* entity, Ogre::SceneNode* node,
                                                     Marivelle3D::BoidArea* area) -> Marivelle3D::Boid* {
        return new BoidFish(entity, node, area);
    });
    m_SchoolMaterial = InitBoidsMaterial("FinnavarSchool", "Scomber 02");

    for (int number = 1;; ++number)
    {
        const std::string name = FormatString("Fish%02i", number);
        FinnavarSchoolsHideTree(sceneManager, name);
        if (!CreateSchool(name))
            break;
    }
    for (const char* name : kNamedSchools)
    {
        FinnavarSchoolsHideTree(sceneManager, name);
        CreateSchool(name);
    }
    InitSchoolObstacles();
    LoadSchoolParameters();
    for (SchoolRecord& school : m_Schools)
        school.area->Update(0.0f);
    for (SchoolRecord& school : m_Schools)
        school.area->InitInstancing(sceneManager->getEntity(school.name), m_SchoolMaterial,
                                    static_cast<int>(school.area->GetBoids().size()));
    m_SchoolsCreated = true;
}

bool CFinnavar::CreateSchool(const std::string& name)
{
    if (!sceneManager->hasEntity(name))
        return false;
    m_Schools.emplace_back(std::make_unique<Marivelle3D::BoidArea>(sceneManager), name);
    Marivelle3D::BoidArea& area = *m_Schools.back().area;
    const std::string prefix = "Boids." + name;
    const auto read = [&](const char* key, float defaultValue) { return GetParameter(prefix + key, defaultValue); };
    area.position.z = read(".AreaPosition.z", 100.0f);
    area.position.y = read(".AreaPosition.y", 0.0f);
    area.position.x = read(".AreaPosition.x", 0.0f);
    area.dimensions.z = read(".AreaDimension.z", 100.0f);
    area.dimensions.y = read(".AreaDimension.y", 200.0f);
    area.dimensions.x = read(".AreaDimension.x", 200.0f);

    const int count = static_cast<int>(read(".NumBoids", 15.0f));
    for (int i = 0; i < count; ++i)
    {
        auto* fish = static_cast<BoidFish*>(area.AddBoid(kFishKind, name, name));
        if (!fish)
            continue;
        fish->InitPath();
        const float first = RandomFloat(0.0f, 1.0f);
        const float second = RandomFloat(0.0f, 1.0f);
        fish->heading = Ogre::Vector3(2.0f * second - 1.0f, 2.0f * first - 1.0f, 0.1f).normalisedCopy();
    }
    for (const auto& unit : m_Units.GetUnits())
        static_cast<Shark*>(unit.get())->m_Schools.push_back(&area);

    // The school starts as one ball somewhere in its area.
    const Ogre::Vector3 centre = area.GetRandomPosition();
    const float bound = area.dimensions.z * 0.5f;
    for (const auto& boid : area.GetBoids())
        boid->position = PointInBall(centre, bound);
    return true;
}

std::string CFinnavar::InitBoidsMaterial(const std::string& templateName, const std::string& sourceName)
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    const std::string name = sourceName + "_shader" + std::to_string(NextUniqueNameNumber());
    if (materials.resourceExists(name, Ogre::RGN_AUTODETECT))
        return name;
    CloneMaterial(templateName, name, Ogre::RGN_DEFAULT);
    ReapplyCloneProperties(sourceName, name);
    if (const Ogre::MaterialPtr clone = materials.getByName(name, Ogre::RGN_AUTODETECT))
    {
        const std::vector<Ogre::String> frames = Marivelle3D::CausticAnimation::Frames();
        for (Ogre::Technique* technique : clone->getTechniques())
        {
            for (Ogre::Pass* pass : technique->getPasses())
                Marivelle3D::CausticAnimation::Animate(pass->getTextureUnitState("Projection"), frames);
        }
    }
    if (MaterialReloader* reloader = MaterialReloader::getSingletonPtr())
        reloader->AddCallback(templateName, [templateName, name](const std::string&) {
            CloneMaterial(templateName, name, Ogre::RGN_DEFAULT);
        });
    return name;
}

void CFinnavar::InitSchoolObstacles()
{
    for (SchoolRecord& school : m_Schools)
    {
        Marivelle3D::BoidArea& area = *school.area;
        for (const auto& unit : m_Units.GetUnits())
        {
            // The body's sphere, widened by the unit's size.
            if (const auto body = SphereObstacle::Create(unit->GetNode()))
                area.obstacles.push_back(std::make_shared<SphereObstacle>(
                    unit->GetNode(), body->GetRadius() * kSharkClearance * unit->GetScale()));
        }
        area.AddCylinderObstacle(sceneManager, m_CameraCylinderName);
        for (int number = 1;; ++number)
        {
            const std::string name = FormatString("CylinderObstacle%02i", number);
            if (!sceneManager->hasSceneNode(name))
                break;
            if (auto obstacle = CylinderObstacle::Create(sceneManager, name))
                area.obstacles.push_back(obstacle);
            FinnavarSchoolsHideTree(sceneManager, name);
        }
        for (int number = 1;; ++number)
        {
            const std::string name = FormatString("SphereObstacle%02i", number);
            if (!sceneManager->hasSceneNode(name))
                break;
            area.AddSphereObstacle(sceneManager->getSceneNode(name));
            FinnavarSchoolsHideTree(sceneManager, name);
        }
    }
}

void CFinnavar::ClearSchoolObstacles()
{
    for (SchoolRecord& school : m_Schools)
        school.area->obstacles.clear();
}

void CFinnavar::LoadSchoolParameters()
{
    for (SchoolRecord& school : m_Schools)
    {
        Marivelle3D::BoidArea& area = *school.area;
        const std::string prefix = "Boids." + school.name;
        const auto read = [&](const char* key, float defaultValue) { return GetParameter(prefix + key, defaultValue); };
        const auto& boids = area.GetBoids();
        const auto setToAll = [&](const char* key, float defaultValue, float Marivelle3D::Boid::*field) {
            const float value = read(key, defaultValue);
            for (const auto& boid : boids)
                (*boid).*field = value;
        };
        area.position = Ogre::Vector3(read(".AreaPosition.x", 0.0f), read(".AreaPosition.y", 0.0f),
                                      read(".AreaPosition.z", 100.0f));
        area.dimensions = Ogre::Vector3(read(".AreaDimension.x", 200.0f), read(".AreaDimension.y", 200.0f),
                                        read(".AreaDimension.z", 100.0f));
        read(".NumBoids", 15.0f);
        area.smoothedUpdate = read(".SetUsageSmoothedUpdate", 0.0f) > 0.0f;
        area.SetMaxUpdateDelta(read(".MaxUpdateDelta", 0.0f));
        area.SetMaxUpdates(static_cast<int>(read(".MaxUpdates", 0.0f)));
        setToAll(".SetToAll.CenterOfMassFactor", 0.8f, &Marivelle3D::Boid::centerOfMassFactor);
        setToAll(".SetToAll.FlockSpeedFactor", 1.0f, &Marivelle3D::Boid::flockSpeedFactor);
        setToAll(".SetToAll.CollisionFactor", 0.7f, &Marivelle3D::Boid::separationFactor);
        setToAll(".SetToAll.CollisionCheckRadius", 30.0f, &Marivelle3D::Boid::separationRadius);
        setToAll(".SetToAll.AreaDimensionsFactor", 1.0f, &Marivelle3D::Boid::areaFactor);
        setToAll(".SetToAll.FlockDirectionFactor", 0.5f, &Marivelle3D::Boid::alignmentFactor);
        setToAll(".SetToAll.FlockDirectionCheckRadius", 50.0f, &Marivelle3D::Boid::alignmentRadius);
        setToAll(".SetToAll.ZAxizMovementFactor", 1.0f, &Marivelle3D::Boid::verticalDamping);
        setToAll(".SetToAll.ObstacleCheckDistance", 1.0f, &Marivelle3D::Boid::obstacleCheckDistance);
        setToAll(".SetToAll.ObstacleCorrectionFactor", 30.0f, &Marivelle3D::Boid::obstacleFactor);
        setToAll(".SetToAll.ObstaclesCorrectionZMoveFactor", 1.0f, &Marivelle3D::Boid::obstacleVerticalFactor);
        setToAll(".SetToAll.Speed", 10.0f, &Marivelle3D::Boid::speed);
        Marivelle3D::SpeedPhases pace;
        pace.minSpeed = read(".SetToAll.Acceleration.MinSpeed", 10.0f);
        pace.maxSpeed = read(".SetToAll.Acceleration.MaxSpeed", 30.0f);
        pace.decelerationTimeMin = read(".SetToAll.Acceleration.DecelerationTimeMin", 6.0f);
        pace.decelerationTimeMax = read(".SetToAll.Acceleration.DecelerationTimeMax", 8.0f);
        pace.deceleration = read(".SetToAll.Acceleration.Deceleration", 2.0f);
        pace.accelerationTimeMin = read(".SetToAll.Acceleration.AccelerationTimeMin", 1.0f);
        pace.accelerationTimeMax = read(".SetToAll.Acceleration.AccelerationTimeMax", 2.0f);
        pace.acceleration = read(".SetToAll.Acceleration.Acceleration", 5.0f);
        // Each fish starts in a phase of its own; the flock-speed factor keeps them together.
        for (const auto& boid : boids)
        {
            boid->speedPhases = pace;
            boid->speedPhases.DrawStartingPhase();
            boid->varyingSpeed = true;
        }
        const float scaleMin = read(".SetToAll.ScaleMin", 3.0f);
        const float scaleMax = read(".SetToAll.ScaleMax", 5.0f);
        area.SetRandomScale(scaleMin, scaleMax);
        const Ogre::Vector3 wobbleScale = ReadTuningVector(read, ".Noise.Scale");
        const Ogre::Vector3 wobbleFrequency = ReadTuningVector(read, ".Noise.Frequency");
        for (const auto& boid : boids)
        {
            boid->wobbleStrength = wobbleScale;
            boid->wobbleFrequency = wobbleFrequency;
            boid->wobble = true;
            boid->LoadParameters(&tuning, prefix);
        }
        for (const auto& obstacle : area.obstacles)
            obstacle->AddToTuning(&tuning);
    }
}

void CFinnavar::UpdateSchools(float dt)
{
    if (!schoolsEnabled)
        return;
    for (SchoolRecord& school : m_Schools)
        school.area->Update(dt);
}

void CFinnavar::ShowSchools(bool visible)
{
    for (SchoolRecord& school : m_Schools)
    {
        if (const Marivelle3D::BoidInstancing* instancing = school.area->GetInstancing())
        {
            for (const Marivelle3D::BoidInstancing::Batch& batch : instancing->GetBatches())
                batch.entity->setVisible(visible);
        }
    }
}
}
