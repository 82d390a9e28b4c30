// Where dumps go, and which file names are the crash handler's dumps.

#include "CrashDumpFolder.h"
#include "CrashTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(CrashDumpFolder, CrashesBelowTheWorkingFolderElseTheTemporaryFolder)
{
    CrashTest::Environment environment;
    const std::string bare = TestPaths::MakeTempDir("bare");
    EXPECT_EQ(environment.CrashFolder(), CrashDumpFolder(environment.workFolder));
    EXPECT_EQ(environment.tempFolder, CrashDumpFolder(bare));
    EXPECT_EQ(environment.tempFolder, CrashDumpFolder(bare + "/missing"));

    // No working folder does not mean the current one, whatever it holds.
    const std::filesystem::path current = std::filesystem::current_path();
    std::filesystem::current_path(environment.workFolder);
    const std::string withoutWorkingFolder = CrashDumpFolder(std::string());
    std::filesystem::current_path(current);
    EXPECT_EQ(environment.tempFolder, withoutWorkingFolder);
}

TEST(CrashDumpFolder, NewNamesAreDumpNamesAndDiffer)
{
    const std::string first = NewCrashDumpName();
    EXPECT_TRUE(IsCrashDumpName(first)) << first;
    EXPECT_NE(first, NewCrashDumpName());
}

TEST(CrashDumpFolder, OnlyUuidNamesAreDumps)
{
    const std::pair<const char*, bool> cases[] = {
        {"0f1e2d3c-4b5a-4978-8a6b-5c4d3e2f1a0b.dmp", true},
        {"0F1E2D3C-4B5A-4978-8A6B-5C4D3E2F1A0B.dmp", false},
        {"0f1e2d3c-4b5a-4978-8a6b-5c4d3e2f1a0b.txt", false},
        {"0f1e2d3c4b5a-4978-8a6b-5c4d3e2f1a0b-.dmp", false},
        {"0f1e2d3c-4b5a-4978-8a6b-5c4d3e2f1a0.dmp", false},
        {"../e2d3c-4b5a-4978-8a6b-5c4d3e2f1a0b.dmp", false},
        {"notes.dmp", false},
        {"", false},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(expected, IsCrashDumpName(name)) << name;
}
