#pragma once

#include <OgrePrerequisites.h>

namespace Nightharrow3D
{
// The pumpkins' materials, which the pumpkin actions light up: every
// sub-entity of a "Pumpkin_face_<nn>" whose material has a pass named "Bump"
// takes a copy of "Pumpkin", every sub-entity of a "Pumpkin(s)_inside_<nn>"
// one of "DiffuseAmbient", each under its own material's name. Load thread.
void DressPumpkins(Ogre::SceneManager* sceneManager);
}
