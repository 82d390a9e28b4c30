#pragma once

#include <OgreAxisAlignedBox.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgreVector.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

// The vertex layout of the list-based particles (snowfall, water drops): four
// 32-byte vertices per particle, which the particle material's vertex program
// expands into a camera-facing quad.
//   0  position (3 floats)       the particle's centre, the same on all corners
//   12 colour (4 bytes R,G,B,A)  normalised
//   16 texcoord 0 (2 floats)     angle + k * pi/2 for corner k, and the size
//   24 texcoord 1 (2 floats)     the corner's place in the texture atlas
namespace ParticleQuads
{
constexpr size_t kVertexSize = 32;
constexpr size_t kQuadSize = 4 * kVertexSize;

// The four corners (u, v) of one atlas cell: (u min, v min), (u max, v min),
// (u max, v max), (u min, v max).
using AtlasCell = std::array<float, 8>;

// Cells of an atlas of across x down cells, cell column * down + row.
std::vector<AtlasCell> BuildAtlasTable(size_t across, size_t down);

// Red, green, blue, alpha bytes in memory; each value 0 to 1, truncated.
uint32_t PackColour(float r, float g, float b, float a);

// Writes the four vertices of one particle at out (kQuadSize bytes).
void WriteQuad(uint8_t* out, const Ogre::Vector3& position, uint32_t colour, float angle, float size,
               const AtlasCell& cell);

// What a fill leaves in the vertex buffer past the live particles' quads.
enum class PastLive
{
    // Zeroed, so that the unused quads collapse when the whole buffer is drawn.
    Zeroed,
    // Unwritten: the owner draws only the quads filled.
    Unwritten,
};

// Rewrites a vertex buffer (discarding) from its start with the live
// particles that may show (shown(particle)) in storage order, white with each
// particle's transparency as alpha, up to the buffer's room, and returns how
// many quads it wrote; the rest is left as past says. cellOf gives a
// particle's index into the table. Nothing (0) when the lock fails.
template <class Particle, class CellOf, class Shown>
size_t FillVertexBuffer(const std::vector<Particle>& particles, Ogre::HardwareVertexBuffer& buffer,
                        const std::vector<AtlasCell>& table, CellOf cellOf, Shown shown, PastLive past)
{
    auto* out = static_cast<uint8_t*>(buffer.lock(Ogre::HardwareBuffer::HBL_DISCARD));
    if (!out)
        return 0;
    const size_t room = buffer.getSizeInBytes() / kQuadSize;
    size_t written = 0;
    for (const Particle& particle : particles)
    {
        if (particle.dead || !shown(particle))
            continue;
        if (written == room)
            break;
        WriteQuad(out + written * kQuadSize, particle.renderPosition,
                  PackColour(1.0f, 1.0f, 1.0f, particle.transparency), particle.angle, particle.size,
                  table[cellOf(particle)]);
        ++written;
    }
    if (past == PastLive::Zeroed && written < room)
        std::memset(out + written * kQuadSize, 0, (room - written) * kQuadSize);
    buffer.unlock();
    return written;
}

// The same with every live particle shown.
template <class Particle, class CellOf>
size_t FillVertexBuffer(const std::vector<Particle>& particles, Ogre::HardwareVertexBuffer& buffer,
                        const std::vector<AtlasCell>& table, CellOf cellOf, PastLive past = PastLive::Zeroed)
{
    return FillVertexBuffer(particles, buffer, table, cellOf, [](const Particle&) { return true; }, past);
}

// The world box that the quads of the live particles reach: each centre
// with room for sizeScale times its size and margin on every side (what the
// vertex program may push a corner out by); null when none lives.
template <class Particle>
Ogre::AxisAlignedBox Reach(const std::vector<Particle>& particles, float sizeScale, float margin)
{
    Ogre::AxisAlignedBox reach;
    for (const Particle& particle : particles)
    {
        if (particle.dead)
            continue;
        const Ogre::Vector3 room(std::fabs(particle.size) * sizeScale + margin);
        reach.merge(Ogre::AxisAlignedBox(particle.renderPosition - room, particle.renderPosition + room));
    }
    return reach;
}

// One step of a particle list: dead records are reborn in place while births
// are left (spawn fills a record), every other record takes its own step of
// dt seconds (with what the step shares, read once for all), and the births
// left are appended. The list never shrinks, and particles are not advanced
// in the step that makes them.
template <class Particle, class Spawn, class... Shared>
void StepParticleList(std::vector<Particle>& particles, int births, float dt, Spawn spawn, const Shared&... shared)
{
    for (Particle& particle : particles)
    {
        if (particle.dead && births > 0)
        {
            spawn(particle);
            --births;
        }
        else
        {
            particle.Update(dt, shared...);
        }
    }
    for (; births > 0; --births)
    {
        particles.emplace_back();
        spawn(particles.back());
    }
}
}
