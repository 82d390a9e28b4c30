#include "Orbelline/Camera/StarrySkyAutoviewCamera.h"

#include "Orbelline/Camera/GlobeCameraMath.h"

#include <RandomGenerators.h>

#include <OgreCamera.h>
#include <OgreSceneNode.h>

#include <cmath>

namespace Orbelline3D
{
namespace
{
const std::string kChanges = "Camera.SkyMapAutoview.";
}

CStarrySkyAutoviewCamera::CStarrySkyAutoviewCamera(Ogre::Camera* camera, TuningControl* tuning)
    : COrbellineAutoviewCamera(camera, tuning, "Camera.StarrySky")
{
    AddParameterLink(kChanges + "ChangeDirMinTime", kChanges + "ChangeDirMaxTime", [this](float minimum, float maximum) {
        changeMinTime = minimum;
        changeMaxTime = maximum;
        RescheduleHeadingChange();
    });
    AddParameterLink(kChanges + "ChangeDirMinAngle", kChanges + "ChangeDirMaxAngle",
                     [this](float minimum, float maximum) {
                         changeMinAngle = minimum * kDegToRad;
                         changeMaxAngle = maximum * kDegToRad;
                         RescheduleHeadingChange();
                     });
    AddParameterLink(kChanges + "ChangeDirAngleSpeed", [this](float speed) {
        changeAngleSpeed = speed;
        RescheduleHeadingChange();
    });
    AddParameterLink("Camera.StarrySky.MinFOV", "Camera.StarrySky.MaxFOV", [this](float minimum, float maximum) {
        m_MinFov = minimum;
        m_MaxFov = maximum;
    });
}

std::pair<float, float> CStarrySkyAutoviewCamera::GetClipDistances()
{
    return {10000.0f, 3.3e8f};
}

Ogre::Vector3 CStarrySkyAutoviewCamera::RandomDriftAxis() const
{
    const Ogre::Quaternion& orientation = m_CameraNode->getOrientation();
    return Ogre::Quaternion(Ogre::Radian(RandomFloat(-Ogre::Math::PI, Ogre::Math::PI)), orientation.zAxis()) *
           orientation.xAxis();
}

void CStarrySkyAutoviewCamera::Activate(Ogre::Camera* camera, const Ogre::Vector3& position,
                                        const Ogre::Quaternion& previousOrientation,
                                        const Ogre::Quaternion& viewRotation)
{
    m_Blend.Start(camera->getFOVy().valueRadians());
    // The plain attach: the tour's own would restart its schedule.
    COrbellineCamera::AttachCamera(camera);
    // The tour's Deactivate paused the direction changes; they run while this camera is current.
    m_ChangeClock.Resume();
    m_CameraNode->setPosition(position);
    m_CameraNode->setOrientation(viewRotation * previousOrientation);
    m_DriftAxis = RandomDriftAxis();
}

void CStarrySkyAutoviewCamera::Update()
{
    if (std::fabs(m_TourClock.speed) <= kCameraEpsilon)
        return;
    if (!m_Blend.IsDone())
        SetZoom(m_Zoom);
    UpdateDriftAxis();
    m_CameraNode->rotate(m_DriftAxis, Ogre::Radian(-FrameTime() * moveAngleSpeed), Ogre::Node::TS_PARENT);
}

void CStarrySkyAutoviewCamera::UpdateDriftAxis()
{
    if (m_DriftAxis.squaredLength() < 1e-12f)
        m_DriftAxis = RandomDriftAxis();
    const float turn = TakeHeadingStep();
    if (turn == 0.0f)
        return;
    const Ogre::Vector3 sight = m_CameraNode->getOrientation().zAxis();
    m_DriftAxis = Ogre::Quaternion(Ogre::Radian(turn), sight) * m_DriftAxis;
    // Kept in the image plane.
    m_DriftAxis = sight.crossProduct(m_DriftAxis).crossProduct(sight).normalisedCopy();
}

void CStarrySkyAutoviewCamera::SetZoom(float zoom)
{
    m_Zoom = zoom;
    const float fov =
        zoom >= 0.0f ? (1.0f - zoom) * m_Fov + zoom * m_MinFov : (1.0f + zoom) * m_Fov - zoom * m_MaxFov;
    ShowFieldOfView(m_Camera, m_Blend.Blend(fov));
}

void CStarrySkyAutoviewCamera::RandomizeView()
{
    // The tour's random view, taken by the node as it is.
    COrbellineAutoviewCamera::RandomizeView();
    m_CameraNode->setOrientation(m_PanOrientation);
    m_DriftAxis = RandomDriftAxis();
}
}
