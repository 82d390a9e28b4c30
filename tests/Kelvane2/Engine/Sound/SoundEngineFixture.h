#pragma once

#include "EngineTestRoot.h"
#include "platform/bass/WaveCapture.h"

#include <OgreLog.h>
#include <OgreLogManager.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Collects the sound module's lines of the engine log.
class SoundLogCapture : public Ogre::LogListener
{
public:
    SoundLogCapture() { Ogre::LogManager::getSingleton().getDefaultLog()->addListener(this); }
    ~SoundLogCapture() override
    {
        if (Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr())
            logs->getDefaultLog()->removeListener(this);
    }

    void messageLogged(const Ogre::String& message, Ogre::LogMessageLevel, bool, const Ogre::String&, bool&) override
    {
        if (message.rfind("*** ", 0) == 0 || message.rfind("*****", 0) == 0)
            m_lines.push_back(message);
    }

    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

inline std::vector<std::string> BannerLines()
{
    return {"*****************************************", "*** ---   Initialising OgreBASS   --- ***",
            "*** ---       OgreBASS v1.00      --- ***", "*****************************************"};
}

// An engine root whose resource group "General" holds sounds written by the
// test, with the audio output recorded.
class SoundEngineTest : public ::testing::Test
{
protected:
    SoundEngineTest() { std::filesystem::create_directories(SoundFolder()); }

    std::string SoundFolder() const { return m_capture.Folder() + "/sounds"; }

    void WriteSound(const std::string& name, const SoundFiles::Tone& tone = SoundFiles::Tone())
    {
        SoundFiles::Write(SoundFolder() + "/" + name, tone);
    }

    void WriteText(const std::string& name, const std::string& text)
    {
        FILE* file = std::fopen((SoundFolder() + "/" + name).c_str(), "w");
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }

    // Once every sound is written.
    void AddSoundsToResources() { m_root.AddFolder(SoundFolder()); }

    WaveCapture m_capture;
    EngineTestRoot m_root;
    SoundLogCapture m_log;
};
