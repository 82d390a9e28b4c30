#include "TuningLog.h"

#include <OgreLogManager.h>

void TuningLog(const std::string& message)
{
    if (Ogre::LogManager* logManager = Ogre::LogManager::getSingletonPtr())
        logManager->logMessage(message, Ogre::LML_NORMAL);
}
