#pragma once

#include "Lotavane/Fish/FishSettings.h"

#include <map>
#include <vector>

namespace Lotavane3D
{
// Draws the goals of a fish group's koi: Air, Bottom or Research by the
// settings' probabilities, each filled from its fixed table. One per group.
class CFishGoalSelector
{
public:
    CFishGoalSelector();

    // Copies the settings and normalises the probabilities.
    void SetSettings(const TFishGoalSettings& settings);
    // Scales p (resized to one value per goal type) to sum 1; a negative sum
    // is logged and leaves p as it is.
    void Normalize(std::vector<float>& p) const;
    // A goal of a drawn type; its target is picked by the planner.
    TFishGoal DrawGoal() const;
    // The goal of a type from the fixed table (a research point drawn for Research).
    TFishGoal MakeGoal(int type) const;

    const std::vector<float>& Probabilities() const { return m_Probabilities; }

private:
    std::vector<int> m_GoalTypes;
    std::map<int, std::pair<float, float>> m_Table;
    std::vector<float> m_Probabilities;
    std::vector<Ogre::Vector3> m_ResearchPoints;
};
}
