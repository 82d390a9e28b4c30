#pragma once

#include "MeshBytesWriter.h"
#include "SceneFileBuilder.h"
#include "SkinnedFigureWriter.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The mesh of a skinned animal figure lofted along its length: a body of
// elliptic cross-sections from the snout to the tail stock, closed with a
// point at either end, and flat fins with a face to either side. Positions
// are given in the model and stored relative to the figure's origin (where
// its position node stands). The texture runs around the body (u: 0 the
// back, 0.5 the belly) and along it (v: 0 the snout). Front faces wind
// clockwise seen from outside.
class LoftedFigure
{
public:
    using Vec = std::array<float, 3>;
    // Bone numbers with their weights, at most three taken.
    using Weights = std::vector<std::pair<uint8_t, float>>;

    // A cross-section of the body: where along it, half width, half height, centre height.
    struct Station
    {
        float y, halfWidth, halfHeight, centre;
    };

    // The body runs along y from snout to tail (snout < tail); the figure's
    // objects are named after name.
    LoftedFigure(const std::string& name, const Vec& origin, float snout, float tail);

    // A bone "<name><bone>" under "<name><parent>" (or under parentNode when
    // parent is empty), remembered by its bone name for the weights.
    void AddBone(SkinnedFigureWriter& skin, const std::string& bone, const std::string& parent,
                 const std::string& parentNode, const SceneFileBuilder::Matrix& rest);
    uint8_t Bone(const std::string& bone) const { return static_cast<uint8_t>(m_Numbers.at(bone)); }

    // Rings of around + 1 vertices through the stations (snout first), and
    // the two end points at the given heights. weightsOf gets a station's y
    // and the cosine of the angle from the back.
    void AddBody(const std::vector<Station>& stations, int around, float snoutHeight, float tailHeight,
                 const std::function<Weights(float y, float up)>& weightsOf);
    // A flat fin of the given thickness through the outline (a fan from its
    // first point), the colour of the back.
    void AddPlate(const std::vector<Vec>& outline, const Vec& normal, float thickness,
                  const std::function<Weights(const Vec& point)>& weightsOf);
    // A flat fin that follows one bone.
    void AddFin(const std::vector<Vec>& outline, const Vec& normal, float thickness, const std::string& bone);
    // The figure's mesh under parent.
    void AddMesh(SkinnedFigureWriter& skin, const std::string& parent, const std::string& material) const;

private:
    float Along(float y) const { return (y - m_Snout) / (m_Tail - m_Snout); }
    void AddVertex(const Vec& position, const Vec& normal, std::array<float, 2> uv, const Weights& weights);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c, const Vec& outward);
    // Closes the ring that starts at first with a point at (0, y, height).
    void Cap(uint32_t first, int around, float y, float height, const Vec& outward);

    std::string m_Name;
    Vec m_Origin;
    float m_Snout;
    float m_Tail;
    std::map<std::string, int> m_Numbers;
    std::vector<WriterVertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
};
