#pragma once

#include "Trigger.h"

class NodeObject;

// Holds while the camera is within "radius" of the scene node "object"
// ("RadiusTrigger"); never without the node or a camera.
namespace CameraInteractionSystem
{
class RadiusTrigger : public Trigger
{
public:
    RadiusTrigger(const nlohmann::json& object, Ogre::SceneManager* sceneManager);

    bool Check(Ogre::Camera* camera, bool active) override;
    // ".Radius" besides the common keys.
    void AddToTuning(TuningControl* tuning, const std::string& prefix) override;

private:
    NodeObject* m_Object = nullptr;
    float m_Radius = 1.0f;
};
}
