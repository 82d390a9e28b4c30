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

    // Whether a line holds the text.
    bool Contains(const std::string& text) const;
    const std::vector<std::string>& Lines() const { return m_Lines; }

    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel level, bool maskDebug,
                       const Ogre::String& logName, bool& skipThisMessage) override;

private:
    std::vector<std::string> m_Lines;
};
