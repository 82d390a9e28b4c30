#pragma once

#include <SceneFileBuilder.h>
#include <ShapeMesh.h>

#include <string>

// The flat meadow a walk's units move on: one quad of the units' pack and
// its navigation surface ("UnitSurface.bin"), tied to the quad's vertices.
struct UnitMeadow
{
    float x0 = 0.0f;
    float y0 = 0.0f;
    int columns = 1;
    int rows = 1;
    float cell = 100.0f;

    // The quad, vertices in world coordinates, facing up.
    ShapeMesh Mesh() const;
    // The quad as the units' pack holds it: "UnitSurface01" in "Meadow 01".
    void AddTo(SceneFileBuilder& builder) const;
    // The lines of a units' script that name the surface and its cells.
    std::string ScriptLines() const;
    bool WriteSurface(const std::string& path) const;
};

// A unit's figure that moves as one piece: a dummy node "<name>_Dummy" at a
// place (the node the unit moves), one bone "<name>_Bip01" under it and the
// body mesh "<name>" on that bone.
void AddRigidFigure(SceneFileBuilder& builder, const std::string& name, const std::string& material,
                    const ShapeMesh& body, float x, float y, float z);

// A rabbit sitting up: body, head, two long ears and a round tail, facing +x.
ShapeMesh SittingRabbit();

// The body of a unit's script function that walks it to and fro between two
// spots, a Lua expression of two {x, y} pairs, the second first.
std::string HopBetweenSpots(const std::string& spots);
