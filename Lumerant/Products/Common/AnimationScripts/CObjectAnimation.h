#pragma once

#include <memory>
#include <vector>

class CAnimationCommand;
class Object;

// The command list of one scene object of an animation-command script and
// where the object stands in it. The scene keeps its entries by value (their
// addresses go into the parser's object map, so it reserves the vector's
// capacity first), fills the lists with ObjectsAnimationScriptParser, then
// activates each entry (active, index 0, Start of command 0 with the object)
// and calls Update once per frame on the render thread.
class CObjectAnimation
{
public:
    // One frame: when the current command has finished, moves to the command
    // it names (or the next, wrapping after the last) and starts it. A jump
    // to the end of the list or beyond stops the entry for good.
    void Update();

    std::vector<std::shared_ptr<CAnimationCommand>> m_Commands;
    int m_CurrentIndex = 0;
    bool m_Active = false;
    // The scene object the commands drive.
    Object* m_Object = nullptr;
};
