#pragma once

#include <OgreLog.h>
#include <OgreLogManager.h>

#include <algorithm>
#include <string>
#include <vector>

// Collects the lines written to the engine's default log while it lives.
class LogCapture : public Ogre::LogListener
{
public:
    LogCapture() { Ogre::LogManager::getSingleton().getDefaultLog()->addListener(this); }
    ~LogCapture() override { Ogre::LogManager::getSingleton().getDefaultLog()->removeListener(this); }

    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel, bool, const Ogre::String&, bool&) override
    {
        m_Lines.push_back(message);
    }

    bool Contains(const std::string& line) const
    {
        return std::find(m_Lines.begin(), m_Lines.end(), line) != m_Lines.end();
    }

    const std::vector<std::string>& Lines() const { return m_Lines; }
    void Clear() { m_Lines.clear(); }

private:
    std::vector<std::string> m_Lines;
};
