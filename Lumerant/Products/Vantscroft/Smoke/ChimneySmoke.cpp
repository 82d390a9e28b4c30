#include "Vantscroft/Smoke/ChimneySmoke.h"

#include <SceneGraphUtil.h>

namespace Vantscroft3D
{
void ChimneySmoke::Create(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    SetTuningControl(tuning);
    for (Ogre::SceneNode* node : FindSceneNodes("Dummy_smoke.*", nullptr, sceneManager))
    {
        auto system = std::make_unique<CSmokeParticleSystem>();
        system->renderer.sceneManager = sceneManager;
        system->renderer.enabled = true;
        system->emitter.direction = Ogre::Vector3::UNIT_Z;
        system->emitter.node = node;
        system->options.gravitation = &m_Gravitation;
        AddParameterLink("Smoke.Gravitation.x", "Smoke.Gravitation.y", "Smoke.Gravitation.z",
                         [this](float x, float y, float z) { m_Gravitation = Ogre::Vector3(x, y, z); });
        system->AddParametersToTuningControl("Smoke", tuning);
        m_Sources.push_back({std::move(system), "Smoke"});
    }
}

void ChimneySmoke::Update(float frameTime)
{
    for (TSmokeSource& source : m_Sources)
    {
        if (GetParameter(source.prefix + ".Enable", 0.0f) <= 0.0f)
            continue;
        CSmokeParticleSystem& system = *source.system;
        system.Update(system.timeScale * frameTime);
        system.RemoveDead();
        CSmokeParticleRenderer& renderer = system.renderer;
        if (renderer.GetRenderList().empty() || !renderer.enabled)
            continue;
        if (!renderer.GetEntity())
            renderer.CreateGeometry();
        renderer.FillVertexBuffer();
    }
}
}
