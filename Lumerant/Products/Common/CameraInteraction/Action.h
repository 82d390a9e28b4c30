#pragma once

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>

#include <cstdint>
#include <string>

// What an interactive object does when its triggers fire. The base never
// starts. active is true when the object may act; several kinds apply a
// resting state of their own when started with false. Render thread.
namespace CameraInteractionSystem
{
class Action : public CTuningControlListener
{
public:
    ~Action() override;

    // Begins the action; true when it now runs and wants Update calls.
    virtual bool Start(bool active);
    // One frame while running; true while still running.
    virtual bool Update(bool active);
    // Back to rest for a new camera.
    virtual void Reset(Ogre::Camera* camera);
    // Registers the action's tuning keys under the prefix.
    virtual void AddToTuning(TuningControl* tuning, const std::string& prefix);
};

// Animation times in milliseconds for a frame number of an interaction file.
uint32_t FrameToMilliseconds(int32_t frame, float frameDuration);
}
