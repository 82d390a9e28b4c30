#pragma once

// The Pellucine settings that the host reads and the dialog writes, each
// key the product key "Pellucine" followed by a suffix below.
namespace Pellucine3D::Keys
{
// bool, true until set: the face of each number takes part (in the order
// of the face numbers: LED, LCD, TFT, flip, tube, scope).
inline constexpr const char* kFaces[] = {"_LEDClock", "_LCDClock", "_OLEDClock",
                                         "_FlipClock", "_NixieClock", "_ScopeClock"};
// bool: the hour, minute and second positions change faces one at a time.
inline constexpr char kShuffleSeparately[] = "_ShuffleSeparateClockUnits";
// int: the index of the idle time between changes (ShufflingPeriodSeconds).
inline constexpr char kShufflingPeriod[] = "_ShufflingPeriodNumber";
// bool: hours 0..23 without am and pm.
inline constexpr char k24HourTime[] = "_24HourTime";

// bool: the sound switches of the two modes (setting names, without the
// product key's "_"), the music and the mechanical and flap sounds.
inline constexpr char kWallpaperMusic[] = "WallpaperSoundsMusic";
inline constexpr char kWallpaperSounds[] = "WallpaperSoundsSounds";
inline constexpr char kScreensaverMusic[] = "ScreensaverSoundsMusic";
inline constexpr char kScreensaverSounds[] = "ScreensaverSoundsSounds";
// The sound channels, as the host's volume controller names them.
inline constexpr char kMusicChannel[] = "Music";
inline constexpr char kSoundsChannel[] = "Sounds";

// The idle seconds of a period number; 15 for a number out of the list.
inline float ShufflingPeriodSeconds(int number)
{
    const float seconds[] = {15.0f, 30.0f, 45.0f, 60.0f, 120.0f, 300.0f, 600.0f, 900.0f, 1800.0f, 3600.0f};
    return number >= 0 && number < 10 ? seconds[number] : 15.0f;
}
}
