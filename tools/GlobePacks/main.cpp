// GlobePacks <folder>: writes the globe's content into the folder.
// GlobePacks --test-content <folder>: writes the globe's test content.
#include "CivitanePacks.h"
#include "FaunellePacks.h"
#include "FloriquePacks.h"
#include "GlobeKitWriter.h"
#include "GridPacks.h"
#include "MarvessaModePacks.h"
#include "MarvessaPacks.h"
#include "OceanPacks.h"
#include "PlanePacks.h"
#include "SkyGridPacks.h"
#include "SolarSystemPacks.h"
#include "StarrySkyPacks.h"
#include "TimeZonePacks.h"
#include "WeatherPacks.h"

#include <KitWriterMain.h>

#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--test-content") == 0)
        return KitWriterMain(argc - 1, argv + 1, "GlobePacks", GlobeKit::WriteTestContent);
    return KitWriterMain(argc, argv, "GlobePacks", [](const std::string& folder) {
        return GlobeKit::Write(folder) && SolarSystemPacks::Write(folder) && WeatherPacks::Write(folder) &&
               OceanPacks::Write(folder) && StarrySkyPacks::Write(folder, "values.txt") && GridPacks::Write(folder) &&
               TimeZonePacks::Write(folder) && PlanePacks::Write(folder) &&
               SkyGridPacks::Write(folder) && FloriquePacks::Write(folder) && FaunellePacks::Write(folder) &&
               MarvessaPacks::Write(folder) && MarvessaModePacks::Write(folder) && CivitanePacks::Write(folder);
    });
}
