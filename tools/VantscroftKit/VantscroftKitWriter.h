#pragma once

#include <string>

// The croft's content kit: the valley with its river, houses, mills,
// boats, fans and chimneys, the cameras and the shadow camera
// ("Vantscroft.SSS"), the people and birds ("Units.SSS") with the ground
// they walk ("UnitSurface.bin"), the shapes only the river mirrors
// ("WaterReflections.SSS"), the sky ("Skybox.SSS"), the textures and every
// sound as a tone.
namespace VantscroftKit
{
bool Write(const std::string& folder);
}
