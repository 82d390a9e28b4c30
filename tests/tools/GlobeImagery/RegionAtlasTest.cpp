// The layout of a continent group's texture: the boxes it shows, stacked,
// each with a margin, and the globe's tiles mapped onto it.
#include "RegionAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// The distance in degrees of longitude between two longitudes, across the date line.
float LongitudeGap(float a, float b)
{
    return std::fabs(std::fmod(a - b + 540.0f, 360.0f) - 180.0f);
}
}

// Every corner of a tile whose middle lies in a box finds its own place on
// the texture: the pixel under its texture coordinates shows that place
// (within a pixel), for the globe's fine and coarse tiles, for a box across
// the date line and for one inside another.
TEST(RegionAtlasTest, EveryTileWhoseMiddleLiesInABoxFindsItsCornersOnTheTexture)
{
    const RegionAtlas atlas({{38, 60, 12, 40}, {-12, 192, -12, 80}, {-180, 180, 75, 90}}, 3.75f);
    for (const int rings : {48, 24})
    {
        const float side = 180.0f / static_cast<float>(rings);
        const float pixel = std::max(360.0f / static_cast<float>(atlas.Width()), 1.0f);
        int tiles = 0;
        for (int ring = 0; ring < rings; ++ring)
            for (int segment = 0; segment < rings * 2; ++segment)
            {
                const float middleLatitude = 90.0f - (static_cast<float>(ring) + 0.5f) * side;
                const float middleLongitude = (static_cast<float>(segment) + 0.5f) * side - 180.0f;
                const int box = atlas.BoxAt(middleLongitude, middleLatitude);
                if (box < 0)
                    continue;
                ++tiles;
                const float turn = atlas.Unwrapped(box, middleLongitude) - middleLongitude;
                for (const float down : {-0.5f, 0.5f})
                    for (const float right : {-0.5f, 0.5f})
                    {
                        const float latitude = middleLatitude + down * side;
                        const float longitude = middleLongitude + right * side;
                        const std::array<float, 2> uv = atlas.Uv(box, longitude + turn, latitude);
                        SCOPED_TRACE(std::to_string(rings) + " rings, corner " + std::to_string(longitude) + " " +
                                     std::to_string(latitude));
                        ASSERT_GE(uv[0], 0.0f);
                        ASSERT_LE(uv[0], 1.0f);
                        ASSERT_GE(uv[1], 0.0f);
                        ASSERT_LE(uv[1], 1.0f);
                        // The pixel just inside the tile from the corner.
                        const int x = std::clamp(static_cast<int>(uv[0] * atlas.Width() - right), 0, atlas.Width() - 1);
                        const int y =
                            std::clamp(static_cast<int>(uv[1] * atlas.Height() + down), 0, atlas.Height() - 1);
                        float shownLongitude = 0.0f;
                        float shownLatitude = 0.0f;
                        ASSERT_TRUE(atlas.PlaceAt(x, y, shownLongitude, shownLatitude));
                        EXPECT_LT(LongitudeGap(shownLongitude, longitude), 2.0f * pixel);
                        EXPECT_NEAR(shownLatitude, latitude, 2.0f * pixel);
                    }
            }
        EXPECT_GT(tiles, rings * rings / 4);
    }
}

// A box across the date line holds the places just past it, given in
// either half of the map, and no others.
TEST(RegionAtlasTest, ABoxAcrossTheDateLineHoldsThePlacesPastIt)
{
    const GeoBox eurasia{-12, 192, -12, 80};
    EXPECT_TRUE(RegionAtlas::Holds(eurasia, -170.0f, 66.0f)) << "Chukotka";
    EXPECT_TRUE(RegionAtlas::Holds(eurasia, 190.0f, 66.0f)) << "Chukotka, a turn further east";
    EXPECT_FALSE(RegionAtlas::Holds(eurasia, -100.0f, 40.0f)) << "Kansas";
    EXPECT_FALSE(RegionAtlas::Holds(eurasia, 100.0f, 85.0f)) << "north of the box";
}

// The texture follows the maps' detail of 7.5 pixels a degree, its larger
// side kept within the 512 to 2048 pixels of the globe's texture qualities.
TEST(RegionAtlasTest, TheLargerSideKeepsWithinTheGlobesTextureSizes)
{
    const struct
    {
        const char* what;
        GeoBox box;
        int width;
        int height;
    } cases[] = {
        {"Africa at the maps' detail", {-26, 60, -36, 38}, 702, 612},
        {"a small peninsula, enlarged", {30, 38, 40, 50}, 454, 512},
        {"the whole Earth, reduced", {-180, 180, -90, 90}, 2048, 1024},
    };
    for (const auto& size : cases)
    {
        const RegionAtlas atlas({size.box}, size.box.east - size.box.west < 360.0f ? 3.75f : 0.0f);
        EXPECT_NEAR(size.width, atlas.Width(), 1) << size.what;
        EXPECT_NEAR(size.height, atlas.Height(), 1) << size.what;
    }
}
