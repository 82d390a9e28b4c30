#include "Common/Particles/ParticleAtlasLayout.h"

#include <CTuningControlListener.h>

#include <algorithm>

namespace
{
uint64_t CellCount(float value)
{
    return std::max<uint64_t>(1, value > 0.0f ? static_cast<uint64_t>(value) : 0);
}
}

void ParticleAtlasLayout::Link(CTuningControlListener& listener, const std::string& prefix)
{
    listener.AddParameterLink(prefix + ".Renderer.NumWidthParticles", [this](float value) { across = CellCount(value); });
    listener.AddParameterLink(prefix + ".Renderer.NumHeightParticles", [this](float value) { down = CellCount(value); });
    listener.AddParameterLink(prefix + ".Renderer.NumParticlesOnTexture",
                              [this](float value) { used = CellCount(value); });
}

uint64_t ParticleAtlasLayout::Choices() const
{
    return std::min(across * down, used);
}
