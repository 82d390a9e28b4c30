#pragma once

#include <OgreCommon.h>
#include <OgrePrerequisites.h>

// Gives the pass copies of the programs it had when fog first reached it,
// compiled with the FOG_MODE define of the mode (suffix "_f<mode>").
void SetPassFogMode(Ogre::Pass* pass, Ogre::FogMode fogMode);

// SetPassFogMode with the pass's own fog mode, or the first scene manager's,
// when the pass's vertex program takes "fogParams".
void ApplyFogToPass(Ogre::Pass* pass);

// ApplyFogToPass for the programmed passes of every material's first technique.
void ApplyFogToAllMaterials();

// Forgets the programs recorded for passes; the scene application does this when it ends.
void ClearFogBasePrograms();
