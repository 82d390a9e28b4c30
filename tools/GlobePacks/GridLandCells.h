#pragma once

#include <LandMask.h>

#include <string>
#include <vector>

class SceneFileBuilder;

// The land of the coordinate grid's height map: the Earth's land sampled once
// a degree (the map's samples), the land samples of a row joined into runs of
// flat quads, each named after its continent ("Continent_Africa",
// "Continent_Europa", ...). A quad spans three degrees of arc and four
// samples at most and its corners lie on the plane that keeps every sample it covers within
// two units of the land radius, so a ray from the globe's centre through a
// sample meets it where HeightAt says. Samples never lie on a quad's edge or
// diagonal.
class GridLandCells
{
public:
    GridLandCells(const EarthData::LandMask& mask, float landRadius);

    // Every continent's quads as one mesh each, in material.
    void AddMeshes(SceneFileBuilder& builder, const std::string& material) const;
    // Where the ray through the sample at latitude row - 90 and longitude
    // column meets the land, 0 at sea.
    float HeightAt(int row, int column) const;

private:
    struct Quad
    {
        std::string continent;
        int row;
        int firstColumn;
        int columns;
    };

    void AddRow(const EarthData::LandMask& mask, int row);

    std::vector<Quad> m_Quads;
    // Each sample's quad, -1 at sea.
    std::vector<int> m_QuadOfSample;
    float m_PlaneDistance;
};
