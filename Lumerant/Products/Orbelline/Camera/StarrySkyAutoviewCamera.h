#pragma once

#include "Orbelline/Camera/FovBlend.h"
#include "Orbelline/Camera/OrbellineAutoviewCamera.h"

#include <OgreVector.h>

namespace Orbelline3D
{
// The automatic sky tour: the view drifts slowly about an axis in the image
// plane, and now and then that axis turns by a random angle about the line
// of sight, so the drift changes direction smoothly. A rotation speed of 0
// (the clocks' speed) freezes it. The tour camera's keys are read under
// "Camera.StarrySky", the direction changes under "Camera.SkyMapAutoview.".
// Render thread.
class CStarrySkyAutoviewCamera : public COrbellineAutoviewCamera
{
public:
    CStarrySkyAutoviewCamera(Ogre::Camera* camera, TuningControl* tuning);

    // Takes the other sky camera's view as it is and blends the field of view
    // from the one shown over a second.
    void Activate(Ogre::Camera* camera, const Ogre::Vector3& position, const Ogre::Quaternion& previousOrientation,
                  const Ogre::Quaternion& viewRotation) override;
    void Update() override;
    void SetZoom(float zoom) override;
    std::pair<float, float> GetClipDistances() override;
    // Looks at a random part of the sky.
    void RandomizeView() override;
    // Turns the drift axis by this frame's share of the direction change under way.
    virtual void UpdateDriftAxis();

    // The axis, in the node's parent space, the view drifts about.
    const Ogre::Vector3& GetDriftAxis() const { return m_DriftAxis; }
    bool IsBlending() const { return !m_Blend.IsDone(); }

private:
    // The node's x axis turned by a random angle about its z axis.
    Ogre::Vector3 RandomDriftAxis() const;

    Ogre::Vector3 m_DriftAxis = Ogre::Vector3::ZERO;
    float m_MinFov = 0.0f;
    float m_MaxFov = 0.0f;
    float m_Zoom = 0.0f;
    CFovBlend m_Blend;
};
}
