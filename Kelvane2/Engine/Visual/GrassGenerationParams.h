#pragma once

#include <OgreImage.h>
#include <OgrePrerequisites.h>

#include <cstdint>
#include <string>

class CUnitSurface;

// What a GrassPatch grows: which sample mesh over which ground object, how
// densely, in how many cells, and where the grayscale height map allows it.
// Passed by value; the entities and the ready surface are not owned.
struct GrassGenerationParams
{
    // False, logged, at the first field that cannot make grass; loads the
    // height map when it is not loaded yet.
    bool Validate();
    // Loads the image resource named HeightMapName from the group that holds
    // it, decoded by its extension; false when there is none or it cannot be decoded.
    bool LoadHeightMap();

    // The grass mesh copied for every instance.
    Ogre::Entity* Sample = nullptr;
    // The ground object.
    Ogre::Entity* Surface = nullptr;
    // A height field to use instead of the controller's cache; may be null.
    CUnitSurface* ReadySurface = nullptr;
    // The height-field grid, in cells along y and x.
    int32_t HeightCells = 0;
    int32_t WidthCells = 0;
    // Instances wanted per height-field cell.
    float GrassPerCell = 0.0f;
    // How many patch cells along y and x.
    int32_t HeightSubAreas = 0;
    int32_t WidthSubAreas = 0;
    // Height-map threshold in 1/255 units, 0..255.
    int32_t MinHeight = 0;
    float TotalScale = 0.0f;
    // The largest random reduction of an instance's scale, as a fraction.
    float MaxScaleDelta = 0.0f;
    std::string HeightMapName;
    Ogre::Image HeightMap;
};
