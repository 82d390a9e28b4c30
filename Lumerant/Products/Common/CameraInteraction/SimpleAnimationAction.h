#pragma once

#include "Action.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

class NodeObject;

// Plays the frames "start" to "end" of the objects' animations ("SimpleAnimation";
// equal frames play the whole range), once or, "cycled", until the camera
// changes. Runs while the object started last plays.
namespace CameraInteractionSystem
{
class SimpleAnimationAction : public Action
{
public:
    SimpleAnimationAction(const nlohmann::json& object, Ogre::SceneManager* sceneManager);
    ~SimpleAnimationAction() override;

    bool Start(bool active) override;
    bool Update(bool active) override;
    void Reset(Ogre::Camera* camera) override;
    // ".AnimationSpeed": the speed, also of the animations playing.
    void AddToTuning(TuningControl* tuning, const std::string& prefix) override;

protected:
    const std::vector<NodeObject*>& GetObjects() const { return m_Objects; }

private:
    void StopAll();

    std::vector<NodeObject*> m_Objects;
    NodeObject* m_Current = nullptr;
    bool m_Cycled = false;
    float m_Speed = 1.0f;
    int32_t m_Start = 0;
    int32_t m_End = 0;
};
}
