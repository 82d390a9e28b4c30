#pragma once

#include <MeshBytesWriter.h>
#include <SceneFileBuilder.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Flat low-poly parts of a clock, drawn in the XZ plane of their node (X to
// the right, Z up) and seen from -Y, where the clock scenes' cameras look
// from: every triangle is wound clockwise from there and its normal points
// at the viewer. A watch lying face up is drawn in the XY plane instead (Y
// towards 12 o'clock), seen from +Z. The texture is laid flat over the square of half side
// uvHalf around the node (u to the right, v down), or over the rectangle of
// the half width and half height; a second texture set, for light maps,
// repeats the first.
class ClockShapes
{
public:
    using Point = std::array<float, 2>;

    enum class Facing
    {
        Front, // in XZ, seen from -Y
        Up,    // in XY, seen from +Z
    };

    explicit ClockShapes(float uvHalf, int textureSets = 1, Facing facing = Facing::Front);
    ClockShapes(float uvHalfWidth, float uvHalfHeight, int textureSets, Facing facing);

    void AddTriangle(const Point& a, const Point& b, const Point& c);
    // A convex polygon, as a fan around its first corner.
    void AddConvex(const std::vector<Point>& corners);
    // An upright rectangle between two corners.
    void AddRectangle(const Point& lowerLeft, const Point& upperRight);
    // A bar of the width from one point to another.
    void AddBar(const Point& from, const Point& to, float width);
    void AddDisc(const Point& centre, float radius, int segments = 24);
    // The band between two radii, from one angle to another (radians,
    // counted clockwise from 12 o'clock).
    void AddRing(const Point& centre, float innerRadius, float outerRadius, int segments = 48, float fromAngle = 0.0f,
                 float toAngle = 6.2831853f);
    // A wheel: a toothed rim around the centre, its spokes and its hub.
    void AddGear(float radius, int teeth, int spokes, float toothDepth = 0.0f);

    // The shape as a node with one mesh of the material (parent empty for the scene's root).
    ScenePack::GeomObject& AddTo(SceneFileBuilder& builder, const std::string& name, const std::string& material,
                                 const SceneFileBuilder::Matrix& matrix = SceneFileBuilder::Identity(),
                                 const std::string& parent = std::string()) const;

    // A point at a distance from the centre, at an angle clockwise from 12 o'clock.
    static Point Polar(const Point& centre, float radius, float angle);

private:
    uint32_t AddVertex(const Point& point);

    float m_UvHalfWidth;
    float m_UvHalfHeight;
    int m_TextureSets;
    Facing m_Facing;
    std::vector<WriterVertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
};
