#pragma once

#include "Garden/Garden/GardenHost.h"
#include "Garden/Shirenza/Shirenza.h"

// The Shirenza host: the garden's pack under the framework's skybox, no fish.
class ShirenzaWallpaper : public Garden::GardenHost<ShirenzaWallpaper, Shirenza>
{
public:
    static constexpr const char* kValuesFile = "Shirenza_values.txt";

    using GardenHost::GardenHost;

    static void Configure(Shirenza& scene);
};
