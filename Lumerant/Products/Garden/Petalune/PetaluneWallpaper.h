#pragma once

#include "Garden/Garden/GardenHost.h"
#include "Garden/Petalune/Petalune.h"

// The Petalune host: the garden's pack under the framework's skybox, with
// fish and the river's sound at the waterfall.
class PetaluneWallpaper : public Garden::GardenHost<PetaluneWallpaper, Petalune>
{
public:
    static constexpr const char* kValuesFile = "Petalune_values.txt";

    using GardenHost::GardenHost;

    static void Configure(Petalune& scene);
};
