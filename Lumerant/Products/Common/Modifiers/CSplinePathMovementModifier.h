#pragma once

#include <CSpline.h>
#include <LocalClock.h>
#include <ObjectModifier.h>

#include <string>

// Moves a node along a spline path, its X axis along the direction of travel
// and world Z up; stops for good at the path's end. The owner fills the path
// (distances along it are reached at elapsed seconds x speed), registers the
// modifier with its node and the render thread calls Modify once per frame.
// Paths are meant to be horizontal: straight up or down the orientation
// degenerates.
class CSplinePathMovementModifier : public ObjectModifier
{
public:
    CSplinePathMovementModifier();
    ~CSplinePathMovementModifier() override;
    CSplinePathMovementModifier(const CSplinePathMovementModifier&) = delete;
    CSplinePathMovementModifier& operator=(const CSplinePathMovementModifier&) = delete;

    void Modify(Ogre::Node* node) override;
    std::string GetName() override { return "CSplinePathMovementModifier"; }

    bool IsFinished() const { return m_Finished; }
    CSpline& GetPath() { return m_Path; }
    // The path becomes empty, to be filled anew.
    void ClearPath();
    // Runs the path again from its start, counted from now.
    void Restart();

    // Path length per second of the modifier's clock.
    float m_Speed = 1.0f;
    LocalClock m_Clock;

private:
    CSpline m_Path;
    bool m_Finished = false;
};
