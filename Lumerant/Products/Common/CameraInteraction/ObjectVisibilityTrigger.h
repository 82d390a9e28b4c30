#pragma once

#include "Trigger.h"

class EntityObject;

// Holds while the entity "object" is shown, as IsVisibleFunction tells
// ("VisibilityTrigger"); never without the entity.
namespace CameraInteractionSystem
{
class ObjectVisibilityTrigger : public Trigger
{
public:
    ObjectVisibilityTrigger(const nlohmann::json& object, Ogre::SceneManager* sceneManager);

    bool Check(Ogre::Camera* camera, bool active) override;

private:
    EntityObject* m_Object = nullptr;
};
}
