#pragma once

#include <LocalClock.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <memory>
#include <string>
#include <vector>

class IObstacle;
class SphereObstacle;

namespace Marivelle3D
{
class Boid;
class BoidInstancing;

// A school of fish: a box of the world, the boids living in it (made by type
// name through BoidFactory), the obstacles they swim around and, when asked,
// the instanced batches that draw them all (BoidInstancing). Every frame the
// school steps once, or with the smoothed update in steps of at most
// MaxUpdateDelta seconds, and a frame longer than MaxUpdates of them is
// dropped. Owns its boids and instancing; their entities and nodes belong to
// the scene. Made and stepped by the scene, on its frame thread.
class BoidArea
{
public:
    explicit BoidArea(Ogre::SceneManager* sceneManager);
    ~BoidArea();
    BoidArea(const BoidArea&) = delete;
    BoidArea& operator=(const BoidArea&) = delete;

    // A boid of the kind for the named entity and node, at a random place of
    // the box; none when either is missing. Arms the step-cost calibration.
    Boid* AddBoid(const std::string& typeName, const std::string& entityName, const std::string& nodeName);
    // A point uniform in the box (x, y, z drawn in that order).
    Ogre::Vector3 GetRandomPosition() const;
    // Every boid's scale from [minimum, maximum), on its node too unless hidden.
    void SetRandomScale(float minimum, float maximum);
    // An obstacle around the named node; nothing when there is none (logged).
    void AddCylinderObstacle(Ogre::SceneManager* sceneManager, const std::string& nodeName);
    // An obstacle around the node; empty when none could be made.
    std::shared_ptr<SphereObstacle> AddSphereObstacle(Ogre::SceneNode* node);
    // Draws the boids from now on as copies of the template's first sub-mesh
    // in batches of the material, count copies (once; a second call does nothing).
    void InitInstancing(Ogre::Entity* templateEntity, const std::string& materialName, int count);
    // One frame of dt seconds.
    void Update(float dt);
    // One step of every boid around their mean position and speed.
    void Step(float dt);

    const std::vector<std::unique_ptr<Boid>>& GetBoids() const { return m_Boids; }
    Ogre::SceneManager* GetSceneManager() const { return m_SceneManager; }
    const BoidInstancing* GetInstancing() const { return m_Instancing.get(); }
    // Changes the longest smoothed step and measures the step cost again.
    void SetMaxUpdateDelta(float seconds);
    float GetMaxUpdateDelta() const { return m_MaxUpdateDelta; }
    // At least 1.
    void SetMaxUpdates(int updates);
    int GetMaxUpdates() const { return m_MaxUpdates; }

    // Centre and full edge lengths of the box.
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Vector3 dimensions{300.0f, 300.0f, 200.0f};
    // The school's centre, recomputed at every step.
    Ogre::Vector3 goal = Ogre::Vector3::ZERO;
    // The school's mean speed, recomputed at every step with the goal.
    float flockSpeed = 0.0f;
    std::vector<std::shared_ptr<IObstacle>> obstacles;
    bool smoothedUpdate = false;

private:
    Ogre::SceneManager* m_SceneManager;
    std::vector<std::unique_ptr<Boid>> m_Boids;
    LocalClock m_StepClock;
    bool m_CalibrationPending = true;
    float m_StepCost = 0.0f;
    float m_MaxUpdateDelta = 0.1f;
    int m_MaxUpdates = 10;
    std::unique_ptr<BoidInstancing> m_Instancing;
};
}
