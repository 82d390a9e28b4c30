#pragma once

#include "Common/Effects/WaterParticles/CWaterParticleSystem.h"

#include <OgrePrerequisites.h>

#include <memory>
#include <string>
#include <vector>

class DebugLines;
class TuningControl;

// Water drops for a scene: one water particle system per emitter the scene
// places. Emitter b is the scene nodes "Emitterbb_main01", "Emitterbb_main02",
// ... with the matching "Emitterbb_vector01_mm" and "Emitterbb_vector02_mm"
// (two digits each): emitters are counted from 01 up to the first missing
// main node, an emitter's points up to the first point that lacks one of its
// three nodes. The scene calls Create from createScene and Update from its
// per-frame hook (render thread).
class WaterParticleSystems
{
public:
    struct Setup
    {
        // Formats the tuning prefix of emitter b; "WaterParticles%02i" in the towns, gardens, Nightharrow and Elowmere.
        std::string tuningPrefix = "WaterParticles.%02i";
        // Gives the drop materials ("Watermill/WaterParticle") the program define STRETCH_PARTICLES=1.
        bool stretchParticles = false;
        // Gives them USE_ONE_COLOR=1: every drop in the colour of height 1.
        bool oneColour = false;
    };

    // Finds the emitters, links each system, draws with "WaterParticle.tga",
    // warms each up with 50 one-second updates and then takes one step of
    // the engine clock's frame time, before the next emitter's warm-up.
    void Create(Ogre::SceneManager* sceneManager, TuningControl* tuning, const Setup& setup);
    // With the default setup.
    void Create(Ogre::SceneManager* sceneManager, TuningControl* tuning);
    // One frame of frameTime seconds; debug lines go to the list.
    void Update(Ogre::Camera* camera, float frameTime, DebugLines& debugLines);

    const std::vector<std::shared_ptr<CWaterParticleSystem>>& GetSystems() const { return m_Systems; }

private:
    // The system's own step of frameTime seconds at its speed, and its drawing.
    static void Step(CWaterParticleSystem& system, float frameTime);

    std::vector<std::shared_ptr<CWaterParticleSystem>> m_Systems;
};
