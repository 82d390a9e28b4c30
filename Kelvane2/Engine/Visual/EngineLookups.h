#pragma once

#include <OgrePrerequisites.h>

#include <string>

// Look-ups that the image passes and effects share.

// Whether the engine root still holds this scene manager.
bool SceneManagerExists(const Ogre::SceneManager* sceneManager);

// The scene manager's first camera in name order; null when it has none.
Ogre::Camera* FirstCamera(const Ogre::SceneManager* sceneManager);

// Pass 0 of technique 0; std::out_of_range when the material lacks either.
Ogre::Pass* FirstPass(const Ogre::Material& material);

// The same for scene content, which may be anything: null when the material
// is null or lacks either. Never throws, so it serves on the render thread.
Ogre::Pass* FindFirstPass(const Ogre::Material* material);
Ogre::Pass* FindFirstPass(const Ogre::MaterialPtr& material);

// The material of that name from any group, loaded; an engine exception
// "Material <name> not found." from source when there is none.
Ogre::MaterialPtr LoadedMaterial(const std::string& name, const char* source);
