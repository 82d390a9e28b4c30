#include "Garden/Shirenza/ShirenzaWallpaper.h"

void ShirenzaWallpaper::Configure(Shirenza& scene)
{
    scene.m_sceneFile = "Shirenza.SSS";
    scene.SetSkyboxFile("Skybox2048.SSS");
    scene.m_boidsEnabled = false;
}
