#include "ProgramVersionNote.h"
#include "ProgramVersionReader.h"

#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#define TEST_BUILD 539
LUMERANT_PROGRAM_VERSION_NOTE(1, 6, 0, TEST_BUILD);

TEST(ProgramVersion, TheStampAProgramCarriesIsReadBack)
{
    ProgramVersion version;
    int error = -1;
    ASSERT_TRUE(ProgramVersionReader::Read(std::filesystem::read_symlink("/proc/self/exe").string(), version, error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(version.major, 1);
    EXPECT_EQ(version.minor, 6);
    EXPECT_EQ(version.patch, 0);
    EXPECT_EQ(version.build, 539);
}

TEST(ProgramVersion, FilesWithoutAStampAreToldApart)
{
    const std::string folder = TestPaths::MakeTempDir("version");
    std::ofstream(folder + "/script") << "#!/bin/sh\necho hello\n";
    std::ofstream(folder + "/short") << "\x7f" "ELF";
    // A real program of the system, without our stamp.
    const std::string system = "/bin/sh";

    const std::vector<std::pair<std::string, int>> cases = {{folder + "/missing", ENOENT},
                                                            {folder + "/script", ENOEXEC},
                                                            {folder + "/short", ENOEXEC},
                                                            {system, ENODATA}};
    for (const auto& entry : cases)
    {
        ProgramVersion version;
        int error = 0;
        EXPECT_FALSE(ProgramVersionReader::Read(entry.first, version, error)) << entry.first;
        EXPECT_EQ(error, entry.second) << entry.first;
        EXPECT_EQ(version.build, 0);
    }
}
