#pragma once

#include <OgrePrerequisites.h>

#include <vector>

namespace Marivelle3D
{
// The caustic pattern that the light shafts cast: the frames of the "Diffuse"
// unit of the first pass of "Ray 01", played at 32 frames a second on the
// "Projection" units of the materials that receive it.
class CausticAnimation
{
public:
    static constexpr float kFrameSeconds = 0.03125f;

    // The frames of "Ray 01"; empty without that material or its unit.
    static std::vector<Ogre::String> Frames();
    // The unit plays the frames over frames × 1/32 s; nothing without frames.
    static void Animate(Ogre::TextureUnitState* unit, const std::vector<Ogre::String>& frames);
};
}
