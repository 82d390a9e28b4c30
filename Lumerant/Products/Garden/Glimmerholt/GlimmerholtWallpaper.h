#pragma once

#include "Garden/Garden/GardenHost.h"
#include "Garden/Glimmerholt/Glimmerholt.h"

// The Glimmerholt host: the night garden's pack without a sky box (the
// starry sky stands in for it), with fish, the refraction fade of the
// waterfall, coloured snowflakes, and the starry sky's materials, the
// garden's own ("Resources/Base/Materials/Glimmerholt") beside the water's.
class GlimmerholtWallpaper : public Garden::GardenHost<GlimmerholtWallpaper, Glimmerholt>
{
public:
    static constexpr const char* kValuesFile = "Glimmerholt_values.txt";
    static const std::vector<std::string>& OwnFolders();

    GlimmerholtWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                         const std::map<std::string, std::string>& options);

    static void Configure(Glimmerholt& scene);
};
