#include "CLogListener.h"

#include <OgreLogManager.h>

CLogListener::~CLogListener()
{
    Detach();
}

void CLogListener::Attach()
{
    Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr();
    if (!logs || !logs->getDefaultLog())
        return;
    Detach();
    m_LogName = logs->getDefaultLog()->getName();
    logs->getDefaultLog()->addListener(this);
}

void CLogListener::Detach()
{
    if (m_LogName.empty())
        return;
    // The log is looked up by name: the application may have deleted the log
    // manager (and with it the log) before the host lets go of the listener.
    if (Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr())
    {
        try
        {
            logs->getLog(m_LogName)->removeListener(this);
        }
        catch (const Ogre::Exception&)
        {
        }
    }
    m_LogName.clear();
}

void CLogListener::messageLogged(const Ogre::String& message, Ogre::LogMessageLevel, bool, const Ogre::String&,
                                 bool& skipThisMessage)
{
    if (Callback callback = s_Callback.load())
        skipThisMessage = callback(message);
}
