#include "Marivelle/Plankton/Plankton.h"

#include <RandomGenerators.h>
#include <SharedRandomHold.h>

namespace Marivelle3D
{
void Plankton::Init(Ogre::SceneManager* sceneManager, const std::string& textureName, Ogre::SceneNode* emitterNode,
                    float verticalDirection)
{
    system.renderer.sceneManager = sceneManager;
    system.renderer.textureName = textureName;
    system.emitter.node = emitterNode;
    system.emitter.direction.z = verticalDirection;
}

void Plankton::AddParametersToTuningControl(const std::string& prefix, TuningControl* tuning)
{
    SetTuningControl(tuning);
    system.AddParametersToTuningControl(prefix, tuning);
    AddParameterLink(prefix + ".ParticleMaxHideDistance", prefix + ".ParticleMinHideDistance",
                     [this](float maximum, float minimum) {
                         system.renderer.maximumHideDistance = maximum;
                         system.renderer.minimumHideDistance = minimum;
                         system.renderer.SetHideDistance();
                     });
}

void Plankton::UpdateParticles(float dt)
{
    // A birth takes thirteen draws: one lock for the update's births, not one per draw.
    const SharedRandomHold hold(SharedRandom());
    system.Update(dt);
}

void Plankton::Update(float dt, Ogre::Camera* camera)
{
    system.camera = camera;
    system.renderer.camera = camera;
    UpdateParticles(dt);
    system.renderer.Draw();
    system.RemoveDead();
}
}
