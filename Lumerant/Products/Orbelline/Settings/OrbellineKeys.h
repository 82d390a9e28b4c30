#pragma once

#include <string>

// The globe's editions and their per-scene settings. Each setting is stored
// under the edition's key prefix, "_" and the option
// ("Orbelline_Marvessa_Zoom") and read with the default given here by every
// reader: the host applies the values to the running globe, the settings
// dialogs show and write them.
namespace Orbelline3D
{
// The globe's editions, chosen by the catalogue option "type".
enum OrbellineEdition
{
    kEditionLite = 0,
    kEditionOndrelle = 1,
    kEditionMarvessa = 2,
    kEditionCivitane = 3,
    kEditionFaunelle = 4,
    kEditionFlorique = 5,
};

// Only the Marvessa edition has ships and airplanes.
inline bool EditionHasTraffic(int edition)
{
    return edition == kEditionMarvessa;
}

// Only the Ondrelle and Marvessa editions show the weather.
inline bool EditionHasWeather(int edition)
{
    return edition == kEditionOndrelle || edition == kEditionMarvessa;
}

namespace OrbellineKeys
{
template <typename T>
struct Key
{
    const char* option;
    T defaultValue;
};

// Every edition.
constexpr Key<bool> kHighTexturesQuality = {"HighTexturesQuality", true};
constexpr Key<bool> kShowClouds = {"ShowClouds", true};
// 0.15..1.2, written by the dialogs' sliders as position x 0.001.
constexpr Key<float> kRotationSpeed = {"RotationSpeed", 0.675f};

// The editions with the full dialog.
constexpr Key<bool> kHighQualityGraphics = {"HighQualityGraphics", true};
// Off: no day and night.
constexpr Key<bool> kLighting = {"Lighting", true};
// 0..100 from the dialog's slider, the scale (value - 100) x 0.01: a zoom
// nobody set is the globe's own scale 0, wherever it is read first.
constexpr Key<float> kZoom = {"Zoom", 100.0f};
constexpr Key<bool> kDynamicZoom = {"DynamicZoom", true};
// 0..100, the captions' scale x 0.01.
constexpr Key<float> kFontScale = {"FontScale", 50.0f};
// The master switch of names, grid and currents.
constexpr Key<bool> kMapSymbols = {"MapSymbols", true};
constexpr Key<bool> kGeoNames = {"GeoNames", true};
constexpr Key<bool> kOrbellineGrid = {"OrbellineGrid", true};
constexpr Key<bool> kShowCurrents = {"ShowCurrents", true};
constexpr Key<bool> kLensFlares = {"LensFlares", true};
// 0..100: the flares' brightness factor 0.7..1.3.
constexpr Key<float> kLensFlaresBrightness = {"LensFlaresBrightness", 50.0f};
// 2 keeps the north on top; the dialog writes 0 or 2.
constexpr Key<int> kCameraMode = {"CameraMode", 0};
// 0 the physical map, any other value the edition's second map.
constexpr Key<int> kMap = {"Map", 0};
constexpr Key<bool> kWeatherEnabled = {"WeatherEnabled", true};
// Read with DefaultUseCelsius(): the unit of the user's country.
constexpr const char* kUseCelsius = "UseCelsius";

// The Marvessa edition.
constexpr Key<bool> kShowShips = {"ShowShips", true};
constexpr Key<bool> kShowAirplanes = {"ShowAirplanes", true};

// The music switches the full dialog shows; the sound-volume controller
// follows them under the edition's sound-key format.
constexpr Key<bool> kWallpaperSoundsMusic = {"WallpaperSoundsMusic", true};
constexpr Key<bool> kScreensaverSoundsMusic = {"ScreensaverSoundsMusic", true};

// The key prefix, "_" and the option.
inline std::string KeyOf(const std::string& prefix, const char* option)
{
    return prefix + "_" + option;
}
}
}
