#pragma once

#include <LocalClock.h>
#include <ObjectModifier.h>

#include <OgreVector.h>

#include <vector>

// Ripples a mesh: every frame each vertex of the entity that bears its
// node's name moves from its rest position by Perlin noise sampled there,
// so flat sheets (smoke, liquid surfaces) billow. The first Modify turns the
// mesh's static vertex buffers into dynamic ones and keeps the rest positions;
// the mesh is then shared with the noise (keep one modifier per mesh). The
// owning object calls Modify once per frame; all fields are public parameters.
class MaxNoiseModifier : public ObjectModifier
{
public:
    // Throws the engine's not-found error when the scene node has no object
    // of its own name; does nothing for other nodes or objects.
    void Modify(Ogre::Node* node) override;

    // Multiplier of the rest coordinates before sampling.
    float m_Scale = 1.0f;
    // Rate of the noise phase per second of own time.
    float m_Frequency = 1.0f;
    float m_PhaseOffset = 0.0f;
    Ogre::Vector3 m_Strength = Ogre::Vector3::ZERO;
    // Vertices far from the mesh origin move most: the weight is the squared
    // share of the farthest distance. Read when the cache is built.
    bool m_WeightByLength = false;
    // m_Clock.speed scales the noise phase like the engine clock's speed.
    LocalClock m_Clock;
    // Fades the displacement from full at the near distance to none at the far
    // distance from the camera of the scene's current viewport; beyond the far
    // distance, and without such a camera, the mesh is left as it is.
    bool m_DistanceFade = false;
    float m_FadeNear = 0.0f;
    float m_FadeFar = 100.0f;
    // The sampled field travels by direction x speed on every updated frame.
    Ogre::Vector3 m_DriftOffset = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_DriftDirection = Ogre::Vector3::ZERO;
    float m_DriftSpeed = 0.0f;

private:
    struct VertexRecord
    {
        Ogre::Vector3 rest;
        float length;
        float weight;
    };

    void BuildCache(Ogre::Entity* entity);
    // The displacement factor of the distance fade; false when nothing moves.
    bool FadeFactor(Ogre::SceneNode* node, float& factor) const;
    void Displace(Ogre::Entity* entity, float fade);

    std::vector<std::vector<VertexRecord>> m_Cache;
    std::vector<std::vector<Ogre::Vector3>> m_RestPositions;
    bool m_Built = false;
    float m_NoisePhase = 0.0f;
    float m_LastAppliedTime = 0.0f;
};
