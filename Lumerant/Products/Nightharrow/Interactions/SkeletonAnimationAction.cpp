#include "Nightharrow/Interactions/SkeletonAnimationAction.h"

#include <NodeObject.h>

namespace Nightharrow3D
{
SkeletonAnimationAction::SkeletonAnimationAction(const nlohmann::json& object, Ogre::SceneManager* sceneManager)
    : SimpleAnimationAction(object, sceneManager)
{
}

bool SkeletonAnimationAction::Start(bool active)
{
    const bool started = SimpleAnimationAction::Start(active);
    Extinguish();
    return started;
}

bool SkeletonAnimationAction::Update(bool active)
{
    const bool running = SimpleAnimationAction::Update(active);
    if (IgnitionRate() < kStill)
        Ignite();
    ApplyAmbient(ReadIgnition());
    if (!running)
        LoopAll();
    return running;
}

void SkeletonAnimationAction::Reset(Ogre::Camera* camera)
{
    SimpleAnimationAction::Reset(camera);
    Extinguish();
    LoopAll();
}

void SkeletonAnimationAction::LoopAll()
{
    for (NodeObject* object : GetObjects())
        if (object->HasAnimation())
            object->StartAnimation(object->GetAnimationStart(), object->GetAnimationEnd(), 0.0f, 1.0f, -1, true, false);
}

void SkeletonAnimationAction::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    SimpleAnimationAction::AddToTuning(tuning, prefix);
    AmbientModifier::AddToTuning(tuning, prefix);
    SimpleAnimationAction::AddParameterLink("Ambient.r", "Ambient.g", "Ambient.b", [this](float r, float g, float b) {
        m_Colour = Ogre::ColourValue(r, g, b, 1.0f);
    });
}
}
