#pragma once

#include <OgrePrerequisites.h>

// Pass 0 of technique 0 of a material, or null when the material is empty or
// lacks either: scene materials may be anything.
Ogre::Pass* FirstPassOrNull(const Ogre::MaterialPtr& material);
