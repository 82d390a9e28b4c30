#include "EngineLog.h"

#include <OgreLogManager.h>

void LogEngineMessage(const std::string& message)
{
    if (Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr())
        logs->logMessage(message, Ogre::LML_NORMAL);
}
