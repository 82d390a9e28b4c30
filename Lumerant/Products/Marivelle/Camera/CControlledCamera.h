#pragma once

#include "Marivelle/Camera/CCamera.h"

namespace Marivelle3D
{
// A free camera driven by the arrow keys (shift: ten times as fast): from
// the stored pose, turned by the user's yaw and pitch, moved by the offset
// the keys added up. Without an attached camera keys and updates do nothing.
class CControlledCamera : public CCamera
{
public:
    using CCamera::CCamera;

    void Update(const Ogre::FrameEvent& event) override;
    // Key codes in DirectInput numbering: 200, 208, 203, 205 the arrows,
    // 42 and 54 the shift keys, 29 left control.
    virtual void OnKeyDown(int key);
    virtual void OnKeyUp(int key);

    // Units per second.
    float m_MoveSpeed = 50.0f;
    float m_RotationSpeed = 0.005f;
    // Radians on top of the stored orientation.
    float m_Pitch = 0.0f;
    float m_Yaw = 0.0f;
    // The movement so far, in world space.
    Ogre::Vector3 m_Offset = Ogre::Vector3::ZERO;
    bool m_Forward = false;
    bool m_Backward = false;
    bool m_Left = false;
    bool m_Right = false;
    bool m_Fast = false;
    bool m_Control = false;

private:
    void SetKey(int key, bool down);
};
}
