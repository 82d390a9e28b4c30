#pragma once

#include <OgrePrerequisites.h>

namespace Marivelle3D
{
// The ambient colour of the first pass of the first technique of every
// sub-entity's material; a material without a technique or pass is skipped.
// The sea scenes light their fish and units so.
void SetEntityAmbient(Ogre::Entity* entity, const Ogre::ColourValue& colour);
}
