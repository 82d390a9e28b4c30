#pragma once

#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>

#include <vector>

class CTuningControlListener;

namespace Tickerand3D
{
// A wheel or globe disk: it turns about its own Y axis, after its
// orientation in the scene file, at speed radians a second; a stepped one
// (not smooth, step above 0) advances in whole steps.
struct ClockWheel
{
    Ogre::SceneNode* node = nullptr;
    Ogre::Quaternion initialOrientation;
    bool smooth = false;
    float speed = 0.0f;
    float step = 0.0f;
};

// The clock's wheels and globe disks, found by their entities' names and
// driven by tuning parameters named after them: "Wheel<NN>...",
// "WheelSmall<NN>..." and "Globedisk<NN>..." followed by "RotStep",
// "RotSpeed" and "RotSmooth" (NN the entity's two digits; a wheel's shadow
// "Wheel_shad<NN>" turns with "Wheel<NN>"). Set up on the load thread,
// turned on the render thread.
class ClockWheels
{
public:
    // The wheel's turn at that time (seconds of the application's clock), radians.
    static float Angle(const ClockWheel& wheel, float time);

    // Every entity named like a wheel, with the node of its name (an engine
    // exception when it is missing) and its parameters (0 when missing).
    void SetUp(Ogre::SceneManager* sceneManager, const CTuningControlListener& tuning);
    // Every frame: each wheel to its angle at now.
    void Update(float now);

    const std::vector<ClockWheel>& Wheels() const { return m_wheels; }

private:
    std::vector<ClockWheel> m_wheels;
};
}
