#pragma once

#include "Action.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

class NodeObject;

// An idle loop and an action animation on the same objects ("Animation"): at
// rest the objects loop their idle frames; a start shows them (or hides
// them, inactive) and blends into the action frames for "num_cycles" cycles;
// when those end the idle loop comes back.
namespace CameraInteractionSystem
{
class AnimationAction : public Action
{
public:
    AnimationAction(const nlohmann::json& object, Ogre::SceneManager* sceneManager);
    ~AnimationAction() override;

    bool Start(bool active) override;
    bool Update(bool active) override;
    void Reset(Ogre::Camera* camera) override;
    // ".AnimationSpeed" and ".IdleAnimationSpeed".
    void AddToTuning(TuningControl* tuning, const std::string& prefix) override;

private:
    // Back to the idle loop.
    void Rest();

    std::vector<NodeObject*> m_Objects;
    NodeObject* m_Current = nullptr;
    int32_t m_IdleStart = 0;
    int32_t m_IdleEnd = 0;
    int32_t m_ActionStart = 0;
    int32_t m_ActionEnd = 0;
    float m_Speed = 1.0f;
    float m_IdleSpeed = 1.0f;
    int32_t m_NumCycles = 1;
};
}
