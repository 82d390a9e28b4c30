#include "LogCapture.h"

#include <OgreLogManager.h>

LogCapture::LogCapture()
{
    Ogre::LogManager::getSingleton().getDefaultLog()->addListener(this);
}

LogCapture::~LogCapture()
{
    if (Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr())
        logs->getDefaultLog()->removeListener(this);
}

bool LogCapture::Contains(const std::string& text) const
{
    for (const std::string& line : m_Lines)
    {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

void LogCapture::messageLogged(const Ogre::String& message, Ogre::LogMessageLevel, bool, const Ogre::String&, bool&)
{
    m_Lines.push_back(message);
}
