#pragma once

#include "Finnavar/Fish/Remora.h"

#include <OgrePrerequisites.h>

#include <memory>
#include <string>
#include <vector>

class TuningControl;

namespace Finnavar3D
{
class FinnavarManager;
class Shark;

// The remoras of the scene: the scene's own and five clones, shared by all
// sharks. Each shark gets a random number of them on its points in a fixed
// shuffled order; a shark out of the camera's view for longer than the
// delay has its remoras dealt out anew, so the picture changes unseen. Owns
// the remoras; their cloned nodes belong to the scene manager. Stepped by
// the scene on its frame thread; sizes in scene units, times in seconds.
class RemoraSchool
{
public:
    static constexpr int kClones = 5;

    RemoraSchool() = default;
    ~RemoraSchool();
    RemoraSchool(const RemoraSchool&) = delete;
    RemoraSchool& operator=(const RemoraSchool&) = delete;

    // The scene's remora called name ("<name>Dummy01", its entity) and five
    // clones ("_0" .. "_4"), all hidden, then dealt out. The engine throws
    // for a missing node or entity.
    void Create(Ogre::SceneManager* sceneManager, const std::string& name, FinnavarManager* manager);
    // Deals remoras to every unit in order; nothing without a manager.
    void AttachToAll();
    // Between Num.min and Num.max free remoras onto the shark's points;
    // points beyond the free remoras stay empty.
    void AttachToShark(Shark* shark);
    // Frees every remora (before the sharks are exchanged).
    void DetachAll();
    // The units' material for the companions, on every remora.
    void InitMaterials(bool bump);
    void LoadParameters(TuningControl* tuning);
    // Every remora, then the out-of-view clocks of the sharks.
    void Update(float dt);
    // Shows the attached remoras or hides all.
    void SetVisible(bool visible);
    void Clear();

    const std::vector<std::unique_ptr<Remora>>& GetRemoras() const { return m_Remoras; }
    const std::vector<float>& GetOutOfViewTimers() const { return m_OutOfViewTimers; }

    float redistributionDelay = 5.0f;
    float scaleMax = 1.0f;
    float scaleMin = 0.3f;
    int numMin = 0;
    int numMax = 3;

private:
    std::vector<std::unique_ptr<Remora>> m_Remoras;
    // Per unit: seconds out of view so far, −1 after a new deal.
    std::vector<float> m_OutOfViewTimers;
    FinnavarManager* m_Manager = nullptr;
};
}
