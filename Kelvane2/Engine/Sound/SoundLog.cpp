#include "SoundLog.h"

#include <OgreLogManager.h>

void LogSoundMessage(const std::string& message)
{
    if (Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr())
        logs->logMessage(message, Ogre::LML_NORMAL);
}
