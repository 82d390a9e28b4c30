#pragma once

#include <OgreLog.h>
#include <OgreLogManager.h>

#include <memory>
#include <string>
#include <vector>

// Keeps every line written to the engine's default log. Uses the log manager
// that exists (an engine test root's), else makes one with a log of its own.
class CapturedLog : public Ogre::LogListener
{
public:
    CapturedLog();
    ~CapturedLog() override;

    const std::vector<std::string>& Lines() const { return m_Lines; }
    void Clear() { m_Lines.clear(); }

    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel level, bool maskDebug,
                       const Ogre::String& logName, bool& skipThisMessage) override;

private:
    std::unique_ptr<Ogre::LogManager> m_OwnLogManager;
    Ogre::Log* m_Log = nullptr;
    std::vector<std::string> m_Lines;
};
