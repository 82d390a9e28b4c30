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

// Collects engine log lines while it lives, from one of two sources:
//   EngineLog  the default log of the log manager that exists (an engine test
//              root's), else of one it makes with a log of its own;
//   HostRoute  the lines a running scene host routes to the program (the
//              host's CLogListener callback), whichever log manager the host
//              makes; one such capture at a time.
// Lines may arrive on any thread; read Lines() once the threads that log have
// stopped (Contains and LinesStartingWith may be called at any time).
class LogCapture : public Ogre::LogListener
{
public:
    enum class Source
    {
        EngineLog,
        HostRoute
    };

    explicit LogCapture(Source source = Source::EngineLog);
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether a line holds the text.
    bool Contains(const std::string& text) const;
    const std::vector<std::string>& Lines() const { return m_Lines; }
    // The lines that start with prefix, in order.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const;
    void Clear();

    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel level, bool maskDebug,
                       const Ogre::String& logName, bool& skipThisMessage) override;

private:
    void Add(const std::string& line);
    static bool RouteToCapture(const std::string& line);

    const Source m_Source;
    std::unique_ptr<Ogre::LogManager> m_OwnLogManager;
    Ogre::Log* m_Log = nullptr;
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
};
