// The desktop's login start entry of the updater: its command line for any
// program path, its file, and the desktop's own validator.
#include <AutostartEntry.h>

#include <ScopedEnvironment.h>
#include <TestPaths.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
std::string ExecLine(const std::string& contents)
{
    std::istringstream lines(contents);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Exec=", 0) == 0)
            return line;
    return std::string();
}

// The exit status of desktop-file-validate on the file (0: accepted).
int Validate(const fs::path& file)
{
    const std::string command = "desktop-file-validate '" + file.string() + "' >&2";
    return std::system(command.c_str());
}

class AutostartEntryTest : public testing::Test
{
protected:
    AutostartEntryTest() { m_Environment.Set("XDG_CONFIG_HOME", m_Config.string()); }

    const fs::path m_Config = fs::path(TestPaths::MakeTempDir("autostart")) / "config";
    ScopedEnvironment m_Environment;
};
}

TEST_F(AutostartEntryTest, TheCommandLineQuotesEveryPathAsTheDesktopReadsIt)
{
    // The key's string escapes double every backslash of the quoting.
    const struct
    {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/usr/libexec/lumerant/LumerantUpdater", R"(Exec="/usr/libexec/lumerant/LumerantUpdater")"},
        {"/opt/My Programs/LumerantUpdater", R"(Exec="/opt/My Programs/LumerantUpdater")"},
        {"/opt/a\"b/LumerantUpdater", R"(Exec="/opt/a\\"b/LumerantUpdater")"},
        {"/opt/$HOME`x`/LumerantUpdater", R"(Exec="/opt/\\$HOME\\`x\\`/LumerantUpdater")"},
        {"/opt/back\\slash/LumerantUpdater", R"(Exec="/opt/back\\\\slash/LumerantUpdater")"},
        {"/opt/100%u/LumerantUpdater", R"(Exec="/opt/100%%u/LumerantUpdater")"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.exec, ExecLine(AutostartEntry::Contents(test.path))) << test.path;
}

TEST_F(AutostartEntryTest, APathAnEntryCannotCarryGivesNoEntry)
{
    for (const char* path : {"LumerantUpdater", "relative/LumerantUpdater", "/opt/new\nline/LumerantUpdater",
                             "/opt/tab\there/LumerantUpdater", ""})
    {
        EXPECT_EQ("", AutostartEntry::Contents(path)) << path;
        EXPECT_FALSE(AutostartEntry::Write(path)) << path;
        EXPECT_FALSE(fs::exists(AutostartEntry::File())) << path;
    }
}

TEST_F(AutostartEntryTest, TheEntryIsWrittenIntoTheAutostartFolderAndRemoved)
{
    EXPECT_EQ(m_Config / "autostart/example.orvella.Lumerant.Updater.desktop", AutostartEntry::File());
    ASSERT_TRUE(AutostartEntry::Write("/opt/Lumerant one/libexec/lumerant/LumerantUpdater"));
    EXPECT_EQ(AutostartEntry::Contents(
                  "/opt/Lumerant one/libexec/lumerant/LumerantUpdater"),
              TestPaths::ReadTextFile(AutostartEntry::File()));
    // A moved installation rewrites it.
    ASSERT_TRUE(AutostartEntry::Write("/usr/libexec/lumerant/LumerantUpdater"));
    EXPECT_EQ(R"(Exec="/usr/libexec/lumerant/LumerantUpdater")",
              ExecLine(TestPaths::ReadTextFile(AutostartEntry::File())));
    EXPECT_EQ(1, std::distance(fs::directory_iterator(m_Config / "autostart"), fs::directory_iterator()));

    EXPECT_TRUE(AutostartEntry::Remove());
    EXPECT_FALSE(fs::exists(AutostartEntry::File()));
    EXPECT_TRUE(AutostartEntry::Remove());
}

TEST_F(AutostartEntryTest, TheDesktopsValidatorAcceptsTheEntry)
{
    for (const char* path : {"/usr/libexec/lumerant/LumerantUpdater", "/opt/$a \"b\" `c` \\d 50%/LumerantUpdater"})
    {
        ASSERT_TRUE(AutostartEntry::Write(path)) << path;
        EXPECT_EQ(0, Validate(AutostartEntry::File())) << path;
    }
}
