#pragma once

#include <string>

class Object;

// One step of a scene object's scripted behaviour (an animation-command
// script). The parser makes the commands; objects named together in one block
// of a script share the instances, and a command keeps the state of its most
// recent Start. Render thread, from CObjectAnimation::Update.
class CAnimationCommand
{
public:
    virtual ~CAnimationCommand() = default;

    // The index of the command to run after this one; -1 for the next in the list.
    virtual int GetNextIndex() = 0;
    virtual bool IsFinished() = 0;
    virtual void Start(Object* object) = 0;
    // A description for the log.
    virtual std::string ToString() = 0;
};
