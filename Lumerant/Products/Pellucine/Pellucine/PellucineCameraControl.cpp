#include "Pellucine/Pellucine/PellucineCameraControl.h"

#include <Common/Modifiers/NoiseStrength.h>

#include <SpanModeCameraControl.h>

#include <OgreCamera.h>
#include <OgreMath.h>
#include <OgreSceneNode.h>

#include <cmath>

namespace Pellucine3D
{
void LinkNoiseToTuning(CTuningControlListener& listener, const std::string& prefix, CNoiseCoord& noise)
{
    CNoiseCoord* target = &noise;
    listener.AddParameterLink(prefix + "Strength.x", prefix + "Strength.y", prefix + "Strength.z",
                              [target](float x, float y, float z) { SetNoiseStrength(*target, Ogre::Vector3(x, y, z)); });
    listener.AddParameterLink(prefix + "Frequency.x", prefix + "Frequency.y", prefix + "Frequency.z",
                              [target](float x, float y, float z) { target->m_Frequency = Ogre::Vector3(x, y, z); });
}

PellucineCameraControl::PellucineCameraControl()
{
    m_TargetNoise.m_StartPhase = Ogre::Vector3(2.37319994f, -17.67234039f, 8.93809986f);
}

void PellucineCameraControl::LinkTargetNoiseToCtrl(TuningControl& tuning, const std::string& prefix)
{
    SetTuningControl(&tuning);
    LinkNoiseToTuning(*this, prefix, m_TargetNoise);
}

bool PellucineCameraControl::IsIdleAtDefault() const
{
    return !m_StayAtDefault && m_Progress == 0.0f && m_From == m_DefaultTarget && m_To == m_DefaultTarget;
}

float PellucineCameraControl::CurrentAspect() const
{
    const CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr();
    if (!span || span->GetCurrentDisplay() < 0 ||
        span->GetCurrentDisplay() >= static_cast<int>(span->GetDisplayRects().size()))
        return m_Camera->getAspectRatio();
    const SpanDisplayRect& display = span->GetDisplayRects()[static_cast<size_t>(span->GetCurrentDisplay())];
    return display.h > 0.0f ? display.w / display.h : m_Camera->getAspectRatio();
}

void PellucineCameraControl::Update(float dt)
{
    if (!m_Camera || !m_DefaultTarget || !m_Targets[0] || !m_Targets[1] || !m_Targets[2])
        return;
    // The turn as this frame found it: the frame that ends a turn still
    // zooms, to the turn's end.
    const bool turning = m_From != m_To;
    const bool zoomingIn = m_From == m_DefaultTarget;
    if (turning)
    {
        if (m_Progress == 0.0f)
            m_ShowRemaining = m_ShowTime;
        m_TurnElapsed += dt;
        if (m_TurnElapsed >= m_TurnTime)
        {
            m_Progress = 1.0f;
            m_TurnElapsed = 0.0f;
            m_From = m_To;
        }
        else
            m_Progress = m_TurnElapsed / m_TurnTime;
    }
    if (m_Progress == 1.0f)
    {
        m_ShowRemaining -= dt;
        if (m_ShowRemaining <= 0.0f)
        {
            m_Progress = 0.0f;
            m_ShowRemaining = 0.0f;
            m_To = m_DefaultTarget;
        }
    }
    if (m_StayAtDefault)
        m_LookAt = m_DefaultTarget->getPosition();
    else
    {
        const float w = (std::cos((1.0f - m_Progress) * -Ogre::Math::PI) + 1.0f) * 0.5f;
        m_LookAt = m_From->getPosition() * (1.0f - w) + m_To->getPosition() * w;
    }

    m_FOVScale = 1.0f;
    const float aspect = CurrentAspect();
    if (2.0f * std::atan(std::tan(0.5f * m_BaseFOV) * aspect) > m_MaxFOV)
        m_FOVScale = 2.0f * std::atan(std::tan(0.5f * m_MaxFOV) / aspect) / m_BaseFOV;
    if (turning)
    {
        float range = m_ZoomFOV - m_BaseFOV;
        if (m_HalfZoom)
            range *= 0.5f;
        const float k = zoomingIn ? (1.0f - m_Progress) * -Ogre::Math::PI : m_Progress * -Ogre::Math::PI;
        m_CurrentFOV = (std::cos(k) + 1.0f) * 0.5f * range + m_BaseFOV;
    }
    const float fov = m_FOVScale * m_CurrentFOV;
    m_Camera->setFOVy(Ogre::Radian(fov));
    if (CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr())
        span->SetFOVy(fov);

    if (!m_NoisePaused)
        m_NoiseTime += dt;
    if (Ogre::SceneNode* eye = m_Camera->getParentSceneNode())
        eye->lookAt(m_LookAt + m_TargetNoise.GetNoise(m_NoiseTime), Ogre::Node::TS_WORLD, Ogre::Vector3::NEGATIVE_UNIT_Z);
}
}
