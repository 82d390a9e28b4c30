#pragma once

class SharedRandomEngine;

// Keeps a shared generator locked for a run of draws on the calling thread
// (a particle system's births, say): the draws in between take no lock of
// their own, so the run costs one lock, and other threads' draws wait until
// the hold ends. A hold inside a hold of the same generator on the same
// thread changes nothing. Not copyable; lives on the stack.
class SharedRandomHold
{
public:
    explicit SharedRandomHold(SharedRandomEngine& engine);
    ~SharedRandomHold();
    SharedRandomHold(const SharedRandomHold&) = delete;
    SharedRandomHold& operator=(const SharedRandomHold&) = delete;

private:
    SharedRandomEngine& m_Engine;
    // False for a hold inside another: the outer one unlocks.
    bool m_Locked;
};
