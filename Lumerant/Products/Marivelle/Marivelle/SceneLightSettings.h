#pragma once

#include <OgrePrerequisites.h>

class CTuningControlListener;

namespace Marivelle3D
{
// The lights of an underwater scene file under the scene's tuning values:
// "Light.<name>.Color.r/g/b" give a light's diffuse and specular colour,
// "Scene.Marivelle_SSS.<name>.Range", ".AttenuationConst", ".AttenuationLinear"
// and ".AttenuationQuadratic" its attenuation. A value the values file lacks
// is created from the light as the scene file made it, so a light without
// keys keeps its look. Set-up thread or frame, one at a time.
class SceneLightSettings
{
public:
    // Every light of the scene manager takes its values now.
    static void Apply(Ogre::SceneManager* sceneManager, CTuningControlListener& values);
    // Apply, then every light follows later changes of its values.
    static void Link(Ogre::SceneManager* sceneManager, CTuningControlListener& values);

private:
    static void ApplyTo(Ogre::Light* light, CTuningControlListener& values);
};
}
