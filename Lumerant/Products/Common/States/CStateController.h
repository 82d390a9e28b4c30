#pragma once

#include <CTuningControlListener.h>
#include <LocalClock.h>

#include <list>
#include <string>
#include <vector>

class CStateItem;

// Cycles a scene through named looks (states): each is held for its tuned
// time, then blended into the next over the tuned transition time, and the
// items are told the state or the blend. The scene adds the states, calls
// AddToTuningControl, adds its items (not owned) and calls Update at the end
// of its set-up and once per frame on the render thread. Times are seconds
// of engine time; the first hold is half a hold.
//
// Parameters, after the prefix and a point: "TransitionTime" and
// "States.<name>.Time" (20 s when the values file lacks it).
class CStateController : public CTuningControlListener
{
public:
    struct State
    {
        std::string name;
        float holdTime;
    };

    CStateController();
    ~CStateController() override;

    // Appends a state held 10 s until its parameter is linked.
    void AddState(const std::string& name);
    void AddStateItem(CStateItem* item);
    // After every AddState.
    void AddToTuningControl(TuningControl* control, const std::string& prefix);

    // One frame. The first call picks one of the first two states at random.
    // Without states nothing happens; a single state is held for good.
    void Update();

    int GetCurrentStateIndex() const { return m_CurrentStateIndex; }
    bool IsInTransition() const { return m_InTransition; }
    const std::vector<State>& GetStates() const { return m_States; }
    float GetTransitionTime() const { return m_TransitionTime; }

private:
    void StartFirstState();
    void TellItems(int state) const;

    int m_CurrentStateIndex = -1;
    std::vector<State> m_States;
    bool m_InTransition = false;
    LocalClock m_Clock;
    float m_CurrentHoldTime = 0.0f;
    float m_TransitionTime = 0.0f;
    std::list<CStateItem*> m_Items;
};
