#pragma once

#include "CAnimationCommand.h"

// Jumps to a command index of the object's list: finished at once, and the
// jump happens at the next update.
class CGotoCommand : public CAnimationCommand
{
public:
    explicit CGotoCommand(int target)
        : m_Target(target)
    {
    }

    int GetNextIndex() override { return m_Target; }
    bool IsFinished() override { return true; }
    void Start(Object*) override {}
    std::string ToString() override;

    // The parser moves the target when the label is defined again.
    void SetTarget(int target) { m_Target = target; }
    int GetTarget() const { return m_Target; }

private:
    int m_Target;
};
