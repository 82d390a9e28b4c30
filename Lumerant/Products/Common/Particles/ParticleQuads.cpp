#include "Common/Particles/ParticleQuads.h"

#include <algorithm>

namespace ParticleQuads
{
std::vector<AtlasCell> BuildAtlasTable(size_t across, size_t down)
{
    std::vector<AtlasCell> table;
    table.reserve(across * down);
    for (size_t column = 0; column < across; ++column)
    {
        const float u0 = static_cast<float>(column) / static_cast<float>(across);
        const float u1 = static_cast<float>(column + 1) / static_cast<float>(across);
        for (size_t row = 0; row < down; ++row)
        {
            const float v0 = static_cast<float>(row) / static_cast<float>(down);
            const float v1 = static_cast<float>(row + 1) / static_cast<float>(down);
            table.push_back({u0, v0, u1, v0, u1, v1, u0, v1});
        }
    }
    return table;
}

uint32_t PackColour(float r, float g, float b, float a)
{
    const auto byte = [](float value) {
        return static_cast<uint32_t>(static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return byte(r) | byte(g) << 8 | byte(b) << 16 | byte(a) << 24;
}

void WriteQuad(uint8_t* out, const Ogre::Vector3& position, uint32_t colour, float angle, float size,
               const AtlasCell& cell)
{
    constexpr float kQuarterTurn = 1.5707964f;
    for (int corner = 0; corner < 4; ++corner, out += kVertexSize)
    {
        const float centre[3] = {position.x, position.y, position.z};
        const float rest[4] = {angle + static_cast<float>(corner) * kQuarterTurn, size, cell[2 * corner],
                               cell[2 * corner + 1]};
        std::memcpy(out, centre, sizeof(centre));
        std::memcpy(out + 12, &colour, sizeof(colour));
        std::memcpy(out + 16, rest, sizeof(rest));
    }
}
}
