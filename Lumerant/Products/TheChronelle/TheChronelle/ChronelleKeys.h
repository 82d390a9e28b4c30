#pragma once

// The Chronelle settings that the host reads and the dialogs write, each key
// the product key ("TheChronelle", "TheChronelleLite" for the reduced
// variant), "_" and a name below.
namespace TheChronelle3D::Keys
{
// int: 0 gold, 1 silver; the reduced variant is always silver.
inline constexpr char kColorScheme[] = "ColorScheme";
// bool, true until set: what the scene shows; the reduced variant has no pendant.
inline constexpr char kSprig[] = "Sprig";
inline constexpr char kLeaves[] = "Leaves";
inline constexpr char kPendant[] = "Pendant";
// bool: the pendant shows the user's photo (written by the photo dialog).
inline constexpr char kLoadCustomPhoto[] = "LoadCustomPhoto";

// The sound channels.
inline constexpr char kAmbient[] = "Ambient";
inline constexpr char kWater[] = "Water";
inline constexpr char kTicking[] = "Ticking";
inline constexpr char kDrops[] = "Drops";
// The modes as the host's volume controller names them: a channel's switch
// is the mode, "Sounds" and the channel ("WallpaperSoundsDrops"), off in
// wallpaper mode and on in screen-saver mode until set.
inline constexpr char kWallpaper[] = "Wallpaper";
inline constexpr char kScreensaver[] = "Screensaver";

// The user's photo, in the program's working folder.
inline constexpr char kPhotoFile[] = "TheChronellePhoto.png";
}
