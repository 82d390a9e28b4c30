#include "Orbelline/Camera/OrbellineAnimableCamera.h"

#include <OgreCamera.h>
#include <OgreQuaternion.h>

#include <algorithm>
#include <cmath>

namespace Orbelline3D
{
COrbellineAnimableCamera::COrbellineAnimableCamera(Ogre::Camera* camera, TuningControl* tuning)
    : COrbellineCamera(camera, tuning)
{
}

void COrbellineAnimableCamera::Deactivate()
{
    StopAnimation();
    COrbellineCamera::Deactivate();
}

void COrbellineAnimableCamera::StopAnimation()
{
    m_AnimationKind = 0;
}

float COrbellineAnimableCamera::GetAnimationDuration(const Ogre::Quaternion& rotation)
{
    Ogre::Radian angle;
    Ogre::Vector3 axis;
    rotation.ToAngleAxis(angle, axis);
    return GetAnimationDuration(angle.valueRadians());
}

float COrbellineAnimableCamera::GetAnimationDuration(float angle)
{
    return std::min(std::max(std::fabs(angle) * 0.63661975f, 0.3f), 2.0f);
}

float COrbellineAnimableCamera::GetAnimationProgress()
{
    if (m_AnimationKind == 0 || m_AnimationDuration < 1.1920929e-7f)
        return 1.0f;
    m_AnimationClock.Advance();
    return (m_AnimationClock.elapsed - m_AnimationStart) / m_AnimationDuration;
}

bool COrbellineAnimableCamera::IsCameraAttached() const
{
    return m_Camera && m_Camera->getParentSceneNode() == m_CameraNode;
}

void COrbellineAnimableCamera::StartAnimation(int kind, float duration)
{
    m_AnimationClock.Advance();
    m_AnimationKind = kind;
    m_AnimationStart = m_AnimationClock.elapsed;
    m_AnimationDuration = duration;
}
}
