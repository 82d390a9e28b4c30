#include "Trigger.h"

#include "JsonValues.h"

#include <RandomGenerators.h>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace CameraInteractionSystem
{
namespace
{
// Probabilities this close to 1 count as certain and draw nothing.
constexpr float kCertain = 0.99999988f;
}

Trigger::Trigger(const nlohmann::json& object)
{
    ReadFloat(object, "interval", m_Interval);
    float percent = 100.0f;
    if (ReadFloat(object, "probability", percent))
        m_Probability = std::clamp(percent * 0.01f, 0.0f, 1.0f);
    ReadBool(object, "check_once", m_CheckOnce);
    ReadBool(object, "invert", m_Invert);
}

Trigger::~Trigger() = default;

bool Trigger::Check(Ogre::Camera*, bool)
{
    return false;
}

void Trigger::Reset()
{
    m_Ramp.Restart(-m_Interval);
    m_Checked = false;
    m_Rolled = false;
    m_RollResult = false;
}

void Trigger::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    GetParameter(prefix + ".Interval", m_Interval);
    AddParameterLink(prefix + ".Interval", [this](float interval) { m_Interval = interval; });
    GetParameter(prefix + ".Probability", m_Probability * 100.0f);
    AddParameterLink(prefix + ".Probability", [this](float percent) { m_Probability = percent * 0.01f; });
}

bool Trigger::Evaluate(Ogre::Camera* camera, bool active, bool skipProbabilityChecks)
{
    m_Ramp.Advance();
    if (m_Ramp.elapsed < 0.0f || (m_CheckOnce && m_Checked))
        return false;
    m_Checked = true;
    const bool holds = Check(camera, active) != m_Invert;
    if (!active)
        return holds;
    if (!holds)
    {
        m_Rolled = false;
        m_RollResult = false;
        return false;
    }
    if (!m_Rolled)
    {
        m_Rolled = true;
        m_RollResult = Roll(skipProbabilityChecks);
    }
    return m_RollResult;
}

bool Trigger::Roll(bool skipProbabilityChecks) const
{
    if (skipProbabilityChecks || m_Probability >= kCertain)
        return true;
    const float draw = static_cast<float>(CameraInteractionRandom()() >> 8) * (1.0f / 16777216.0f);
    return draw < m_Probability;
}
}
