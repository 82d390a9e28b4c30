#include "Town/Camera/TownCameraControl.h"

#include <CGlobalTimer.h>

namespace Town3D
{
TownCameraControl::~TownCameraControl() = default;

std::shared_ptr<TCameraInfo> TownCameraControl::SelectNextCamera()
{
    std::shared_ptr<TCameraInfo> result = m_NextCamera ? m_NextCamera : CCameraControl::SelectNextCamera();
    m_NextCamera = CCameraControl::SelectNextCamera();
    return result;
}

Ogre::Camera* TownCameraControl::Update()
{
    GetCameraTime();
    return CCameraControl::Update();
}

Ogre::Camera* TownCameraControl::UpdateCycled()
{
    const int changesBefore = m_ChangeCount;
    Ogre::Camera* camera = CCameraControl::UpdateCycled();
    if (m_ChangeCount != changesBefore)
        m_NextCamera = m_Cameras[m_ChangeCount % m_Cameras.size()];
    return camera;
}

float TownCameraControl::GetTransitionFade()
{
    const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    if (GetTransitionType() == Mixed && clock && clock->total >= GetFadeTime())
    {
        GetCameraTime();
        return 1.0f;
    }
    return CCameraControl::GetTransitionFade();
}
}
