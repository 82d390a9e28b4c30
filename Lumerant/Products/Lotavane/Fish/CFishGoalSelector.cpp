#include "Lotavane/Fish/CFishGoalSelector.h"

#include <EngineLog.h>
#include <Rand15.h>

#include <cstdio>
#include <string>

namespace Lotavane3D
{
CFishGoalSelector::CFishGoalSelector()
    : m_GoalTypes{kFishGoalAir, kFishGoalBottom, kFishGoalResearch}
{
}

void CFishGoalSelector::SetSettings(const TFishGoalSettings& settings)
{
    m_Table = settings.table;
    m_Probabilities = settings.probabilities;
    m_ResearchPoints = settings.researchPoints;
    Normalize(m_Probabilities);
}

void CFishGoalSelector::Normalize(std::vector<float>& p) const
{
    p.resize(m_GoalTypes.size(), 0.0f);
    float sum = 0.0f;
    for (float value : p)
        sum += value;
    if (sum > 0.0f)
    {
        for (float& value : p)
            value /= sum;
    }
    else if (sum < 0.0f)
    {
        std::string listed;
        for (float value : p)
        {
            char entry[32];
            std::snprintf(entry, sizeof(entry), " %02f", value);
            listed += entry;
        }
        char text[256];
        std::snprintf(text, sizeof(text), "Error: Bad sum of fish goal probabilities %f [probs: %s]", sum,
                      listed.c_str());
        LogEngineMessage(text);
    }
}

TFishGoal CFishGoalSelector::DrawGoal() const
{
    const float u = FishUniform();
    float sum = 0.0f;
    for (size_t i = 0; i < m_Probabilities.size() && i < m_GoalTypes.size(); ++i)
    {
        sum += m_Probabilities[i];
        if (sum >= u)
            return MakeGoal(m_GoalTypes[i]);
    }
    // Rounding kept the sum below the draw: a goal must still be filled.
    LogEngineMessage("Unknown fish goal type\n");
    return MakeGoal(kFishGoalResearch);
}

TFishGoal CFishGoalSelector::MakeGoal(int type) const
{
    TFishGoal goal;
    goal.type = type;
    goal.maxAttainLength = 2000.0f;
    switch (type)
    {
    case kFishGoalAir:
        goal.centre = Ogre::Vector3(0.5f, 0.5f, 1.0f);
        goal.spread = Ogre::Vector3(0.5f, 0.5f, 0.1f);
        goal.tolerance = Ogre::Vector3(1.0f, 1.0f, 0.2f);
        goal.climbBias = Ogre::Vector3(0.0f, 0.0f, 3.5f);
        goal.stayLength = 110.0f + 200.0f * FishUniform();
        break;
    case kFishGoalBottom:
        goal.centre = Ogre::Vector3(0.5f, 0.5f, 0.0f);
        goal.spread = Ogre::Vector3(0.5f, 0.5f, 0.06f);
        goal.tolerance = Ogre::Vector3(1.0f, 1.0f, 0.48f);
        goal.climbBias = Ogre::Vector3(0.0f, 0.0f, -0.5f);
        goal.stayLength = 900.0f;
        break;
    default:
        if (!m_ResearchPoints.empty())
            goal.centre = m_ResearchPoints[static_cast<size_t>(Rand15()) % m_ResearchPoints.size()];
        goal.spread = Ogre::Vector3(0.05f, 0.05f, 0.05f);
        goal.tolerance = Ogre::Vector3(0.1f, 0.1f, 0.1f);
        goal.stayLength = 1200.0f;
        break;
    }
    return goal;
}
}
