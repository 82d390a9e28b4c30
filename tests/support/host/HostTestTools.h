#pragma once

#include <OgreColourValue.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>

// Makes a fresh working folder whose "Resources" are the project's resources
// as the build stages them in the program folder (fonts, effects, families'
// resources and kits included) and enters it, as the program's working
// folder is laid out.
void EnterTestWorkingFolder();
// Gives a working folder those "Resources" (links to the staged folders).
void LinkTestResources(const std::filesystem::path& folder);

// Waits until the condition holds or the time (as the build's speed scales
// it) is up; answers the condition.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

// Whether the pixel is within tolerance (per channel, 0..255) of the colour.
bool PixelNear(uint32_t pixel, const Ogre::ColourValue& colour, int tolerance = 4);
