#pragma once

// The Finnavar scene's own settings keys; each follows the edition's
// settings prefix ("Finnavar_<edition>").
namespace FinnavarKeys
{
// 0 static, 1 dynamic.
constexpr const char* kCameraInWallpaperMode = "_CameraInWallpaperMode";
constexpr const char* kCameraInScreensaverMode = "_CameraInScreensaverMode";
// 1 the edition's first species, 2 its second, anything else: they take turns.
constexpr const char* kSharkSelection = "_SharkSelection";
constexpr const char* kSeaweeds = "_Seaweeds";
constexpr const char* kFishSchools = "_FishSchools";
constexpr const char* kPilotFish = "_PilotFish";
constexpr const char* kRemoras = "_Remoras";
// The species of the last start: 0 the first, 1 the second.
constexpr const char* kSharkSelectionStore = "_SharkSelectionStore";
}
