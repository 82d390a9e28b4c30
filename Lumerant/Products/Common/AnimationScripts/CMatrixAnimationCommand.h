#pragma once

#include "CAnimationCommand.h"

class NodeObject;

// Plays a frame range of the object's node animation once, staying on the
// last frame, and the same range of a second object's animation when the
// script named one. Finished when the object it was last started on stops
// playing; the second object is not watched.
class CMatrixAnimationCommand : public CAnimationCommand
{
public:
    CMatrixAnimationCommand(int firstFrame, int lastFrame, float speed, NodeObject* secondObject);

    int GetNextIndex() override { return -1; }
    bool IsFinished() override;
    void Start(Object* object) override;
    std::string ToString() override;

private:
    int m_FirstFrame;
    int m_LastFrame;
    float m_Speed;
    Object* m_Object = nullptr;
    NodeObject* m_SecondObject;
};
