// The steps of the scene's set-up, frame and set exchanges that belong to its
// surroundings beyond the sharks and the open water: the shafts of light with
// their caustics, the schools of small fish, the remoras and pilot fish, the
// lights and ambient colours, the seaweed and falling leaves and the mip-map
// biases. Each is called where the scene's order puts it; the scene shows
// none of them yet.
#include "Finnavar/Finnavar/Finnavar.h"

namespace Finnavar3D
{
void CFinnavar::InitSunRays() {}
void CFinnavar::InitBoids() {}
void CFinnavar::InitRemoras() {}
void CFinnavar::InitPilotFish() {}
void CFinnavar::InitAmbientColours() {}
void CFinnavar::LinkLightSettings() {}
void CFinnavar::InitMipMapBiases() {}
void CFinnavar::InitGrass() {}
void CFinnavar::InitLeaves() {}
void CFinnavar::InitBottomCaustics() {}
void CFinnavar::ApplySceneParameters() {}
void CFinnavar::ApplyBumpParameters() {}
void CFinnavar::LoadSchoolParameters() {}
void CFinnavar::InitSchoolObstacles() {}
void CFinnavar::ClearSchoolObstacles() {}
}
