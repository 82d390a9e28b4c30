#pragma once

#include "Common/Effects/Snowfall/CSnowfallParticleSystem.h"

#include <cstdint>

class TuningControl;

// Falling snow for a snow scene, mixed into its application: flakes born on a
// square around the camera at the top level, falling, turning and fading, and
// drawn as camera-facing quads with the flake texture "SnowParticle.tga" and,
// when wanted, colour textures "Snowcolors01.tga", ... . Tuning prefix
// "Snowfall". The scene calls InitSnowfall from createScene and Update from
// its per-frame hook (render thread).
class Snowfall
{
public:
    Snowfall() = default;
    // The flakes' camera (process-wide) goes with the scene.
    virtual ~Snowfall();
    Snowfall(const Snowfall&) = delete;
    Snowfall& operator=(const Snowfall&) = delete;

    // Loads the textures and links the snowfall to the tuning tree; without
    // its textures the snowfall stays unlinked and draws nothing.
    virtual void InitSnowfall(Ogre::SceneManager* sceneManager, TuningControl* tuning, Ogre::Camera* camera);
    // One frame of frameTime seconds seen from the camera; nothing while disabled.
    void UpdateSnowfall(Ogre::Camera* camera, float frameTime);

    bool enabled = true;
    bool useColourTextures = false;
    uint64_t colourTextureCount = 1;
    Snow::CSnowfallParticleSystem particleSystem;
};
