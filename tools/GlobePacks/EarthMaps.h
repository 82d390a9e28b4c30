#pragma once

#include "GeoRaster.h"

#include <EarthPackage.h>

#include <array>
#include <string>

// The public maps of the whole Earth the globe's textures are cut from, read
// at build time from the marble-qt-data package: the Blue Marble day colours,
// the city lights at night and the relief's heights.
class EarthMaps
{
public:
    // The package's maps; throws std::runtime_error naming the file and the
    // package when one is missing or cannot be read.
    explicit EarthMaps(const EarthData::EarthPackage& package);

    // The installed package's maps, read once; null after printing which
    // file is missing and which package to install.
    static const EarthMaps* Shared();

    // The day colour (0..1) at a place.
    std::array<float, 3> Day(float longitude, float latitude) const { return m_Day.Sample(longitude, latitude); }
    // The city lights' colour (0..1) at a place, black away from the cities.
    std::array<float, 3> Lights(float longitude, float latitude) const { return m_Lights.Sample(longitude, latitude); }
    // The ground's height in metres (0 at sea).
    float Height(float longitude, float latitude) const { return m_Heights.Sample(longitude, latitude)[0]; }

private:
    // How much of the place is land (0 open water, 1 land or ice), from the
    // day colours: the seas and lakes are the dark blue ones.
    float Land(float longitude, float latitude) const { return m_Land.Sample(longitude, latitude)[0]; }

    static void ReadColours(const std::string& path, GeoRaster& raster);
    void ReadHeights(const std::string& west, const std::string& east);
    static void KeepCities(GeoRaster& raster);
    void ClassifyLand();
    void FillSouthernBlock();
    void LightenWater();
    void FillVoids();

    GeoRaster m_Day;
    GeoRaster m_Lights;
    GeoRaster m_Heights;
    GeoRaster m_Land;
};
