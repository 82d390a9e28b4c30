#include "LogCapture.h"

#include <OgreLogManager.h>

#include <algorithm>

LogCapture::LogCapture()
{
    if (!Ogre::LogManager::getSingletonPtr())
    {
        m_OwnLogManager = std::make_unique<Ogre::LogManager>();
        m_OwnLogManager->createLog("LogCapture.log", true, false, true);
    }
    m_Log = Ogre::LogManager::getSingleton().getDefaultLog();
    m_Log->addListener(this);
}

LogCapture::~LogCapture()
{
    // The root that owned the log may have gone first, taking the log along.
    if (Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr())
        logs->getDefaultLog()->removeListener(this);
}

bool LogCapture::Contains(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return std::any_of(m_Lines.begin(), m_Lines.end(),
                       [&text](const std::string& line) { return line.find(text) != std::string::npos; });
}

std::vector<std::string> LogCapture::LinesStartingWith(const std::string& prefix) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::string> lines;
    for (const std::string& line : m_Lines)
    {
        if (line.compare(0, prefix.size(), prefix) == 0)
            lines.push_back(line);
    }
    return lines;
}

void LogCapture::Clear()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Lines.clear();
}

void LogCapture::messageLogged(const Ogre::String& message, Ogre::LogMessageLevel, bool, const Ogre::String&, bool&)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Lines.push_back(message);
}
