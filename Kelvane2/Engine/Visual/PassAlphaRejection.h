#pragma once

#include <OgreCommon.h>
#include <OgrePrerequisites.h>

// Sets the pass's alpha rejection, and the cut-out reference (0..1, 0 for a
// function that always passes) of its fragment program when it declares
// "alphaRef": GL3Plus leaves alpha rejection to the programs.
void SetPassAlphaRejection(Ogre::Pass& pass, Ogre::CompareFunction function, unsigned char value);
