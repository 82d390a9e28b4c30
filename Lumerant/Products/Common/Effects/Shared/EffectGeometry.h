#pragma once

#include <OgrePrerequisites.h>

// Detaches and destroys an effect's entity and removes its mesh from the
// mesh manager; each is left empty. Either may already be empty.
void DestroyEffectGeometry(Ogre::SceneManager* sceneManager, Ogre::Entity*& entity, Ogre::MeshPtr& mesh);
