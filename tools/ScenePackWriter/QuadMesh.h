#pragma once

#include "SceneFileBuilder.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Low-poly shapes for kit writers, built of quads: positions, normals and one
// texture set (kVertexFormat). Each quad is seen from the front with right
// and up as given, wound clockwise there, its normal toward the viewer and
// its texture running from the top left (0, 0) to the bottom right (1, 1),
// or to (repeats) for a texture tiled across the quad.
struct QuadMesh
{
    using Vec = std::array<float, 3>;
    using Repeats = std::array<float, 2>;
    static constexpr int kVertexFormat = 0x002 | 0x010 | 0x100;

    std::vector<uint8_t> vertices;
    std::vector<uint32_t> indices;
    int count = 0;

    // A quad from centre - right - up to centre + right + up, its texture
    // repeating repeats[0] times along right and repeats[1] times along up.
    void AddQuad(const Vec& centre, const Vec& right, const Vec& up, const Repeats& repeats = {1, 1});
    // An upright card of half width hw and half height hh about centre, facing +y: the side that a
    // billboard's node ("bb_", "bb2_") turns to the camera.
    void AddBillboardCard(const Vec& centre, float hw, float hh) { AddQuad(centre, {-hw, 0, 0}, {0, 0, hh}); }
    // A box of half sides half around centre whose faces look outward (a
    // solid seen from outside) or inward (a sky seen from within).
    void AddBox(const Vec& centre, const Vec& half, bool inward = false);
    // A cube of half side h around the origin.
    void AddBox(float h, bool inward) { AddBox({0, 0, 0}, {h, h, h}, inward); }
    // A sphere of radius around the origin, its poles on the z axis, of rings
    // bands of segments quads each, seen from outside. The texture wraps it
    // once: u runs east from longitude -180, v from the north pole (0) to
    // the south pole (1).
    void AddSphere(float radius, int rings, int segments);

    // The vertices' positions as x, y, z triples, in vertex order.
    std::vector<float> Positions() const;

    // The shape as a node of the scene with one mesh of the material; parent
    // empty for the scene's root. Answers the node.
    ScenePack::GeomObject& AddTo(SceneFileBuilder& builder, const std::string& name, const std::string& material,
                                 const SceneFileBuilder::Matrix& matrix = SceneFileBuilder::Identity(),
                                 const std::string& parent = std::string()) const;
};
