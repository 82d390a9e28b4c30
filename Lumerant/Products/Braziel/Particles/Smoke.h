#pragma once

#include "Braziel/Particles/ParticleSystem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Braziel3D
{
// The fireside's sparks and puffs: the billboard particles with a colour per
// vertex whose alpha fades in over the birth time (as the quad grows) and,
// with m_bReduceInTime, fades out over the hide time instead of shrinking.
// Shown through a clone of the material "Smoke" with the texture "Smoke.dds".
class Smoke : public ParticleSystem
{
public:
    // Bytes of one vertex: position, colour, then texture coordinates.
    static constexpr unsigned kVertexSize = 24;

    // The texture argument is not used: smoke always shows "Smoke.dds".
    Smoke(Ogre::SceneManager* sceneManager, const std::string& textureName, int particleSize, float particlesPerSecond,
          const Ogre::Vector3& position, const Ogre::Vector3& startVelocity, const Ogre::Vector3& gravity,
          float liveTime, float birthTime, float hideTime, bool reduceInTime);
    ~Smoke() override;

    void CreateVertexBuffer() override;
    void FillVertexBuffer(Ogre::Camera* camera) override;
    unsigned VertexArrayCount() const override { return static_cast<unsigned>(m_SmokeVertices.size()); }

    struct SmokeVertex
    {
        float x, y, z;
        uint8_t colour[4];
        float u, v;
    };
    // Replaces the base's vertex array.
    std::vector<SmokeVertex> m_SmokeVertices;
    // Red, green, blue, alpha; the alpha is worked out per particle.
    uint8_t m_Color[4] = {255, 255, 255, 255};

protected:
    void ResizeVertexArray(unsigned count) override;
};
}
