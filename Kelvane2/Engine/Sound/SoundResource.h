#pragma once

#include <OgreDataStream.h>

#include <string>

// Opens a sound file of the engine's resource groups. Throws the engine
// exception "item not found" (source "CBASSSoundManager::CreateSound()") when
// there are no resource groups or the resource cannot be found or opened.
Ogre::DataStreamPtr OpenSoundResource(const std::string& resourceName);
