#pragma once

#include <OgreLog.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Ogre
{
class LogManager;
}

// Collects the lines written to the engine's default log while it lives. Uses
// the log manager that exists (an engine test root's), else makes one with a
// log of its own. Lines may arrive on any thread; read them once the threads
// that log have stopped.
class LogCapture : public Ogre::LogListener
{
public:
    LogCapture();
    ~LogCapture() override;

    // Whether a line holds the text.
    bool Contains(const std::string& text) const;
    const std::vector<std::string>& Lines() const { return m_Lines; }
    // The lines that start with prefix, in order.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const;
    void Clear();

    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel level, bool maskDebug,
                       const Ogre::String& logName, bool& skipThisMessage) override;

private:
    std::unique_ptr<Ogre::LogManager> m_OwnLogManager;
    Ogre::Log* m_Log = nullptr;
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
};
