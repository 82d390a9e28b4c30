#pragma once

#include "Garden/Garden/GardenHost.h"
#include "Garden/Glaciara/Glaciara.h"

// The Glaciara host: the snowy garden's pack under the framework's skybox,
// with fish and the river's sound at the waterfall.
class GlaciaraWallpaper : public Garden::GardenHost<GlaciaraWallpaper, Glaciara>
{
public:
    static constexpr const char* kValuesFile = "Glaciara_values.txt";

    using GardenHost::GardenHost;

    static void Configure(Glaciara& scene);
};
