#include "MarvessaModePacks.h"

#include <fstream>

namespace MarvessaModePacks
{
namespace
{
// The named routes' colours (the others' and the wheels' speeds are the
// scene's values). The buildings' fog starts nearer than the globe's, so that the far side's
// landmarks fade before the horizon; the airplanes' as the globe's. The
// vessels sail just above the globe's surface, their wakes scrolling.
const char* const kMarvessaModePacksValues = R"(Fog.Default.Buildings.MinStart 20000
Fog.Default.Buildings.MinEnd 70000
Fog.Default.Buildings.MidStart 30000
Fog.Default.Buildings.MidEnd 95000
Fog.Default.Buildings.MaxStart 45000
Fog.Default.Buildings.MaxEnd 130000
Fog.Scattering.Buildings.MinStart 20000
Fog.Scattering.Buildings.MinEnd 70000
Fog.Scattering.Buildings.MidStart 30000
Fog.Scattering.Buildings.MidEnd 95000
Fog.Scattering.Buildings.MaxStart 45000
Fog.Scattering.Buildings.MaxEnd 130000
Fog.Default.Airplanes.MinStart 30000
Fog.Default.Airplanes.MinEnd 90000
Fog.Default.Airplanes.MidStart 45000
Fog.Default.Airplanes.MidEnd 120000
Fog.Default.Airplanes.MaxStart 70000
Fog.Default.Airplanes.MaxEnd 160000
Fog.Scattering.Airplanes.MinStart 30000
Fog.Scattering.Airplanes.MinEnd 90000
Fog.Scattering.Airplanes.MidStart 45000
Fog.Scattering.Airplanes.MidEnd 120000
Fog.Scattering.Airplanes.MaxStart 70000
Fog.Scattering.Airplanes.MaxEnd 160000
Buildings.LOD.1.Distance 52000
Routes.Build_Route_66.r 0.95
Routes.Build_Route_66.g 0.35
Routes.Build_Route_66.b 0.2
Routes.Build_Route_66.a 0.9
Routes.Build_Baikal_Amur_Mainline.r 0.2
Routes.Build_Baikal_Amur_Mainline.g 0.55
Routes.Build_Baikal_Amur_Mainline.b 0.95
Routes.Build_Baikal_Amur_Mainline.a 0.9
Routes.Build_Trans_Siberian_Railway.r 0.9
Routes.Build_Trans_Siberian_Railway.g 0.2
Routes.Build_Trans_Siberian_Railway.b 0.3
Routes.Build_Trans_Siberian_Railway.a 0.9
Ships.Radius 18630
Ships.WavesSpeed.ShipWaves01 0.4
Ships.WavesSpeed.ShipWaves02 0.4
Ships.WavesSpeed.ShipWavesIce01 0.3
)";
}

bool Write(const std::string& folder)
{
    // The globe's kit writer wrote the file's fog of the mode's own; these follow it.
    std::ofstream file(folder + "/Marvessa.txt", std::ios::binary | std::ios::app);
    file << kMarvessaModePacksValues;
    return static_cast<bool>(file);
}
}
