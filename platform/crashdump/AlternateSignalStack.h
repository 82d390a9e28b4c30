#pragma once

// A stack for the signal handlers of the calling thread, so that they can run
// when the thread's own stack has overflowed. A thread that has one already
// keeps it.
class AlternateSignalStack
{
public:
    AlternateSignalStack();
    // Must run on the thread that made it; elsewhere the memory is left in
    // place, since that thread may still run its handlers on it.
    ~AlternateSignalStack();
    AlternateSignalStack(const AlternateSignalStack&) = delete;
    AlternateSignalStack& operator=(const AlternateSignalStack&) = delete;

private:
    void* m_memory = nullptr;
};
