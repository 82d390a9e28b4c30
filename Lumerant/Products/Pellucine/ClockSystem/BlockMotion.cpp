#include "Pellucine/ClockSystem/BlockMotion.h"

#include <OgreLight.h>
#include <OgreSceneNode.h>

#include <cmath>

namespace Pellucine3D
{
namespace
{
const float kHalfPi = 1.5707963f;
// The swing's amplitude as a share of the travel.
const float kSwing = 0.05f;
// How close to the end, and for how many frames, a move must stay to end.
const float kSettleDistance = 0.001f;
const int kSettleFrames = 3;
}

Oscillation& SharedOscillation()
{
    static Oscillation oscillation;
    return oscillation;
}

float BlockMotion::Weight(float elapsed, float speed, bool overshoot, const Oscillation& oscillation)
{
    const float d = elapsed - 1.0f / speed;
    if (d < 0.0f)
        return 1.0f - std::sin((speed * elapsed + 1.0f) * kHalfPi);
    const float e = oscillation.elasticity;
    const float m = oscillation.mass;
    const float zeta = 0.5f * oscillation.acceleration / (m * e);
    // Without a spring (E or M 0, so that the values give no frequency) or
    // damped beyond the swing (zeta >= 1), the block stops at the end.
    if (!overshoot || !(e > 0.0f && m > 0.0f) || !(zeta < 1.0f))
        return 1.0f;
    const float omega = std::sqrt(e / m);
    const float omegaD = std::sqrt(1.0f - zeta * zeta) * omega;
    return 1.0f + kSwing * std::sin(omegaD * d) * std::exp(-zeta * omega * d);
}

void BlockMotion::Start()
{
    m_Active = true;
    m_Clock.Restart(0.0f);
}

void BlockMotion::Stop()
{
    m_Active = false;
    m_MotionFactor = 1.0f;
    if (m_Light)
    {
        m_Light->setDiffuseColour(m_LightColour);
        m_Light->setSpecularColour(m_LightColour);
    }
}

void BlockMotion::Update()
{
    if (!m_Node || !m_Active)
        return;
    m_Clock.Advance();
    const float g = Weight(m_Clock.elapsed, m_Speed, m_Overshoot, SharedOscillation());
    const Ogre::Vector3 position = m_To * g + m_From * (1.0f - g);
    m_Node->setPosition(position);
    m_Node->_update(true, false);
    m_MotionFactor = 1.0f;

    if (position.distance(m_To) >= kSettleDistance)
    {
        m_SettleCount = 0;
    }
    else if (++m_SettleCount >= kSettleFrames)
    {
        Stop();
        if (m_Light && m_LightMode == LightFadeOut)
            m_Light->setVisible(false);
        return;
    }

    if (m_Light && m_LightMode != LightUnchanged)
    {
        const float travel = m_From.distance(m_To);
        const float share = travel > 0.0f ? position.distance(m_From) / travel : 1.0f;
        m_MotionFactor = m_LightMode == LightFadeOut ? 1.0f - share : share;
        m_Light->setDiffuseColour(m_LightColour * m_MotionFactor);
        m_Light->setSpecularColour(m_LightColour * m_MotionFactor);
    }
}
}
