#pragma once

// The split of a long frame into bounded steps that the flocks share: a
// frame of dt seconds is one step when it fits into maxStep; otherwise it is
// as many whole steps of maxStep as it holds, then one step of the rest (a
// rest of 0 still makes that last step). step is called with each length.
template <class Step>
void RunSmoothedSteps(float dt, float maxStep, Step step)
{
    if (dt <= maxStep)
    {
        step(dt);
        return;
    }
    const int whole = static_cast<int>(dt / maxStep);
    for (int i = 0; i < whole; ++i)
        step(maxStep);
    step(dt - static_cast<float>(whole) * maxStep);
}
