#include "TheFobrique/Gears/GearsModifier.h"

#include <CGlobalTimer.h>

#include <OgreNode.h>

#include <cmath>

namespace TheFobrique3D
{
namespace
{
constexpr float GearsModifierEpsilon = 1.1920929e-7f;
constexpr float DegreesToTurn = -0.017453292f;
constexpr float FullTurn = 6.2831855f;
}

GearsModifier::GearsModifier()
{
    if (CGlobalTimer* timer = CGlobalTimer::getSingletonPtr())
    {
        m_LastTime = static_cast<float>(timer->total);
        m_Started = true;
    }
}

void GearsModifier::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    AddParameterLink(prefix + "AngleSpeed", [this](float value) { m_AngularSpeed = value * DegreesToTurn; });
    AddParameterLink(prefix + "StepInterval", [this](float value) { m_StepInterval = value; });
    AddParameterLink(prefix + "Oscillator", [this](float value) { m_Oscillator = value > 0.5f; });
}

float GearsModifier::Advance()
{
    const auto now = static_cast<float>(CGlobalTimer::getSingleton().total);
    if (!m_Started)
    {
        m_LastTime = now;
        m_Started = true;
    }
    m_Time += (now - m_LastTime) * speedFactor;
    m_LastTime = now;
    return m_Time;
}

void GearsModifier::Modify(Ogre::Node* node)
{
    node->resetToInitialState();
    const float interval = m_StepInterval;
    if (m_Oscillator)
    {
        if (interval > GearsModifierEpsilon)
        {
            const float phase = Advance() / interval;
            m_Angle = std::sin((phase - std::floor(phase)) * FullTurn) * interval * m_AngularSpeed * 0.5f;
        }
        else
            m_Angle = 0.0f;
    }
    else if (interval > GearsModifierEpsilon)
    {
        const float t = Advance();
        if (m_NextStepTime <= GearsModifierEpsilon)
            m_NextStepTime = t;
        else
        {
            while (t - m_NextStepTime > interval)
            {
                m_NextStepTime += interval;
                m_Angle += interval * m_AngularSpeed;
            }
        }
    }
    else
        m_Angle += CGlobalTimer::getSingleton().delta * speedFactor * m_AngularSpeed;
    node->rotate(Ogre::Quaternion(Ogre::Radian(m_Angle), Ogre::Vector3::UNIT_Z), Ogre::Node::TS_LOCAL);
}
}
