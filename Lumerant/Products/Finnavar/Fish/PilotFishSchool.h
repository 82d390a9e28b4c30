#pragma once

#include "Finnavar/Fish/PilotFish.h"

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <memory>
#include <string>
#include <vector>

class IObstacle;
class TuningControl;

namespace Finnavar3D
{
class FinnavarManager;

// The pilot fish of the scene: the scene's own fish and its clones, each
// following one shark of the unit manager. Owns the fish; their cloned nodes
// belong to the scene manager. Made once the sharks exist and stepped by the
// scene on its frame thread.
class PilotFishSchool
{
public:
    PilotFishSchool() = default;
    ~PilotFishSchool();
    PilotFishSchool(const PilotFishSchool&) = delete;
    PilotFishSchool& operator=(const PilotFishSchool&) = delete;

    // count clones ("_0", "_1", ...) of the scene's fish called name (its
    // entity under "<name>Dummy01" and "<name>rot_Dummy01"), each given a
    // shark; the scene's own fish stays the hidden model, so count is the
    // number of fish. The engine throws for a missing node or entity.
    void Create(Ogre::SceneManager* sceneManager, const std::string& name, int count, FinnavarManager* manager);
    // Every fish follows a shark drawn among the manager's units; nothing
    // without units.
    void AssignShark();
    // Every fish leaves its shark (before the sharks are exchanged).
    void ReleaseSharks();
    // The units' material for the companions, on every fish.
    void InitMaterials(bool bump);
    void LoadParameters(TuningControl* tuning);
    // The school's centre, then every fish.
    void Update(float dt);
    void SetVisible(bool visible);
    void Clear();

    const std::vector<std::unique_ptr<PilotFish>>& GetFish() const { return m_Fish; }
    const Ogre::Vector3& GetCentre() const { return m_Centre; }
    const std::vector<std::shared_ptr<IObstacle>>& GetObstacles() const { return m_Obstacles; }

private:
    void AddFish(Ogre::SceneManager* sceneManager, const std::string& nodeName, const std::string& rotationName,
                 const std::string& entityName);

    std::vector<std::unique_ptr<PilotFish>> m_Fish;
    FinnavarManager* m_Manager = nullptr;
    Ogre::Vector3 m_Centre = Ogre::Vector3::ZERO;
    std::vector<std::shared_ptr<IObstacle>> m_Obstacles;
};
}
