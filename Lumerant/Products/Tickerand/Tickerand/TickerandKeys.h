#pragma once

#include <string>

// The Tickerand settings that the host reads and the dialog writes, each
// key the product key ("Tickerand", "TickerandLite" for the reduced
// variant), "_" and a name below.
namespace Tickerand3D::Keys
{
// int: 0 gold, 1 silver; the reduced variant is always silver and neither
// reads nor follows it.
inline constexpr char kColorScheme[] = "ColorScheme";

// The sound channels; the reduced variant has no chimes.
inline constexpr char kTicking[] = "Ticking";
inline constexpr char kChimes[] = "Chimes";
// The modes as the host's volume controller names them.
inline constexpr char kWallpaper[] = "Wallpaper";
inline constexpr char kScreensaver[] = "Screensaver";

// The name of a channel's switch in a mode, as the host's volume controller
// forms it: bool, off in wallpaper mode and on in screen-saver mode until set.
inline std::string SoundSwitch(const char* mode, const char* channel)
{
    return std::string(mode) + "Sounds" + channel;
}
}
