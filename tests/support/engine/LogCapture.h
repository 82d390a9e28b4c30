#pragma once

#include <OgreLog.h>

#include <string>
#include <vector>

// Collects the lines written to the engine's default log while it exists.
class LogCapture : public Ogre::LogListener
{
public:
    LogCapture();
    ~LogCapture() override;

    bool Contains(const std::string& text) const;

    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel level, bool maskDebug,
                       const Ogre::String& logName, bool& skipThisMessage) override;

private:
    std::vector<std::string> m_Lines;
};
