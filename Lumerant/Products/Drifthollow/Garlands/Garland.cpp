#include "Drifthollow/Garlands/Garland.h"

#include "Drifthollow/Garlands/BlinkGarlandAlgorithm.h"
#include "Drifthollow/Garlands/DefaultGarlandAlgorithm.h"
#include "Drifthollow/Garlands/RunningLightsGarlandAlgorithm.h"

#include <TuningControl.h>

namespace Drifthollow3D
{
Garland::Garland(TuningControl* tuning, const std::string& name)
    : m_Tuning(tuning)
    , m_Name(name)
{
    m_Algorithms.emplace_back(std::make_unique<DefaultGarlandAlgorithm>(), true);
    m_Algorithms.emplace_back(std::make_unique<BlinkGarlandAlgorithm>(), true);
    m_Algorithms.emplace_back(std::make_unique<RunningLightsGarlandAlgorithm>(), true);
    SelectNextAlgorithm();
}

void Garland::AddLamp(Ogre::Entity* entity)
{
    m_Lamps.emplace_back(entity);
    m_Changed = true;
}

void Garland::AddToTuning(const std::string& prefix)
{
    if (!m_Tuning)
        return;
    const std::string stem = prefix + "." + m_Name;
    for (auto& [algorithm, enabled] : m_Algorithms)
    {
        const std::string algorithmStem = stem + ".Algorithms." + algorithm->GetName();
        algorithm->AddToTuning(*m_Tuning, algorithmStem);
        enabled = ReadGarlandValue(*m_Tuning, algorithmStem + ".Enabled") > 0.0f;
    }
    litLampAmbient = ReadGarlandValue(*m_Tuning, stem + ".TurnedOnLampAmbient");
    unlitLampAmbient = ReadGarlandValue(*m_Tuning, stem + ".TurnedOffLampAmbient");
    algorithmLength = ReadGarlandValue(*m_Tuning, stem + ".AlgorithmLenth");
    turnedOffAmbientColour = Ogre::ColourValue(m_Tuning->GetParameter(stem + ".TurnedOffAmbientColor.r", 0.2f).Value,
                                               m_Tuning->GetParameter(stem + ".TurnedOffAmbientColor.g", 0.2f).Value,
                                               m_Tuning->GetParameter(stem + ".TurnedOffAmbientColor.b", 0.2f).Value);
}

void Garland::SelectNextAlgorithm()
{
    std::vector<IGarlandAlgorithm*> enabled;
    for (const auto& [algorithm, on] : m_Algorithms)
    {
        if (on)
            enabled.push_back(algorithm.get());
    }
    if (enabled.empty())
    {
        m_Current = m_Algorithms.front().first.get();
        return;
    }
    for (size_t i = 0; i + 1 < enabled.size(); ++i)
    {
        if (enabled[i] == m_Current)
        {
            m_Current = enabled[i + 1];
            return;
        }
    }
    m_Current = enabled.front();
}

void Garland::Step(float t, float dt)
{
    if (!(t <= m_LastSwitch + algorithmLength))
    {
        IGarlandAlgorithm* previous = m_Current;
        SelectNextAlgorithm();
        m_LastSwitch = t;
        m_Changed = m_Current != previous;
    }
    if (m_Changed)
    {
        m_Current->Reset(m_Lamps);
        m_Changed = false;
    }
    m_Current->Update(t, dt, m_Lamps);
    for (const GarlandLamp& lamp : m_Lamps)
        lamp.ApplyColour(*this);
}

std::pair<IGarlandAlgorithm*, bool> Garland::GetAlgorithm(const std::string& name) const
{
    for (const auto& [algorithm, enabled] : m_Algorithms)
    {
        if (algorithm->GetName() == name)
            return {algorithm.get(), enabled};
    }
    return {nullptr, false};
}
}
