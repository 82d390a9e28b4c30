#pragma once

#include "Common/Effects/Steam/CSteamParticleEmitter.h"
#include "Common/Effects/Steam/CSteamParticleRenderer.h"
#include "Common/Effects/Steam/CSteamParticleSimpleList.h"

#include <Common/Logging/LogOnce.h>

#include <memory>
#include <string>

namespace Wraithmoor3D
{
// Steam rising from a cauldron: puffs born on a disc around the emitter's
// node, pushed up and outwards, slowed by air drag, pulled by gravity,
// growing, turning and fading, drawn as camera-facing sprites. Held by value
// by its scene, which gives the renderer its texture and scene manager and
// the emitter its node, links the parameters (AddToTuningControl) and then,
// every frame on the render thread, calls Update with the scaled frame time
// and the renderer's UpdateShaderParameters.
class CSteamParticleSystem
{
public:
    static constexpr float kStep = 0.03f;

    CSteamParticleSystem();
    ~CSteamParticleSystem();
    CSteamParticleSystem(const CSteamParticleSystem&) = delete;
    CSteamParticleSystem& operator=(const CSteamParticleSystem&) = delete;

    // Options and renderer under the prefix, the emitter under prefix + ".Emitter.".
    void AddToTuningControl(const std::string& prefix, TuningControl* tuning);
    // Adds frameTime seconds to the step time that every steam system of the
    // process shares and runs the whole steps of 0.03 s it holds; the rest
    // carries over to the next system updated. Without an emitter node
    // nothing is stepped (logged once).
    void Update(float frameTime);

    // Seconds not yet stepped, one for the process.
    static float& StepAccumulator();

    CSteamParticleRenderer renderer;
    CSteamParticleEmitter emitter;
    TSteamParticleOptions options;
    std::unique_ptr<CSteamParticleSimpleList> list;
    // Owners scale the engine's frame time by it.
    float timeFactor = 1.0f;

private:
    LogOnce m_LogOnce;
};
}
