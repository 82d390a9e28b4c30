#include "Finnavar/Fish/PilotFishSchool.h"

#include "Finnavar/Fish/TuningVector.h"
#include "Finnavar/Units/FinnavarManager.h"
#include "Finnavar/Units/Shark.h"

#include <IObstacle.h>
#include <RandomGenerators.h>
#include <TuningControl.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace Finnavar3D
{
namespace
{
const char* const kPrefix = "PilotFish.Boids";
}

PilotFishSchool::~PilotFishSchool() = default;

void PilotFishSchool::AddFish(Ogre::SceneManager* sceneManager, const std::string& nodeName,
                              const std::string& rotationName, const std::string& entityName)
{
    m_Fish.push_back(std::make_unique<PilotFish>(this, sceneManager->getSceneNode(nodeName),
                                                 sceneManager->getSceneNode(rotationName),
                                                 sceneManager->getEntity(entityName)));
}

void PilotFishSchool::Create(Ogre::SceneManager* sceneManager, const std::string& name, int count,
                             FinnavarManager* manager)
{
    m_Manager = manager;
    Ogre::SceneNode* source = sceneManager->getSceneNode(name + "Dummy01");
    for (int clone = 0; clone < count; ++clone)
    {
        const std::string suffix = "_" + std::to_string(clone);
        Marivelle3D::UnitManager::CloneNodeHierarchy(source, suffix, sceneManager->getRootSceneNode(), sceneManager);
        AddFish(sceneManager, name + "Dummy01" + suffix, name + "rot_Dummy01" + suffix, name + suffix);
    }
    AssignShark();
}

void PilotFishSchool::AssignShark()
{
    if (!m_Manager || m_Manager->GetUnits().empty())
        return;
    const auto& units = m_Manager->GetUnits();
    for (const auto& fish : m_Fish)
        fish->AssignShark(static_cast<Shark*>(units[static_cast<size_t>(RandomInt(0, static_cast<int>(units.size()) - 1))].get()));
}

void PilotFishSchool::ReleaseSharks()
{
    for (const auto& fish : m_Fish)
        fish->ReleaseShark();
}

void PilotFishSchool::InitMaterials(bool bump)
{
    if (!m_Manager)
        return;
    m_Manager->InitUnitMaterial("Scomber 01", "Scomber 01_shader", "FinnavarShark", bump);
    for (const auto& fish : m_Fish)
        fish->GetEntity()->setMaterialName("Scomber 01_shader");
}

void PilotFishSchool::LoadParameters(TuningControl* tuning)
{
    const auto read = [tuning](const char* key, float defaultValue) {
        return tuning->GetParameter(std::string(kPrefix) + key, defaultValue).Value;
    };
    const auto setToAll = [&](const char* key, float defaultValue, float PilotFish::*field) {
        const float value = read(key, defaultValue);
        for (const auto& fish : m_Fish)
            (*fish).*field = value;
    };
    setToAll(".SetToAll.CenterOfMassFactor", 0.8f, &PilotFish::centerOfMassFactor);
    setToAll(".SetToAll.CollisionFactor", 0.7f, &PilotFish::collisionFactor);
    setToAll(".SetToAll.CollisionCheckRadius", 30.0f, &PilotFish::collisionCheckRadius);
    setToAll(".SetToAll.FlockDirectionFactor", 0.5f, &PilotFish::flockDirectionFactor);
    setToAll(".SetToAll.FlockDirectionCheckRadius", 50.0f, &PilotFish::flockDirectionCheckRadius);
    setToAll(".SetToAll.ZAxizMovementFactor", 1.0f, &PilotFish::verticalDamping);
    setToAll(".SetToAll.ObstacleCheckDistance", 30.0f, &PilotFish::obstacleCheckDistance);
    setToAll(".SetToAll.ObstacleCorrectionFactor", 1.0f, &PilotFish::obstacleCorrectionFactor);
    setToAll(".SetToAll.SharkCollisionFactor", 1.0f, &PilotFish::sharkCollisionFactor);
    setToAll(".SetToAll.SharkCollisionDistance", 30.0f, &PilotFish::sharkCollisionDistance);
    // Declared for the tuning view; no steering rule uses it.
    read(".SetToAll.SharkPositionFactor", 1.0f);
    const float pace = read(".SetToAll.Speed", 10.0f);
    for (const auto& fish : m_Fish)
    {
        fish->speed = pace;
        fish->LoadParameters(tuning);
    }
    const float scaleMax = read(".SetToAll.ScaleMax", 5.0f);
    const float scaleMin = read(".SetToAll.ScaleMin", 3.0f);
    for (const auto& fish : m_Fish)
    {
        fish->scale = scaleMin + RandomFloat(0.0f, 1.0f) * (scaleMax - scaleMin);
        fish->GetNode()->setScale(Ogre::Vector3(fish->scale));
    }
    // The school's area is declared for the tuning view; the fish stay with their sharks.
    for (const char* key : {".AreaPosition.x", ".AreaPosition.y", ".AreaPosition.z", ".AreaDimension.x",
                            ".AreaDimension.y", ".AreaDimension.z"})
        read(key, 0.0f);
    const Ogre::Vector3 noiseScale = ReadTuningVector(read, ".Noise.Scale");
    const Ogre::Vector3 noiseFrequency = ReadTuningVector(read, ".Noise.Frequency");
    for (const auto& fish : m_Fish)
    {
        fish->noiseScale = noiseScale;
        fish->noiseFrequency = noiseFrequency;
        fish->noise = true;
    }
    for (const auto& obstacle : m_Obstacles)
        obstacle->AddToTuning(tuning);
}

void PilotFishSchool::Update(float dt)
{
    if (!m_Fish.empty())
    {
        Ogre::Vector3 sum = Ogre::Vector3::ZERO;
        for (const auto& fish : m_Fish)
            sum += fish->position;
        m_Centre = sum / static_cast<float>(m_Fish.size());
    }
    for (const auto& fish : m_Fish)
        fish->Update(dt);
}

void PilotFishSchool::SetVisible(bool visible)
{
    for (const auto& fish : m_Fish)
        fish->GetEntity()->setVisible(visible);
}

void PilotFishSchool::Clear()
{
    m_Fish.clear();
    m_Obstacles.clear();
}
}
