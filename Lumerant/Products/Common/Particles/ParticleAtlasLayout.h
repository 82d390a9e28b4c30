#pragma once

#include <cstdint>
#include <string>

class CTuningControlListener;

// How a particle texture is cut into cells: cells across, cells down and how
// many of them are used, each linked to the tuning tree (no defaults: an
// undefined value reads 0 and every count is at least 1).
struct ParticleAtlasLayout
{
    // Links prefix + ".Renderer.NumWidthParticles", ".NumHeightParticles" and
    // ".NumParticlesOnTexture" through the listener.
    void Link(CTuningControlListener& listener, const std::string& prefix);
    // The cells a new particle chooses from: across x down, at most used.
    uint64_t Choices() const;

    uint64_t across = 2;
    uint64_t down = 2;
    uint64_t used = 4;
};
