#pragma once

#include "Common/Particles/ParticleQuads.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Snow
{
// The snowfalls' vertex fill: the quads of the live flakes that may show
// (shown(flake)) from the buffer's start (nothing written past them), the
// atlas read as 2 x 2 (larger layouts share its cells). Returns the quads
// written: the ones to draw.
template <class Flake, class Shown>
size_t FillFlakeQuads(const std::vector<Flake>& flakes, Ogre::HardwareVertexBuffer& buffer, Shown shown)
{
    static const std::vector<ParticleQuads::AtlasCell> table = ParticleQuads::BuildAtlasTable(2, 2);
    return ParticleQuads::FillVertexBuffer(
        flakes, buffer, table,
        [](const Flake& flake) {
            return std::min<uint64_t>(flake.atlasRow, 1) + 2 * std::min<uint64_t>(flake.atlasColumn, 1);
        },
        shown, ParticleQuads::PastLive::Unwritten);
}

// The same with every live flake.
template <class Flake>
size_t FillFlakeQuads(const std::vector<Flake>& flakes, Ogre::HardwareVertexBuffer& buffer)
{
    return FillFlakeQuads(flakes, buffer, [](const Flake&) { return true; });
}
}
