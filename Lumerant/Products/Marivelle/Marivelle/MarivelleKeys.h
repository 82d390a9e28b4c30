#pragma once

#include <string>

// The open sea's settings that the host reads and the dialog writes, each
// key the product key ("Marivelle") followed by a suffix below.
namespace Marivelle3D::Keys
{
// int: the number of dolphins, 3 to 18 (stored values outside are brought
// into the range); read when the scene is made.
inline constexpr char kUnitCount[] = "_MarivelleNumber";
inline constexpr int kFewestUnits = 3;
inline constexpr int kMostUnits = 18;
// int: 0 High, 1 Medium, 2 Low, 3 Off.
inline constexpr char kFloorDetail[] = "_OceanFloorDetail";
// int: 0 the static camera, 1 the dynamic one (any other value changes nothing).
inline constexpr char kCameraInWallpaperMode[] = "_CameraInWallpaperMode";
inline constexpr char kCameraInScreensaverMode[] = "_CameraInScreensaverMode";

// The sound channels, and the modes as the host's volume controller names them.
inline constexpr char kMusic[] = "Music";
inline constexpr char kBubbles[] = "Bubbles";
inline constexpr char kUnits[] = "Marivelle";
inline constexpr char kWallpaper[] = "Wallpaper";
inline constexpr char kScreensaver[] = "Screensaver";

// The name of a channel's switch in a mode as the volume controller forms
// it after the product key and "_": bool.
inline std::string SoundSwitch(const char* mode, const char* channel)
{
    return std::string(mode) + "Sounds" + channel;
}
}
