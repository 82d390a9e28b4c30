#pragma once

#include <BoidArea.h>
#include <CTuningControlListener.h>
#include <DebugLines.h>

// The flock of birds over a scene's landscape: a flocking area of clones of
// the scene's "Bird01", as many as "Boids.NumBoids_5" asks, with the flock's
// parameters below "Boids.". Made after the scene files are loaded, when it
// takes one step of the engine clock's frame time; the clones stay in the
// scene manager. Update once per frame on the render thread.
class BirdFlock
{
public:
    BirdFlock(Ogre::SceneManager* sceneManager, TuningControl* tuning);

    // One step of dt seconds times speed. While "Boids.RenderAreaBoundingBox"
    // or "Boids.DrawObstacles" is above 0 (read every frame) the debug lines
    // hold the flock's box or its obstacles' outlines; they are emptied first.
    void Update(float dt);

    BoidArea& Area() { return m_Area; }
    const DebugLines& GetDebugLines() const { return m_DebugLines; }

    // The flock's own time factor.
    float speed = 1.0f;

private:
    CTuningControlListener m_Tuning;
    BoidArea m_Area;
    DebugLines m_DebugLines;
};
