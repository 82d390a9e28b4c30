#pragma once

namespace Orbelline3D
{
// The camera controllers a globe or sky scene registers, one of each at most.
// 0 and 1 look at the globe, 2 and 3 at the sky; a switch within a pair keeps
// the view.
enum OrbellineCameraType
{
    kOrbitalCamera = 0,
    kAutoviewCamera = 1,
    kSkyCamera = 2,
    kAutoSkyCamera = 3,
    kCameraTypeCount = 4,
};
}
