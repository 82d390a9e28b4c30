#pragma once

#include <BoidArea.h>

#include <string>

// The bats over the village roofs: clones of the scene's "Bird01" named
// "Bat02", "Bat03", ... flocking in a box, every setting read once from the
// scene's tuning values ("Boids." prefix) and only the collision radius again
// every frame. Made and stepped on the scene's threads (set-up, render).
class VillageBats : public BoidArea
{
public:
    VillageBats(Ogre::SceneManager* sceneManager, const CTuningControlListener& tuning);

    // The box from the values, then "Boids.NumBoids_<variant>" bats (an
    // entity or node of a bat's name that the scene brings is used), each
    // with a wing speed and a heading from three draws of the shared
    // generator.
    void CreateBats(int variant);
    // Writes the flock's settings into the area and every bat.
    void ApplySettings();
    // One frame of the engine clock at the area's own speed; draws the debug
    // box and obstacles when asked.
    void Step();

    bool IsStepCheckPending() const { return m_StepCheckPending; }

private:
    float Value(const std::string& name) const;
    void ReadArea();

    const CTuningControlListener& m_Tuning;
};
