#pragma once

#include <string>

// The stargazing scene's settings, each under the product key followed by its
// suffix ("Astrolind_Zoom", ...), with the defaults every reader passes: the
// host applies them to the running scene, the settings dialog writes them.
namespace Astrolind3D
{
template <typename T>
struct SettingKey
{
    const char* suffix;
    T defaultValue;
};

constexpr SettingKey<bool> kHighTexturesQuality = {"_HighTexturesQuality", true};
// -1..1: the faintest star shown.
constexpr SettingKey<float> kStarBrightness = {"_StarBrightness", 0.0f};
// 0..100, the scene's zoom (value - 50) x 0.02.
constexpr SettingKey<int> kZoom = {"_Zoom", 50};
// 0.15..1.2: the sky tour's speed.
constexpr SettingKey<float> kRotationSpeed = {"_RotationSpeed", 0.675f};
// 0..100: the captions' size.
constexpr SettingKey<int> kFontScale = {"_FontScale", 50};
// The master switch of every map symbol below it.
constexpr SettingKey<bool> kMapSymbols = {"_MapSymbols", true};
constexpr SettingKey<bool> kStarNames = {"_StarNames", true};
constexpr SettingKey<bool> kEquatorialGrid = {"_EquatorialGrid", true};
constexpr SettingKey<bool> kPlanetNames = {"_PlanetNames", true};
// 0..1: the planets' and the Moon's size.
constexpr SettingKey<float> kPlanetsSize = {"_PlanetsSize", 0.5f};
constexpr SettingKey<bool> kConNames = {"_ConNames", true};
constexpr SettingKey<bool> kConImages = {"_ConImages", true};
constexpr SettingKey<bool> kConBoundaries = {"_ConBoundaries", true};
constexpr SettingKey<bool> kConFigures = {"_ConFigures", true};
// 0: the figures of line set B, any other value those of set A.
constexpr SettingKey<int> kConFiguresType = {"_ConFiguresType", 0};
constexpr SettingKey<bool> kLensFlares = {"_LensFlares", true};
// 0..100: the flares' brightness factor 0.7..1.3.
constexpr SettingKey<int> kLensFlaresBrightness = {"_LensFlaresBrightness", 50};
// The music switches of the sound-volume controller, shown by the dialog.
constexpr SettingKey<bool> kWallpaperSoundsMusic = {"_WallpaperSoundsMusic", false};
constexpr SettingKey<bool> kScreensaverSoundsMusic = {"_ScreensaverSoundsMusic", true};

template <typename T>
std::string KeyOf(const std::string& productKey, const SettingKey<T>& key)
{
    return productKey + key.suffix;
}
}
