#pragma once

#include <string>

// The fireside's own settings, each under the product key, "_" and its name
// ("Braziel_Style", "Emberlow_WallpaperSoundsFire", ...): the host writes
// the defaults and follows them, the settings dialog shows and writes them.
namespace Braziel3D
{
struct SettingKey
{
    const char* name;
    int defaultValue;
    // A check box's bool; otherwise an int.
    bool flag;
};

// The surround: 0 "Rustic", 1 "Traditional", 2 "Victorian"; the scene shows style value + 1.
constexpr SettingKey kStyleKey = {"Style", 0, false};
constexpr int kStyleCount = 3;
// The two sound channels in each mode: off in wallpaper mode, on in screen-saver mode.
constexpr SettingKey kWallpaperFireKey = {"WallpaperSoundsFire", false, true};
constexpr SettingKey kWallpaperCracklesKey = {"WallpaperSoundsCrackles", false, true};
constexpr SettingKey kScreensaverFireKey = {"ScreensaverSoundsFire", true, true};
constexpr SettingKey kScreensaverCracklesKey = {"ScreensaverSoundsCrackles", true, true};
constexpr SettingKey kSettingKeys[] = {kStyleKey, kWallpaperFireKey, kWallpaperCracklesKey, kScreensaverFireKey,
                                       kScreensaverCracklesKey};

inline std::string KeyOf(const std::string& productKey, const SettingKey& key)
{
    return productKey + "_" + key.name;
}
}
