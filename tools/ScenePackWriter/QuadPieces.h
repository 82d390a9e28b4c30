#pragma once

#include "QuadMesh.h"
#include "SceneFileBuilder.h"

#include <string>

// One-mesh nodes of a world with z up whose cameras look north (+y), each
// placed at its centre: a box, a level sheet facing up and an upright card
// facing south (the cameras). An empty parent puts them at the scene's root.
namespace QuadPieces
{
using Vec = QuadMesh::Vec;

// A box of half sides half.
inline void Box(SceneFileBuilder& builder, const std::string& name, const std::string& material, const Vec& centre,
                const Vec& half, const std::string& parent = std::string())
{
    QuadMesh box;
    box.AddBox({0, 0, 0}, half);
    box.AddTo(builder, name, material, SceneFileBuilder::Translation(centre[0], centre[1], centre[2]), parent);
}

// The mesh of a box of half sides half around centre.
inline QuadMesh BoxMesh(const Vec& centre, const Vec& half)
{
    QuadMesh box;
    box.AddBox(centre, half);
    return box;
}

// A sheet of half sides hx (east) and hy (north).
inline void Sheet(SceneFileBuilder& builder, const std::string& name, const std::string& material, const Vec& centre,
                  float hx, float hy, const std::string& parent = std::string())
{
    QuadMesh sheet;
    sheet.AddQuad({0, 0, 0}, {hx, 0, 0}, {0, hy, 0});
    sheet.AddTo(builder, name, material, SceneFileBuilder::Translation(centre[0], centre[1], centre[2]), parent);
}

// A card of half width hw and half height hh.
inline void Card(SceneFileBuilder& builder, const std::string& name, const std::string& material, const Vec& centre,
                 float hw, float hh, const std::string& parent = std::string())
{
    QuadMesh card;
    card.AddQuad({0, 0, 0}, {hw, 0, 0}, {0, 0, hh});
    card.AddTo(builder, name, material, SceneFileBuilder::Translation(centre[0], centre[1], centre[2]), parent);
}

// A card for a billboard's node: as Card, but facing +y, the side that the node turns to the camera.
inline void BillboardCard(SceneFileBuilder& builder, const std::string& name, const std::string& material,
                          const Vec& centre, float hw, float hh, const std::string& parent = std::string())
{
    QuadMesh card;
    card.AddBillboardCard({0, 0, 0}, hw, hh);
    card.AddTo(builder, name, material, SceneFileBuilder::Translation(centre[0], centre[1], centre[2]), parent);
}
}

namespace QuadPieces
{
// A ball of radius around centre (a low sphere of 6 bands of 10 quads).
inline void Ball(SceneFileBuilder& builder, const std::string& name, const std::string& material, const Vec& centre,
                 float radius, const std::string& parent = std::string())
{
    QuadMesh ball;
    ball.AddSphere(radius, 6, 10);
    ball.AddTo(builder, name, material, SceneFileBuilder::Translation(centre[0], centre[1], centre[2]), parent);
}
}
