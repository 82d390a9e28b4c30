// Where the companions find the main program: the settings, else (no
// installation here) the program beside them in the build folder.
#include "CompanionFolders.h"
#include "SettingsKey.h"
#include "UpdaterTestEnvironment.h"

#include "TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(CompanionFolders, TheMainProgramIsExePathElseTheProgramBesideTheCompanion)
{
    UpdaterTestEnvironment environment;
    environment.Set("ExePath", "/opt/Lumerant/Lumerant");
    EXPECT_EQ(CompanionFolders::MainProgram(SettingsKey()), "/opt/Lumerant/Lumerant");

    environment.Set("ExePath", "");
    const std::string beside = TestPaths::BinDir() + "/Lumerant";
    const std::string expected = std::filesystem::is_regular_file(beside) ? beside : std::string();
    EXPECT_EQ(CompanionFolders::MainProgram(SettingsKey()), expected);
    // The log folder is what the installation provides only: none here.
    environment.Set("WorkingDir", "");
    EXPECT_EQ(CompanionFolders::LogFolder(SettingsKey(), std::filesystem::path()), std::filesystem::path());
}
