#include "Orbelline/Camera/DragInertia.h"

#include "Orbelline/Camera/GlobeCameraMath.h"

#include <CGlobalTimer.h>

#include <cmath>

namespace Orbelline3D
{
void CDragInertia::StartDrag()
{
    m_Clock.Advance();
    m_LastStep = m_Clock.elapsed;
}

void CDragInertia::TakeDragStep(bool rates, const Ogre::Quaternion& turn, float yaw, float pitch)
{
    m_Clock.Advance();
    const float dt = m_Clock.elapsed - m_LastStep;
    m_LastStep = m_Clock.elapsed;
    if (dt <= kCameraEpsilon)
        return;
    if (!rates)
    {
        Ogre::Vector3 axis;
        const float angle = RotationAngle(turn, &axis);
        m_Values = {angle / dt, axis.x, axis.y, axis.z};
    }
    else
        m_Values = {0.0f, yaw / dt, pitch / dt, 0.0f};
}

void CDragInertia::Coast(bool rates, Ogre::Quaternion& turn, const std::function<void(float, float)>& rotate)
{
    if (IsZero())
        return;
    const CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    const float dt = timer ? timer->delta * m_Clock.speed : 0.0f;
    if (!rates)
    {
        turn = Ogre::Quaternion(Ogre::Radian(dt * m_Values[0]), Ogre::Vector3(m_Values[1], m_Values[2], m_Values[3]));
        m_Values[0] = DecayAngularSpeed(m_Values[0], dt);
        if (m_Values[0] <= 0.0f)
            Clear();
        return;
    }
    if (dt < kCameraEpsilon)
        return;
    rotate(dt * m_Values[1], dt * m_Values[2]);
    for (int i : {1, 2})
        m_Values[i] = std::fabs(m_Values[i]) > kCameraEpsilon ? DecayAngularSpeed(m_Values[i], dt) : 0.0f;
    if (std::fabs(m_Values[1]) < kCameraEpsilon && std::fabs(m_Values[2]) < kCameraEpsilon)
        Clear();
}
}
