#pragma once

#include "Action.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

class NodeObject;

// Shows a random number of randomly chosen groups of objects and hides the
// others ("ShowRandom"). The number lies between "count_min" and a bound that
// starts there and grows by one, up to "count_max", each time the largest
// number comes up. Runs until the next camera change, which shows or hides
// every group as "visible_by_default" says.
namespace CameraInteractionSystem
{
class ShowRandomAction : public Action
{
public:
    ShowRandomAction(const nlohmann::json& object, Ogre::SceneManager* sceneManager);

    bool Start(bool active) override;
    bool Update(bool active) override;
    void Reset(Ogre::Camera* camera) override;
    // ".MinCount" and ".MaxCount", whole counts up to the number of groups.
    void AddToTuning(TuningControl* tuning, const std::string& prefix) override;

    uint64_t GetUpperBound() const { return m_UpperBound; }

private:
    std::vector<std::vector<NodeObject*>> m_Groups;
    bool m_VisibleByDefault = true;
    uint64_t m_CountMin = 0;
    uint64_t m_CountMax = 0;
    uint64_t m_UpperBound = 0;
};
}
