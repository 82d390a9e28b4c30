#pragma once

#include <OgreLog.h>

#include <atomic>
#include <string>

// Routes the 3D engine's log lines into the program's own log through a
// callback that the program's entry code sets once.
class CLogListener : public Ogre::LogListener
{
public:
    using Callback = bool (*)(const std::string& message);

    // Answers whether the program handled the line (the engine then writes it nowhere else).
    static std::atomic<Callback> s_Callback;

    CLogListener() = default;
    ~CLogListener() override;

    // Listens to the default log of the current log manager (until Detach).
    void Attach();
    // Stops listening; safe to call when the log or its manager is already gone.
    void Detach();

    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel level, bool maskDebug,
                       const Ogre::String& logName, bool& skipThisMessage) override;

private:
    std::string m_LogName;
};
