#include "Marivelle/Plankton/Plankton.h"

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
    system.Update(dt);
}

void Plankton::Update(float dt, Ogre::Camera* camera)
{
    system.camera = camera;
    system.renderer.camera = camera;
    system.Update(dt);
    system.renderer.Draw();
    system.RemoveDead();
}
}
