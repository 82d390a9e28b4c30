#include "Walks/Dornhallow/DornhallowCameraControl.h"

#include <RandomGenerators.h>
#include <TruncateToInt.h>

#include <algorithm>

DornhallowCameraControl::DornhallowCameraControl()
    : m_ChangesLeft(RandomInt(2, 4))
{
}

std::shared_ptr<CCameraControl::CameraGroup> DornhallowCameraControl::SelectCameraGroup()
{
    if (--m_ChangesLeft < 0)
    {
        m_ChangesLeft = RandomInt(m_MinChangesTillCycled, m_MaxChangesTillCycled);
        GroupSelector& animated = Animated();
        if (kCycledGroup < static_cast<int>(animated.m_Items.size()))
        {
            // Shown without a turn counted: the ordinary choice keeps its balance.
            m_LastGroup = kCycledGroup;
            animated.m_LastIndex = kCycledGroup;
            return animated.m_Items[kCycledGroup];
        }
    }
    const std::shared_ptr<GroupSelector> selector = GetNextCameraGroup();
    if (!selector)
        return nullptr;
    int index = m_InitialGroup;
    if (index < 0 || index >= static_cast<int>(selector->m_Items.size()))
    {
        // The pick adds the groups without cameras to the exclusions for
        // this choice only; the cycled group stays excluded for good.
        const std::vector<int> kept = selector->m_Exclusions;
        index = PickGroupWithCameras(*selector);
        selector->m_Exclusions = kept;
    }
    m_InitialGroup = -1;
    m_LastGroup = index;
    selector->m_LastIndex = index;
    return selector->m_Items[index];
}

void DornhallowCameraControl::AddToTuning(TuningControl* tuning)
{
    CCameraControl::AddToTuning(tuning);
    GetParameter("CameraSelector.MinChangesTillCycled", static_cast<float>(m_MinChangesTillCycled));
    GetParameter("CameraSelector.MaxChangesTillCycled", static_cast<float>(m_MaxChangesTillCycled));
    AddParameterLink("CameraSelector.MinChangesTillCycled", "CameraSelector.MaxChangesTillCycled",
                     [this](float minimum, float maximum) {
                         m_MinChangesTillCycled = std::max(0, TruncateToInt(minimum));
                         m_MaxChangesTillCycled = std::max(m_MinChangesTillCycled, TruncateToInt(maximum));
                         m_ChangesLeft = RandomInt(m_MinChangesTillCycled, m_MaxChangesTillCycled);
                     });
    Animated().m_Exclusions.push_back(kCycledGroup);
}

void DornhallowCameraControl::SetInitialCameraGroup(int group)
{
    if (group <= 0 || group > static_cast<int>(Animated().m_Items.size()))
        return;
    m_InitialGroup = group - 1;
}
