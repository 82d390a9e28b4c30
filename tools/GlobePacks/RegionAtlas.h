#pragma once

#include <array>
#include <vector>

// A box of the map in degrees; its east edge may pass 180 to reach across
// the date line.
struct GeoBox
{
    float west;
    float east;
    float south;
    float north;
};

// The layout of one texture that shows a few boxes of the map, one below the
// other, each with a margin around it so that a tile of the globe whose
// middle lies in a box lies wholly on the texture; the texture's size
// follows the maps' own detail, within the sizes the globe loads.
class RegionAtlas
{
public:
    // The margin is half the largest tile's side.
    RegionAtlas(std::vector<GeoBox> boxes, float margin);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    // Whether the box holds the place (its edges included).
    static bool Holds(const GeoBox& box, float longitude, float latitude);

    // The first box that holds the place, -1 when none does.
    int BoxAt(float longitude, float latitude) const;
    // The longitude moved by whole turns into the box's stretch of the texture.
    float Unwrapped(int box, float longitude) const;
    // The texture coordinates (u east, v down) of a place in the box's
    // stretch; the longitude as Unwrapped gives it.
    std::array<float, 2> Uv(int box, float longitude, float latitude) const;
    // The place under the centre of a pixel; false for a pixel beside the
    // narrower boxes' stretches.
    bool PlaceAt(int x, int y, float& longitude, float& latitude) const;

private:
    struct Stretch
    {
        GeoBox box;   // as given
        GeoBox shown; // with its margin
        int top;
        int width;
        int height;
    };

    std::vector<Stretch> m_Stretches;
    int m_Width = 0;
    int m_Height = 0;
};
