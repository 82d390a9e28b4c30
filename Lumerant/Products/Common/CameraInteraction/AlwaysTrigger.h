#pragma once

#include "Trigger.h"

// A trigger whose test always holds ("Always").
namespace CameraInteractionSystem
{
class AlwaysTrigger : public Trigger
{
public:
    using Trigger::Trigger;

    bool Check(Ogre::Camera* camera, bool active) override;
};
}
