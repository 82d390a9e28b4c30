#include "InitLog.h"
#include "Log.h"
#include "LogScope.h"
#include "UpdaterTestEnvironment.h"

#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace
{
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The message part of a line: what follows the stamp, the tag and ": ".
std::string Message(const std::string& line)
{
    const auto colon = line.find("]: ");
    return colon == std::string::npos ? std::string() : line.substr(colon + 3);
}

// The log is one per process: every test closes the file it opened.
class LogFile : public ::testing::Test
{
protected:
    void TearDown() override { Log::Instance().Close(); }
};

class LogTest : public LogFile
{
protected:
    void SetUp() override
    {
        m_file = TestPaths::MakeTempDir("log") + "/test.log";
        Log::Instance().Open(m_file);
    }
    std::vector<std::string> WrittenLines() const { return Lines(UpdaterTestEnvironment::ReadFile(m_file)); }

    std::string m_file;
};
}

TEST_F(LogTest, LinesCarryStampLevelTagAndMessage)
{
    const std::vector<std::pair<int, std::string>> levels = {
        {Log::Debug, "[D]"}, {Log::Info, "[I]"}, {Log::Warning, "[W]"}, {Log::Error, "[E]"}, {7, "[-]"}};
    for (const auto& level : levels)
        Log::Instance().Write(level.first, "message ", level.first);
    Log::Instance().Write(-1, "below the minimum level: skipped");

    const std::vector<std::string> lines = WrittenLines();
    ASSERT_EQ(lines.size(), levels.size());
    for (size_t index = 0; index < levels.size(); ++index)
    {
        const std::regex expected("\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2} \\" + levels[index].second.substr(0, 2) +
                                  "\\]: message " + std::to_string(levels[index].first));
        EXPECT_TRUE(std::regex_match(lines[index], expected)) << lines[index];
    }
}

TEST_F(LogTest, ScopesIndentTheirLinesAndNeverGoBelowZero)
{
    Log& log = Log::Instance();
    {
        LogScope outer(log, "Run");
        {
            LogScope inner(log, "CheckForUpdates");
            log.Write(Log::Debug, "deep");
        }
        log.Write(Log::Debug, "back");
    }
    log.Leave(); // at depth 0 already
    log.Write(Log::Debug, "top");

    const std::vector<std::string> lines = WrittenLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(Message(lines[0]), "Entering Run");
    EXPECT_NE(lines[0].find(" [I]: Entering Run"), std::string::npos);
    EXPECT_EQ(Message(lines[1]), "  Entering CheckForUpdates");
    EXPECT_EQ(Message(lines[2]), "    deep");
    EXPECT_EQ(Message(lines[3]), "  back");
    EXPECT_EQ(Message(lines[4]), "top");
}

TEST_F(LogTest, PiecesAreJoinedAndPathsQuoted)
{
    Log& log = Log::Instance();
    log.Write(Log::Info, "narrow ", std::wstring(L"wide "), -42, " ", 7u, " ", std::filesystem::path("C:\\A\"B"));
    log.Write(Log::Info, std::filesystem::path("/opt/Lumerant/"), " not found.");

    const std::vector<std::string> lines = WrittenLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Message(lines[0]), "narrow wide -42 7 \"C:\\\\A\\\"B\"");
    EXPECT_EQ(Message(lines[1]), "\"/opt/Lumerant/\" not found.");
}

TEST_F(LogTest, NonAsciiTextIsWrittenAsUtf8AndDoesNotSilenceTheLog)
{
    Log& log = Log::Instance();
    log.Write(Log::Info, "Caf\xC3\xA9 ", std::filesystem::path("/tmp/\xC3\xA9t\xC3\xA9"));
    log.Write(Log::Info, std::wstring(L"\u00e9\u20ac\U0001F600"));
    log.Write(Log::Info, "still here");

    const std::vector<std::string> lines = WrittenLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Message(lines[0]), "Caf\xC3\xA9 \"/tmp/\xC3\xA9t\xC3\xA9\"");
    EXPECT_EQ(Message(lines[1]), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(Message(lines[2]), "still here");
}

TEST_F(LogTest, SystemErrorsAreWrittenInTheSystemsWords)
{
    Log& log = Log::Instance();
    log.WriteSystemError(ENOENT);
    log.WriteSystemError(99999); // no text for it: nothing

    const std::vector<std::string> lines = WrittenLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" [E]: "), std::string::npos);
    EXPECT_EQ(Message(lines[0]), std::strerror(ENOENT));
}

TEST_F(LogFile, NothingIsWrittenBeforeTheFileIsOpenAndAnExistingLogIsExtended)
{
    const std::string file = TestPaths::MakeTempDir("log") + "/Updater.log";
    std::ofstream(file) << "earlier line\n";
    Log::Instance().Write(Log::Info, "lost");
    Log::Instance().Open(file);
    Log::Instance().Write(Log::Info, "kept");

    const std::vector<std::string> lines = Lines(UpdaterTestEnvironment::ReadFile(file));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "earlier line");
    EXPECT_EQ(Message(lines[1]), "kept");
}

TEST(InitLog, OpensTheLogInTheWorkingFolder)
{
    UpdaterTestEnvironment environment;
    environment.Set("ExePath", "/nowhere/Lumerant");
    InitLog();
    Log::Instance().Write(Log::Info, "Updater started.");
    EXPECT_NE(environment.LogText().find("Updater started."), std::string::npos);
}

TEST(InitLog, FallsBackToTheProgramsFolder)
{
    UpdaterTestEnvironment environment;
    const std::string programFolder = TestPaths::MakeTempDir("program");
    environment.Set("WorkingDir", "");
    environment.Set("ExePath", QString::fromStdString(programFolder + "/Lumerant"));
    InitLog();
    Log::Instance().Write(Log::Info, "Updater started.");
    EXPECT_NE(UpdaterTestEnvironment::ReadFile(programFolder + "/Updater.log").find("Updater started."),
              std::string::npos);
}

TEST(InitLog, WithoutAnyFolderNoLogIsWritten)
{
    UpdaterTestEnvironment environment;
    environment.Set("WorkingDir", "");
    const std::string before = std::filesystem::current_path().string();
    InitLog();
    Log::Instance().Write(Log::Info, "Updater started.");
    EXPECT_FALSE(std::filesystem::exists(before + "/Updater.log"));
    EXPECT_FALSE(std::filesystem::exists(environment.workFolder + "/Updater.log"));
}
