#pragma once

// Something a CStateController tells about the current state, or about the
// blend between two states while it crosses from one to the next. Render
// thread.
class CStateItem
{
public:
    virtual ~CStateItem() = default;

    // Shows the state; the same as the blend (state, state, 0).
    virtual void SetState(int state) { SetState(state, state, 0.0f); }
    // Shows the blend from one state to another at t, 0 to 1.
    virtual void SetState(int fromState, int toState, float t) = 0;
};
