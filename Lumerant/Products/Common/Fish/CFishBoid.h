#pragma once

#include <Boid.h>
#include <LocalClock.h>

// A fish of a school: a boid that never banks and whose speed wanders with
// smooth noise around the flock speed, so that the fish do not all swim at
// one pace. Made by the school's boid factory; the school sets the noise of
// every fish and updates them on the render thread.
class CFishBoid : public Boid
{
public:
    CFishBoid(Ogre::Entity* entity, Ogre::SceneNode* node, const BoidArea& area);
    ~CFishBoid() override;

    // frequency: noise cycles per second of engine time; strength: the speed
    // change (units per second) at a noise value of 1.
    void SetSpeedNoise(float frequency, float strength);
    // One flocking step with the varied speed; the speed itself stays as it was.
    void Update(float dt) override;

    float GetNoiseTime() const { return m_NoiseClock.elapsed; }
    float GetNoiseOffset() const { return m_NoiseOffset; }

private:
    // Runs at the noise frequency: its elapsed time is the noise time.
    LocalClock m_NoiseClock;
    float m_NoiseStrength = 0.0f;
    // The second noise coordinate, different for every fish.
    float m_NoiseOffset;
};
