#pragma once

#include "Action.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <vector>

// Several actions as one ("ComplexAction"): "parallel" starts them all and
// runs while any runs; otherwise they run one after another, and a child that
// refuses to start or ends hands over to the next in the same frame. The
// children share the action's tuning prefix.
namespace CameraInteractionSystem
{
class ComplexAction : public Action
{
public:
    ComplexAction(const nlohmann::json& object, Ogre::SceneManager* sceneManager);
    ~ComplexAction() override;

    bool Start(bool active) override;
    bool Update(bool active) override;
    void Reset(Ogre::Camera* camera) override;
    void AddToTuning(TuningControl* tuning, const std::string& prefix) override;

private:
    bool AnyRunning() const;
    // Runs the children from the current one on until one is running.
    bool RunSequence(bool active);

    std::vector<std::unique_ptr<Action>> m_Children;
    std::vector<bool> m_Running;
    bool m_Parallel = false;
    size_t m_Current = 0;
};
}
