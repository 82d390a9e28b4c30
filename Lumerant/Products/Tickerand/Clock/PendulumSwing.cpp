#include "Tickerand/Clock/PendulumSwing.h"

#include <BASSSoundManager.h>
#include <BaseApplication.h>

#include <OgreAnimationState.h>
#include <OgreSceneManager.h>

#include <cmath>
#include <limits>

namespace Tickerand3D
{
namespace
{
const char* const kPendulum = "Dummy01_anim";
const char* const kSwings[] = {kPendulum, "Wheel_center_g01_anim", "Wheel_center_g02_anim"};
const char* const kTick = "Pendulum";
// A tick is not started in the last tenth of its sound.
const float kLatestStart = 0.9f;
}

float PendulumSwing::PlaceInSecond(float timePosition, float length)
{
    const float seconds = kCycleSeconds * timePosition / length;
    return seconds - std::floor(seconds);
}

PendulumSwing::PendulumSwing(BaseApplication& app)
    : m_App(app)
{
}

void PendulumSwing::Start()
{
    Ogre::SceneManager* sceneManager = m_App.sceneManager;
    for (const char* name : kSwings)
    {
        if (!m_App.animations.count(name))
        {
            Ogre::AnimationState* state = sceneManager->hasAnimationState(name) ? sceneManager->getAnimationState(name)
                                                                               : sceneManager->createAnimationState(name);
            m_App.animations[name] = {state, kCycleSeconds};
        }
        Ogre::AnimationState* state = m_App.animations[name].state;
        state->setEnabled(true);
        state->setLoop(true);
    }
}

void PendulumSwing::SyncTick()
{
    const auto pendulum = m_App.animations.find(kPendulum);
    if (pendulum == m_App.animations.end() || !m_tickingEnabled)
        return;
    OgreBASS::CSound* tick = Tick();
    if (!tick)
        return;
    const Ogre::AnimationState* state = pendulum->second.state;
    const float place = PlaceInSecond(state->getTimePosition(), state->getLength());
    if (place < kLatestStart * tick->GetLength() && !tick->IsPlaying())
    {
        tick->SetPosition(place);
        tick->Play(false);
    }
}

OgreBASS::CSound* PendulumSwing::Tick() const
{
    CBASSSoundManager* sounds = m_App.soundManager;
    return sounds ? sounds->GetSound(kTick) : nullptr;
}

void PendulumSwing::SetTickingVolume(float volume)
{
    m_tickingVolume = volume;
    OgreBASS::CSound* tick = Tick();
    if (tick)
        tick->SetVolume(volume);
    m_tickingEnabled = volume > std::numeric_limits<float>::epsilon();
    if (!m_tickingEnabled && tick && tick->IsPlaying())
        tick->Pause();
}

void PendulumSwing::ApplyTickingVolume()
{
    OgreBASS::CSound* tick = Tick();
    const float volume = m_tickingVolume;
    if (tick && volume >= 0.0f)
        tick->SetVolume(volume);
}
}
