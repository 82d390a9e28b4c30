#pragma once

#include "Finnavar/Fish/PathBend.h"

#include "Marivelle/Boids/Boid.h"

#include <OgreVector.h>

namespace Finnavar3D
{
// A school fish whose mesh a vertex program bends: besides the open sea's
// boid it keeps the bend of its recent path (PathBend) and hands the shader
// a bend vector (−bend, trail length, 0, 0) and its swim wave (speed,
// amplitude, how both grow along the body), the wave calmed while it turns.
// Instanced schools read both through the boid's parameter hooks; a fish
// drawn alone gets them as custom parameters 0 and 1 of its first
// sub-entity. Made by the boid factory as the kind "Fish"; stepped by its
// school on the scene's frame thread.
class BoidFish : public Marivelle3D::Boid
{
public:
    using Boid::Boid;

    // The base step, then the trail and the shader values.
    void Update(float dt) override;
    // The wave and bend values under the school's prefix; empties the trail.
    void LoadParameters(TuningControl* tuning, const std::string& prefix) override;
    const Ogre::Vector4& GetBendParameters() const override { return m_BendVector; }
    const Ogre::Vector4& GetAnimationParameters() const override { return m_Wave; }

    // The trail after creation: one bone, seven points a bounding radius long.
    void InitPath();

    const PathBend& GetPath() const { return m_Path; }
    const Ogre::Vector4& GetScaledWave() const { return m_ScaledWave; }

private:
    // WaveSpeed, Amplitude, PosFactor, AmplitudePosFactor.
    Ogre::Vector4 m_Wave{-10.0f, 0.03f, 0.27f, 0.01f};
    Ogre::Vector4 m_ScaledWave = Ogre::Vector4::ZERO;
    Ogre::Vector4 m_BendVector = Ogre::Vector4::ZERO;
    PathBend m_Path;
    // Radians; the bend at which the wave has gone.
    float m_WaveMaxBend = 0.0f;
};
}
