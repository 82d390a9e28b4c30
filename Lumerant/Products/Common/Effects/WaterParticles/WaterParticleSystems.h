#pragma once

#include "Common/Effects/WaterParticles/CWaterParticleSystem.h"

#include <OgrePrerequisites.h>

#include <memory>
#include <vector>

class DebugLines;
class TuningControl;

// Water drops for a scene: one water particle system per emitter the scene
// places. Emitter b is the scene nodes "Emitterbb_main01", "Emitterbb_main02",
// ... with the matching "Emitterbb_vector01_mm" and "Emitterbb_vector02_mm"
// (two digits each), tuned under "WaterParticles.bb". The scene calls Create
// from createScene and Update from its per-frame hook (render thread).
class WaterParticleSystems
{
public:
    // Finds the emitters, links each system, draws with "WaterParticle.tga" and
    // warms each up with 50 one-second updates.
    void Create(Ogre::SceneManager* sceneManager, TuningControl* tuning);
    // One frame of frameTime seconds; debug lines go to the list.
    void Update(Ogre::Camera* camera, float frameTime, DebugLines& debugLines);

    const std::vector<std::shared_ptr<CWaterParticleSystem>>& GetSystems() const { return m_Systems; }

private:
    std::vector<std::shared_ptr<CWaterParticleSystem>> m_Systems;
};
