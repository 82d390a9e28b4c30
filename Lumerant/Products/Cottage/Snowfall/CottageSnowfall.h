#pragma once

#include <OgrePrerequisites.h>

class TuningControl;

namespace Cottage3D
{
class CSnowfallParticleSystem;

// The snow cottages' snowfall set-up: "SnowfallParticle" re-made as a copy
// of the scene material "CottageSnow"; then, when the flake texture
// "SnowParticle.tga" loads, the snowfall takes it, the scene manager, the
// emitter node "Dummy_Snow01" (required: the scene manager's lookup raises
// without it), the direction (0, 0, -1), the rate divisor 1 and its
// parameters under "Snowfall", and the flakes wrap around the camera with no
// acceleration. False when the texture did not load: the snowfall stays
// unlinked and draws nothing. Load thread.
bool SetUpCottageSnowfall(CSnowfallParticleSystem& snowfall, Ogre::SceneManager* sceneManager,
                          TuningControl* tuning, Ogre::Camera* camera);
}
