// Where the parts of a build and of an installation lie, and where the
// programs may write their logs.
#include <InstallLayout.h>
#include <UserFolders.h>

#include <FileChecksAsNobody.h>
#include <ScopedEnvironment.h>
#include <TestPaths.h>

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace
{
using InstallLayout::Place;

void Touch(const fs::path& file)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

// An installation below prefix: the program, a companion, a library and the content folder.
fs::path MakeInstallation(const fs::path& prefix)
{
    Touch(prefix / "bin/Lumerant");
    Touch(prefix / "libexec/lumerant/LumerantUpdater");
    Touch(prefix / "lib/lumerant/LumerantScenes.so");
    Touch(prefix / "share/lumerant/Wallpapers.plist");
    return prefix;
}
}

TEST(InstallLayoutTest, AnInstallationIsKnownByItsFoldersAndABuildFolderIsNone)
{
    const fs::path temp = TestPaths::MakeTempDir("install-layout");
    const fs::path prefix = MakeInstallation(temp / "usr");
    EXPECT_EQ(prefix, InstallLayout::PrefixOf(prefix / "bin"));
    EXPECT_EQ(prefix, InstallLayout::PrefixOf(prefix / "libexec/lumerant"));
    EXPECT_EQ(prefix, InstallLayout::PrefixOf(prefix / "bin/"));
    EXPECT_EQ(prefix / "share/lumerant", InstallLayout::FolderOf(Place::Content, prefix));

    // A build's program folder ends like an installed one, without content below its parent.
    Touch(temp / "build/bin/Lumerant");
    for (const fs::path& folder : {temp / "build/bin", prefix / "lib/lumerant", prefix / "share/lumerant",
                                   fs::path("usr/bin"), fs::path()})
        EXPECT_EQ(fs::path(), InstallLayout::PrefixOf(folder)) << folder;
}

TEST(InstallLayoutTest, APartBesideTheProgramWinsElseTheInstallationsIsTaken)
{
    const fs::path temp = TestPaths::MakeTempDir("install-layout");
    const fs::path prefix = MakeInstallation(temp / "usr");
    EXPECT_EQ(prefix / "lib/lumerant/LumerantScenes.so",
              InstallLayout::Locate(Place::Libraries, "LumerantScenes.so", prefix / "bin"));
    EXPECT_EQ(prefix / "libexec/lumerant/LumerantUpdater",
              InstallLayout::Locate(Place::Companions, "LumerantUpdater", prefix / "bin"));
    EXPECT_EQ(prefix / "bin/Lumerant", InstallLayout::Locate(Place::Program, "Lumerant", prefix / "libexec/lumerant"));
    // Missing everywhere: the path beside the program, which the caller reports.
    EXPECT_EQ(prefix / "bin/Missing.so", InstallLayout::Locate(Place::Libraries, "Missing.so", prefix / "bin"));

    Touch(prefix / "bin/LumerantScenes.so");
    EXPECT_EQ(prefix / "bin/LumerantScenes.so",
              InstallLayout::Locate(Place::Libraries, "LumerantScenes.so", prefix / "bin"));
    // A build folder finds its parts beside the program only.
    Touch(temp / "build/bin/Lumerant");
    EXPECT_EQ(temp / "build/bin/LumerantUpdater",
              InstallLayout::Locate(Place::Companions, "LumerantUpdater", temp / "build/bin"));
}

TEST(InstallLayoutTest, LogsStayInAWritableWorkingFolderElseGoToTheStateFolder)
{
    const fs::path temp = TestPaths::MakeTempDir("install-layout");
    ScopedEnvironment environment;
    environment.Set("XDG_STATE_HOME", (temp / "state").string());
    const fs::path state = temp / "state/Orvella/Lumerant";

    const fs::path working = temp / "working";
    fs::create_directories(working);
    EXPECT_EQ(working, InstallLayout::LogFolder(working));
    EXPECT_EQ(state, InstallLayout::LogFolder(temp / "missing"));
    EXPECT_TRUE(fs::is_directory(state));

    fs::permissions(temp, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(working, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
    {
        const FileChecksAsNobody nobody;
        EXPECT_FALSE(UserFolders::IsWritableFolder(working));
        EXPECT_EQ(state, InstallLayout::LogFolder(working));
    }
    fs::permissions(working, fs::perms::owner_all);
}

TEST(InstallLayoutTest, TheStateFolderFollowsXdgStateHomeElseTheHome)
{
    const fs::path temp = TestPaths::MakeTempDir("install-layout");
    const char* unusable[] = {nullptr, "", "relative/state"};
    for (const char* value : unusable)
    {
        ScopedEnvironment environment;
        environment.Set("HOME", (temp / "home").string());
        if (value)
            environment.Set("XDG_STATE_HOME", value);
        else
            environment.Unset("XDG_STATE_HOME");
        EXPECT_EQ(temp / "home/.local/state/Orvella/Lumerant", UserFolders::State()) << (value ? value : "unset");
        EXPECT_TRUE(fs::is_directory(temp / "home/.local/state/Orvella/Lumerant"));
    }
    ScopedEnvironment environment;
    environment.Set("XDG_STATE_HOME", (temp / "xdg").string());
    EXPECT_EQ(temp / "xdg/Orvella/Lumerant", UserFolders::State());
}
