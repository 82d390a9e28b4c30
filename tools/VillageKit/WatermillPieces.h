#pragma once

#include <SceneFileBuilder.h>
#include <SnowKitPieces.h>

#include <QuadMesh.h>

#include <string>

// What every watermill kit stands on: the meadow, the plateau with the high
// water behind the weir, the river below it (the low water), the two falls
// down the weir's face with their foam, the race onto the wheel, the wheel
// with its lightmapped sides, the mill in the river, the boat and the splash
// emitters, with their materials; and their pictures, lit by a colour (white
// by day, a dim blue at night).
namespace WatermillPieces
{
// World z is up; the cameras look north (+y) over the meadow to the river,
// which runs east-west below the weir.
constexpr float kLowWater = -40.0f;
constexpr float kHighWater = 280.0f;
constexpr float kLowNear = 600.0f;
constexpr float kLowFar = 2400.0f;
constexpr float kPlateauTop = 300.0f;
constexpr float kPondWest = -600.0f;
constexpr float kPondEast = 4600.0f;
constexpr float kPondNear = 2600.0f;
constexpr float kPondFar = 5600.0f;
constexpr float kBed = -260.0f;
const QuadMesh::Vec kWheel = {-1150, 2150, 160};
constexpr float kWheelRadius = 430.0f;
constexpr float kWheelHalfWidth = 110.0f;
constexpr int kLightmapFrames = 16;

void AddWatermill(SceneFileBuilder& builder);
// Into the folder's textures.
bool WriteMillTextures(const std::string& folder, const SnowKitPieces::Rgba& light);
// "Environment.dds" and "Environment_high01.dds".
bool WriteWaterPictures(const std::string& folder, const SnowKitPieces::Rgba& light);
}
