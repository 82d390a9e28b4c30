#pragma once

#include <OgreMesh.h>
#include <OgrePrerequisites.h>
#include <OgreVector3.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// What the star meshes of the skies share: a star's quad on its sphere and
// the manual mesh the quads of one batch go into.
namespace StarMesh
{
// At most this many stars in one mesh: 4 vertices each under 16-bit indices.
constexpr size_t kStarsPerMesh = 16384;

enum class Layout
{
    // position (float3), colour, uv0 (corner), uv1: 32 bytes
    Field,
    // position (float4), normal (float3), colour, uv0, uv1, uv2: 56 bytes
    ScaledInShader,
};

// The quad of a star at position p with edges of length edge, lying across
// the direction of p. Corners in order, uv (0,0), (0,1), (1,1), (1,0).
std::array<Ogre::Vector3, 4> Quad(const Ogre::Vector3& p, float edge);
extern const float kCornerUV[4][2];

size_t VertexSize(Layout layout);

// A vertex of the Field layout.
struct FieldVertex
{
    float position[3];
    uint32_t colour;
    float corner[2];
    float phases[2];
};
static_assert(sizeof(FieldVertex) == 32, "a star field vertex is 32 bytes");

// The twinkle clocks every sky of the process shares, started at random
// phases in [0, pi) from the shared generator at first use.
struct TwinklePhases
{
    float first;
    float second;
};
TwinklePhases& SharedTwinklePhases();

// The tuning of the space spheres' pose: "StarrySky.Space." Roll, Pitch,
// Yaw, Scale and Offset, with their defaults.
extern const char* const kSpaceParameters[5];
extern const float kSpaceDefaults[5];

// Poses the node of the space spheres from its tuning: reset, then yaw,
// pitch and roll (radians) about its own axes.
void TurnSpaceNode(Ogre::SceneNode& node, float roll, float pitch, float yaw);

// A manual mesh "General" named name for stars quads: one sub-mesh with its
// own static write-only vertex buffer (unwritten, for the caller) and its
// index buffer written, two triangles a star; the material set on it; the
// bounds infinite, loaded. A failed index lock is logged as
// "Error: Can't lock index buffer. (<source>:<line>)".
Ogre::MeshPtr Create(const std::string& name, size_t stars, Layout layout, const std::string& material,
                     const char* source, int line);
}
