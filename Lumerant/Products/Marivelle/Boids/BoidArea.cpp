#include "Marivelle/Boids/BoidArea.h"

#include "Marivelle/Boids/Boid.h"
#include "Marivelle/Boids/BoidFactory.h"
#include "Marivelle/Boids/BoidInstancing.h"

#include <CylinderObstacle.h>
#include <RandomGenerators.h>
#include <SmoothedSteps.h>
#include <SphereObstacle.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>

namespace Marivelle3D
{
BoidArea::BoidArea(Ogre::SceneManager* sceneManager)
    : m_SceneManager(sceneManager)
{
}

// The instancing goes first: its batches draw the boids.
BoidArea::~BoidArea()
{
    m_Instancing.reset();
    m_Boids.clear();
}

Boid* BoidArea::AddBoid(const std::string& typeName, const std::string& entityName, const std::string& nodeName)
{
    if (!m_SceneManager->hasEntity(entityName) || !m_SceneManager->hasSceneNode(nodeName))
        return nullptr;
    Boid* boid = BoidFactory::Create(typeName, m_SceneManager->getEntity(entityName),
                                     m_SceneManager->getSceneNode(nodeName), this);
    if (!boid)
        return nullptr;
    boid->position = GetRandomPosition();
    m_Boids.emplace_back(boid);
    m_CalibrationPending = true;
    return boid;
}

Ogre::Vector3 BoidArea::GetRandomPosition() const
{
    Ogre::Vector3 point;
    for (int axis = 0; axis < 3; ++axis)
        point[axis] = position[axis] + (RandomFloat(0.0f, 1.0f) - 0.5f) * dimensions[axis];
    return point;
}

void BoidArea::SetRandomScale(float minimum, float maximum)
{
    for (const auto& boid : m_Boids)
    {
        boid->scale = RandomFloat(minimum, maximum);
        if (!boid->hidden && boid->GetNode())
            boid->GetNode()->setScale(Ogre::Vector3(boid->scale));
    }
}

void BoidArea::AddCylinderObstacle(Ogre::SceneManager* sceneManager, const std::string& nodeName)
{
    if (auto obstacle = CylinderObstacle::Create(sceneManager, nodeName))
        obstacles.push_back(obstacle);
}

std::shared_ptr<SphereObstacle> BoidArea::AddSphereObstacle(Ogre::SceneNode* node)
{
    std::shared_ptr<SphereObstacle> obstacle = SphereObstacle::Create(node);
    if (obstacle)
        obstacles.push_back(obstacle);
    return obstacle;
}

void BoidArea::InitInstancing(Ogre::Entity* templateEntity, const std::string& materialName, int count)
{
    if (m_Instancing)
        return;
    m_Instancing = std::make_unique<BoidInstancing>(this, templateEntity, materialName, count);
    for (const auto& boid : m_Boids)
        boid->hidden = true;
}

void BoidArea::SetMaxUpdateDelta(float seconds)
{
    m_MaxUpdateDelta = seconds;
    m_CalibrationPending = true;
}

void BoidArea::SetMaxUpdates(int updates)
{
    m_MaxUpdates = std::max(updates, 1);
}

void BoidArea::Step(float dt)
{
    if (!m_Boids.empty())
    {
        Ogre::Vector3 sum = Ogre::Vector3::ZERO;
        float speeds = 0.0f;
        for (const auto& boid : m_Boids)
        {
            sum += boid->position;
            speeds += boid->speed;
        }
        goal = sum / static_cast<float>(m_Boids.size());
        flockSpeed = speeds / static_cast<float>(m_Boids.size());
    }
    for (const auto& boid : m_Boids)
        boid->Update(dt);
}

void BoidArea::Update(float dt)
{
    if (m_CalibrationPending)
    {
        m_StepClock.Advance();
        const float before = m_StepClock.elapsed;
        Step(0.0f);
        m_StepClock.Advance();
        m_StepCost = m_StepClock.elapsed - before;
        m_MaxUpdateDelta = std::max(m_MaxUpdateDelta, 2.0f * m_StepCost);
        m_CalibrationPending = false;
    }
    for (const auto& obstacle : obstacles)
        obstacle->Update();

    if (!smoothedUpdate)
        Step(dt);
    else if (dt > static_cast<float>(m_MaxUpdates) * m_MaxUpdateDelta)
        return;
    else
        RunSmoothedSteps(dt, m_MaxUpdateDelta, [this](float step) { Step(step); });

    if (m_Instancing)
        m_Instancing->Update();
}
}
