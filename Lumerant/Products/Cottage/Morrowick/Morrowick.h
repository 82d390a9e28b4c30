#pragma once

#include "Cottage/Scene/CottageBase.h"

#include <memory>

class BirdFlock;

// The night cottage by the water with a flock of birds: the cottage family's
// scene (cameras, glass, flames, boat, people with their shadows, water,
// stars, the barking dog) whose entities are lit by their eight nearest
// lights, and the flock of "Bird01" clones ("Boids."). Set-up on the load
// thread, frames on the render thread.
class Morrowick : public Cottage::CottageBase
{
public:
    Morrowick();
    ~Morrowick() override;

    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;

    BirdFlock* GetFlock() const { return m_boidArea.get(); }

private:
    void InitBoids();
    void UpdateBoids();

    std::unique_ptr<BirdFlock> m_boidArea;
};
