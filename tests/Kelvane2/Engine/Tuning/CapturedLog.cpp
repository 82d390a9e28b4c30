#include "CapturedLog.h"

CapturedLog::CapturedLog()
{
    if (!Ogre::LogManager::getSingletonPtr())
    {
        m_OwnLogManager.reset(new Ogre::LogManager());
        m_OwnLogManager->createLog("TuningTests.log", true, false, true);
    }
    m_Log = Ogre::LogManager::getSingleton().getDefaultLog();
    m_Log->addListener(this);
}

CapturedLog::~CapturedLog()
{
    if (Ogre::LogManager::getSingletonPtr())
        m_Log->removeListener(this);
}

void CapturedLog::messageLogged(const Ogre::String& message, Ogre::LogMessageLevel, bool, const Ogre::String&, bool&)
{
    m_Lines.push_back(message);
}
