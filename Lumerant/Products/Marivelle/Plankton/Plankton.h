#pragma once

#include "Common/Particles/CParticleSystem.h"
#include "Marivelle/Plankton/CObjectParticleEmitter.h"
#include "Marivelle/Plankton/CSmokeParticle.h"
#include "Marivelle/Plankton/CSmokeParticleRenderer.h"

#include <CTuningControlListener.h>

#include <string>

namespace Marivelle3D
{
// Nothing collides with plankton.
using CSmokeCollisionObject = CNoCollisionObject;

using CPlanktonParticleSystem = CParticleSystem<CSmokeParticle, CObjectParticleEmitter, CSmokeParticleRenderer,
                                                CSmokeCollisionObject, TParticleOptions>;

// The specks of plankton that drift around the viewer: one particle system
// whose specks are born at the emitter node, sink along its vertical
// direction and are drawn wrapped round a cube about the camera. Made while
// the scene is built (Init, AddParametersToTuningControl, WarmUp), updated by
// the scene's frame.
class Plankton : public CTuningControlListener
{
public:
    // The scene manager to draw into, the speck texture, the emitter node
    // and the vertical direction of the births (-1: they sink).
    void Init(Ogre::SceneManager* sceneManager, const std::string& textureName, Ogre::SceneNode* emitterNode,
              float verticalDirection);
    // The options, the emitter radii and the hide distances under the prefix.
    void AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning);
    // Births and ages the specks without drawing them.
    void UpdateParticles(float dt);
    // One frame of dt seconds around the camera: births, ageing, drawing,
    // then the dead are forgotten.
    void Update(float dt, Ogre::Camera* camera);

    CPlanktonParticleSystem system;
};
}
