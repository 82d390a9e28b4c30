#include "Garden/Glaciara/GlaciaraWallpaper.h"

void GlaciaraWallpaper::Configure(Glaciara& scene)
{
    scene.m_sceneFile = "Glaciara.SSS";
    scene.SetSkyboxFile("Skybox2048.SSS");
    scene.m_waterfallSoundFile = "river.ogg";
}
