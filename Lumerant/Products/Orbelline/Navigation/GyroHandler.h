#pragma once

#include <CTuningControlListener.h>
#include <LocalClock.h>

#include <OgreMath.h>
#include <OgreVector.h>

#include <string>

namespace Orbelline3D
{
// Turns device rotations (an angle about an axis) into three small view
// offsets, yaw, pitch and roll in radians, that tilt a globe or sky camera:
// steps are weighted by the zoom and softened near the angle limits, tiny
// ones are dropped, and after the last accepted step the offsets ease back to
// rest over the return time. A camera owns one, forwards its gyro input,
// calls Update once per frame and reads the offsets when it places its node.
class CGyroHandler : public CTuningControlListener
{
public:
    CGyroHandler();

    // Binds to tuning and links prefix + ".Factor", ".Threshold",
    // ".ReturnTime", ".AngleLimit", ".RollLimit" and the pair ".FactorMin" /
    // ".FactorMax" (created with the current values when missing, except
    // ".Factor", which the pair decides at start).
    virtual void AddToTuning(TuningControl* tuning, const std::string& prefix);
    // zoom: the camera's, -1..1; the closer the view, the smaller the step.
    virtual void AddRotation(const Ogre::Radian& angle, const Ogre::Vector3& axis, float zoom);
    // Eases the offsets back toward rest; returns the pitch offset.
    virtual float Update();

    // Whether an offset is more than 0.1 degree away from rest.
    bool IsActive() const;
    // t 0..1 moves the step factor between FactorMin and FactorMax.
    void SetSensitivity(float t);

    float GetYaw() const { return m_Yaw; }
    float GetPitch() const { return m_Pitch; }
    float GetRoll() const { return m_Roll; }

    // How much of a step of `step` degrees an offset at `offset` degrees may
    // take under the limit (degrees): the weight for a step back toward rest,
    // less as the offset nears the limit, never past it, 0 for a zero limit.
    // The softening measures |offset - limit|, so it works on the side of a
    // positive limit only; a negative offset takes the full weight up to it.
    static float GetLimitFactor(float offset, float limit, float step, float weight);

private:
    float ReadClock();
    void UpdateFactor();

    LocalClock m_Clock;
    float m_Factor = 0.1f;
    float m_FactorMin = 0.0f;
    float m_FactorMax = 0.2f;
    float m_Sensitivity = 0.5f;
    float m_Threshold = 0.001f;
    float m_ReturnStart = 0.0f;
    float m_ReturnTime = 2.0f;
    float m_AngleLimit = 20.0f;
    float m_RollLimit = 0.0f;
    float m_Yaw = 0.0f;
    float m_YawStart = 0.0f;
    float m_Pitch = 0.0f;
    float m_PitchStart = 0.0f;
    float m_Roll = 0.0f;
    float m_RollStart = 0.0f;
};
}
