#pragma once

#include <CTuningControlListener.h>
#include <ObjectModifier.h>

#include <string>

namespace TheFobrique3D
{
// Turns a wheel of the watch about its own z axis, from the pose it had when
// the scene set it up, in one of three ways its tuning values choose
// ("AngleSpeed" degrees a second, "StepInterval" seconds, "Oscillator"):
// continuously (no interval), in ticks of interval * speed once an interval,
// or to and fro like a balance wheel (oscillator on), one swing of
// +-interval * speed / 2 an interval. Reads the engine's global timer; runs
// on the render thread from the application's modifier list.
class GearsModifier : public ObjectModifier, public CTuningControlListener
{
public:
    GearsModifier();

    void AddToTuning(TuningControl* tuning, const std::string& prefix);

    void Modify(Ogre::Node* node) override;
    std::string GetName() override { return "GearsModifier"; }

    float GetAngle() const { return m_Angle; }

    float speedFactor = 1.0f;

private:
    // The own clock after this call's progress of the global timer.
    float Advance();

    float m_LastTime = 0.0f;
    float m_Time = 0.0f;
    bool m_Started = false;
    float m_Angle = 0.0f;
    float m_AngularSpeed = 0.0f;
    float m_StepInterval = 0.0f;
    float m_NextStepTime = 0.0f;
    bool m_Oscillator = false;
};
}
