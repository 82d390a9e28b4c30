#include <TestPaths.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace
{
struct WriterRun
{
    int exitCode;
    std::string errors;
};

// Runs the font writer of the build with its error output captured.
WriterRun RunFontWriter(const std::string& arguments)
{
    const std::string command = "'" + TestPaths::BinDir() + "/FontWriter' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 256> buffer;
    while (pipe && fgets(buffer.data(), buffer.size(), pipe))
        output += buffer.data();
    const int status = pipe ? pclose(pipe) : -1;
    return WriterRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::string ReadFile(const std::string& path)
{
    std::ostringstream content;
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}
}

TEST(FontWriterTest, BadArgumentsAreRefusedWithoutTouchingTheOutput)
{
    const std::string folder = TestPaths::MakeTempDir("font-writer");
    const std::string output = folder + "/Kept.fnt";
    std::ofstream(output) << "earlier font";
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

    const struct
    {
        std::string arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {"", 2, "usage: FontWriter"},
        {"'" + font + "' 0 '" + output + "'", 2, "pixel size must be between"},
        {"'" + font + "' 4096 '" + output + "'", 2, "pixel size must be between"},
        {"'" + folder + "/Missing.ttf' 32 '" + output + "'", 1, "cannot open the font"},
        {"'" + output + "' 32 '" + output + "'", 1, "cannot open the font"},
    };
    for (const auto& c : cases)
    {
        const WriterRun run = RunFontWriter(c.arguments);
        EXPECT_EQ(c.exitCode, run.exitCode) << c.arguments;
        EXPECT_NE(std::string::npos, run.errors.find(c.message)) << run.errors;
        EXPECT_EQ("earlier font", ReadFile(output)) << c.arguments;
    }
}

TEST(FontWriterTest, AnOutputThatCannotBeWrittenIsReported)
{
    const WriterRun run = RunFontWriter("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf 16 '" +
                                  TestPaths::MakeTempDir("font-writer") + "/no/such/folder/Font.fnt'");
    EXPECT_EQ(1, run.exitCode);
    EXPECT_NE(std::string::npos, run.errors.find("cannot write")) << run.errors;
}
