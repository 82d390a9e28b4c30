#include "Town/Jubrieth/Jubrieth.h"

Jubrieth::Jubrieth()
{
    m_sceneFiles = {"Jubrieth.SSS", "Cameras.SSS", "Vehicles.SSS", "Imposters.SSS", "Vehicles_add.SSS"};
    m_SkyboxFile = "Skybox.SSS";
}

Jubrieth::~Jubrieth() = default;

void Jubrieth::InitCameras()
{
    LMBaseApplication::InitCameras();
}
