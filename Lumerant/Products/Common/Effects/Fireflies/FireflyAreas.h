#pragma once

#include <OgrePrerequisites.h>

class CFireflies;
class TuningControl;

// One firefly group over a scene's "Dummy_Firefly<n>" nodes: tuned under
// "Fireflies", drawn with "Firefly.tga" when a resource group holds it (else
// with its material's own picture), one box per node centred on the node's
// position relative to its parent and sized by "Fireflies.GroupSizes." +
// node name + ".x", ".y", ".z" (1000 each), in the order the nodes are found.
// additive: the group adds its light instead of blending. Load thread; the
// scene updates the group every frame.
void SetUpFireflyAreas(CFireflies& fireflies, Ogre::SceneManager* sceneManager, TuningControl* tuning, bool additive);
