#include "ChildProcess.h"

#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class ChildProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = TestPaths::MakeTempDir("process");
        m_output = m_folder + "/output";
        // Records its folder, its arguments one per line, and which of the
        // descriptors 3 to 9 it has.
        WriteScript(m_folder + "/record", "#!/bin/sh\n"
                                          "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done;\n"
                                          "  for fd in 3 4 5 6 7 8 9; do [ -e /proc/$$/fd/$fd ] && echo \"fd $fd\"; done\n"
                                          "} > '" + m_output + "'\n"
                                          "exit 7\n");
    }
    static void WriteScript(const std::string& path, const std::string& body)
    {
        std::ofstream(path) << body;
        chmod(path.c_str(), 0755);
    }

    std::string m_folder;
    std::string m_output;
};
}

TEST_F(ChildProcessTest, ArgumentsReachTheProgramUntouchedInItsWorkingFolder)
{
    const std::string workFolder = TestPaths::MakeTempDir("work folder");
    // Kept open across the start: the child must not inherit it.
    const int open = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(open, 3);

    ChildProcess child;
    const std::vector<std::string> arguments = {"-hidden", "two words", "$(touch x)", "`id`", "*", "\"q\"", ""};
    ASSERT_TRUE(child.Start(m_folder + "/record", arguments, workFolder));
    EXPECT_EQ(child.Error(), 0);
    EXPECT_TRUE(child.IsRunning());
    EXPECT_EQ(child.Wait(), 7);
    EXPECT_FALSE(child.IsRunning());
    ::close(open);

    std::string expected = workFolder + "\n";
    for (const std::string& argument : arguments)
        expected += argument + "\n";
    EXPECT_EQ(ReadFile(m_output), expected);
    EXPECT_FALSE(std::filesystem::exists(workFolder + "/x"));
}

TEST_F(ChildProcessTest, ARelativeProgramIsFoundFromOurFolderNotTheChilds)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(m_folder);
    ChildProcess child;
    const bool started = child.Start("./record", {}, TestPaths::MakeTempDir("elsewhere"));
    std::filesystem::current_path(previous);
    ASSERT_TRUE(started);
    EXPECT_EQ(child.Wait(), 7);
}

TEST_F(ChildProcessTest, AProgramThatCannotStartIsReportedWithItsReason)
{
    WriteScript(m_folder + "/no-interpreter", "#!/nonexistent/sh\n");
    std::ofstream(m_folder + "/not-executable") << "#!/bin/sh\n";

    const std::vector<std::tuple<std::string, std::string, int>> cases = {
        {"", "", ENOENT},
        {m_folder + "/missing", "", ENOENT},
        {m_folder + "/no-interpreter", "", ENOENT},
        {m_folder + "/not-executable", "", EACCES},
        {m_folder + "/record", m_folder + "/no-such-folder", ENOENT},
    };
    for (const auto& entry : cases)
    {
        ChildProcess child;
        EXPECT_FALSE(child.Start(std::get<0>(entry), {}, std::get<1>(entry))) << std::get<0>(entry);
        EXPECT_EQ(child.Error(), std::get<2>(entry)) << std::get<0>(entry);
        EXPECT_FALSE(child.IsRunning());
        EXPECT_EQ(child.Wait(), -1);
    }
}

TEST_F(ChildProcessTest, AReleasedProcessRunsOnAndLeavesNoZombie)
{
    const std::string marker = m_folder + "/done";
    WriteScript(m_folder + "/slow", "#!/bin/sh\nsleep 0.2\ntouch '" + marker + "'\n");
    {
        ChildProcess child;
        ASSERT_TRUE(child.Start(m_folder + "/slow", {}, ""));
        child.Release();
        EXPECT_FALSE(child.IsRunning());
    }
    // Looks without reaping: in the end no child of ours is left, not even a zombie.
    const auto noChildLeft = [] {
        siginfo_t info{};
        return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno == ECHILD;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!(std::filesystem::exists(marker) && noChildLeft()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(std::filesystem::exists(marker));
    EXPECT_TRUE(noChildLeft());
}

TEST_F(ChildProcessTest, ASignalEndingTheProcessShowsInItsCode)
{
    WriteScript(m_folder + "/killed", "#!/bin/sh\nkill -TERM $$\n");
    ChildProcess child;
    ASSERT_TRUE(child.Start(m_folder + "/killed", {}, ""));
    EXPECT_EQ(child.Wait(), 128 + SIGTERM);
}
