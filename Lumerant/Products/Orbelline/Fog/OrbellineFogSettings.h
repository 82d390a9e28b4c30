#pragma once

namespace Orbelline3D
{
// The distance fog a fog group hands its owner for the current zoom: its
// colour and where it starts and ends, in scene units from the camera.
struct OrbellineFogSettings
{
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 1.0f;
    float start = 0.0f;
    float end = 0.0f;
};
}
