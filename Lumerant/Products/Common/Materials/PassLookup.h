#pragma once

#include <OgrePrerequisites.h>

// Per-frame material look-ups of the scene effects, which must not throw on
// the render thread: pass 0 of technique 0, or null when the material is null
// or lacks either.
Ogre::Pass* FindFirstPass(const Ogre::Material* material);
