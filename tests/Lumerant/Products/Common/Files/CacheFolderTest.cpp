// The program's cache folder and the atomic write of its files.
#include <Common/Files/CacheFolder.h>

#include <FileChecksAsNobody.h>
#include <ScopedEnvironment.h>
#include <TestPaths.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}
}

TEST(CacheFolderTest, TheFolderFollowsTheXdgCacheHomeElseTheHomeAndIsMade)
{
    const fs::path temp = TestPaths::MakeTempDir("cache-folder");
    {
        ScopedEnvironment environment;
        environment.Set("XDG_CACHE_HOME", (temp / "xdg").string());
        EXPECT_EQ(temp / "xdg/Orvella/Lumerant", CacheFolder());
        EXPECT_TRUE(fs::is_directory(temp / "xdg/Orvella/Lumerant"));
    }
    // Unset, empty or relative: the XDG rules fall back on the home's ".cache".
    const char* unusable[] = {nullptr, "", "relative/cache"};
    for (const char* value : unusable)
    {
        ScopedEnvironment environment;
        environment.Set("HOME", (temp / "home").string());
        if (value)
            environment.Set("XDG_CACHE_HOME", value);
        else
            environment.Unset("XDG_CACHE_HOME");
        EXPECT_EQ(temp / "home/.cache/Orvella/Lumerant", CacheFolder()) << (value ? value : "unset");
        EXPECT_TRUE(fs::is_directory(temp / "home/.cache/Orvella/Lumerant"));
    }
}

TEST(CacheFolderTest, AnAtomicWriteReplacesTheFileWhole)
{
    const fs::path file = fs::path(TestPaths::MakeTempDir("atomic-write")) / "grass.cache";
    std::ofstream(file) << "old";
    ASSERT_TRUE(WriteFileAtomically(file, Bytes("new contents")));
    EXPECT_EQ("new contents", TestPaths::ReadTextFile(file));
    EXPECT_EQ(1, std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()));
}

TEST(CacheFolderTest, AWriteThatFailsKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    const fs::path parent = TestPaths::MakeTempDir("atomic-write");
    const fs::path folder = parent / "read-only";
    fs::create_directory(folder);
    const fs::path file = folder / "grass.cache";
    std::ofstream(file) << "old";
    const fs::perms readAndEnter = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                   fs::perms::others_exec | fs::perms::group_read | fs::perms::group_exec;
    fs::permissions(parent, readAndEnter | fs::perms::owner_write);
    fs::permissions(folder, readAndEnter);
    {
        const FileChecksAsNobody nobody;
        EXPECT_FALSE(WriteFileAtomically(file, Bytes("new")));
        EXPECT_FALSE(WriteFileAtomically(folder / "missing/grass.cache", Bytes("new")));
    }
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ("old", TestPaths::ReadTextFile(file));
    EXPECT_EQ(1, std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}
