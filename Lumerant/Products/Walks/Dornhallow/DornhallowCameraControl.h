#pragma once

#include "Common/Camera/CCameraControl.h"

// The snowy walk's camera order: groups are chosen as the base control
// chooses them, but after every two to four ordinary changes
// ("CameraSelector.MinChangesTillCycled" / "MaxChangesTillCycled") the tenth
// animated group is shown. That group never comes up by chance and showing
// it uses none of its turns. Filled while the scene is created, then used
// on the render thread.
class DornhallowCameraControl : public CCameraControl
{
public:
    DornhallowCameraControl();

    std::shared_ptr<CameraGroup> SelectCameraGroup() override;
    void AddToTuning(TuningControl* tuning) override;
    // From 1; 0 and numbers above the animated groups are ignored.
    void SetInitialCameraGroup(int group) override;

    int GetMinChangesTillCycled() const { return m_MinChangesTillCycled; }
    int GetMaxChangesTillCycled() const { return m_MaxChangesTillCycled; }
    int GetChangesLeft() const { return m_ChangesLeft; }
    // The index of the group shown after the ordinary changes (the tenth).
    static constexpr int kCycledGroup = 9;

private:
    // The animated groups (the base's second selector).
    GroupSelector& Animated() const { return *m_GroupSelectors[1]; }

    int m_InitialGroup = -1;
    int m_MinChangesTillCycled = 2;
    int m_MaxChangesTillCycled = 4;
    int m_ChangesLeft;
};
