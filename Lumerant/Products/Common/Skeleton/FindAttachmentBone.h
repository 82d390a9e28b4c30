#pragma once

#include <OgrePrerequisites.h>

// The skeleton bone that a scene node of a skinned figure stands for: the
// bone named by the node's user value "BoneName" in the skeleton of the
// entity named by its "EntityName" (the scene loader writes both, as text,
// on the nodes it makes bones of). Null when either value is missing, when
// the scene manager has no such entity, when the entity has no skeleton or
// the skeleton no such bone. A value that is not text logs one line and
// gives null. Scene thread.
Ogre::Bone* FindAttachmentBone(Ogre::SceneManager* sceneManager, Ogre::Node* node);
