#include "LogCapture.h"

#include <CLogListener.h>

#include <OgreLogManager.h>

#include <algorithm>

namespace
{
// The capture the host's route feeds; guarded, as host threads may log while it goes.
std::mutex s_RouteMutex;
LogCapture* s_RouteCapture = nullptr;
}

LogCapture::LogCapture(Source source) : m_Source(source)
{
    if (m_Source == Source::HostRoute)
    {
        std::lock_guard<std::mutex> lock(s_RouteMutex);
        s_RouteCapture = this;
        CLogListener::s_Callback = &LogCapture::RouteToCapture;
        return;
    }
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
    if (m_Source == Source::HostRoute)
    {
        std::lock_guard<std::mutex> lock(s_RouteMutex);
        CLogListener::s_Callback = nullptr;
        s_RouteCapture = nullptr;
        return;
    }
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
    Add(message);
}

void LogCapture::Add(const std::string& line)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Lines.push_back(line);
}

bool LogCapture::RouteToCapture(const std::string& line)
{
    std::lock_guard<std::mutex> lock(s_RouteMutex);
    if (s_RouteCapture)
        s_RouteCapture->Add(line);
    return true;
}
