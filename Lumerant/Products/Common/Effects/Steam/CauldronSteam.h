#pragma once

#include <OgrePrerequisites.h>

class TuningControl;

namespace Wraithmoor3D
{
class CSteamParticleSystem;

// Steam over a scene's cauldron: the picture "SteamParticle.tga", the
// emitter on the node "Dummy_cauldron01" blowing up (+z), the parameters
// under "Steam", then 50 steps of a second so that the column stands fully
// formed on the first frame. appearTimeFactor is the scene's own. Without the
// picture nothing is set up; without the node neither (logged). Load thread.
// The texture is kept by the caller for as long as the steam lives; true when
// the steam was set up.
bool SetUpCauldronSteam(CSteamParticleSystem& steam, Ogre::TexturePtr& texture, Ogre::SceneManager* sceneManager,
                        TuningControl* tuning, float appearTimeFactor);
}
