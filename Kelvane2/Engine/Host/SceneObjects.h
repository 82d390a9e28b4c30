#pragma once

namespace Ogre
{
class SceneManager;
}

// Creates the process-wide scene-object manager (unless it exists) for the
// scene manager, its objects' time the engine clock's total.
void CreateSceneObjects(Ogre::SceneManager* sceneManager);
