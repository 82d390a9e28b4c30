#pragma once

#include "EngineTestRoot.h"
#include "LogCapture.h"
#include "sound/WaveCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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

    // The sound module's lines of the engine log.
    std::vector<std::string> SoundLines() const { return m_log.LinesStartingWith("***"); }

    WaveCapture m_capture;
    EngineTestRoot m_root;
    LogCapture m_log;
};
