#include "Garden/Petalune/PetaluneWallpaper.h"

void PetaluneWallpaper::Configure(Petalune& scene)
{
    scene.m_sceneFile = "Petalune.SSS";
    scene.SetSkyboxFile("Skybox2048.SSS");
    scene.m_waterfallSoundFile = "river.ogg";
}
