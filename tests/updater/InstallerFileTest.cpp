#include "InstallerFile.h"
#include "UpdaterTestEnvironment.h"

#include "ScopedEnvironment.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace fs = std::filesystem;

TEST(InstallerFile, TempFilesAreMadeExclusivelyInAPrivateFolderOfTheirOwn)
{
    UpdaterTestEnvironment environment;
    const std::vector<std::pair<std::string, std::string>> names = {
        {"Setup.sh", "Setup.sh"},   {"Lumerant-1.7.0.run?x=1", "Lumerant-1.7.0.run?x=1"},
        {"", "installer"},          {".", "installer"},
        {"..", "installer"},        {"a/b", "installer"}};
    std::vector<std::string> folders;
    for (const auto& entry : names)
    {
        const std::string path = InstallerFile::MakeTempFilePath(entry.first);
        ASSERT_FALSE(path.empty()) << entry.first;
        const fs::path file(path);
        EXPECT_EQ(file.filename().string(), entry.second);
        EXPECT_EQ(file.parent_path().parent_path().string(), environment.tempFolder);
        EXPECT_TRUE(fs::is_regular_file(file));
        EXPECT_EQ(fs::file_size(file), 0u);

        struct stat info;
        ASSERT_EQ(stat(file.parent_path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        folders.push_back(file.parent_path().string());
    }
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(std::unique(folders.begin(), folders.end()), folders.end());

    const std::string path = InstallerFile::MakeTempFilePath("Setup.sh");
    InstallerFile::Remove(path);
    EXPECT_FALSE(fs::exists(fs::path(path).parent_path()));
}

// Paths reach Remove from the settings: only downloads go, never through a link.
TEST(InstallerFile, RemoveDeletesDownloadsOnly)
{
    UpdaterTestEnvironment environment;
    const std::string elsewhere = TestPaths::MakeTempDir("elsewhere");
    const std::string important = elsewhere + "/important.txt";
    std::ofstream(important) << "x";

    const std::string download = InstallerFile::MakeTempFilePath("Setup.sh");
    const std::string linkedFile = InstallerFile::MakeTempFilePath("Setup.sh");
    ASSERT_TRUE(fs::remove(linkedFile));
    fs::create_symlink(important, linkedFile);
    const std::string linkedFolder = environment.tempFolder + "/lumerant-update-linked";
    fs::create_directory_symlink(elsewhere, linkedFolder);
    const std::string cases[] = {
        important,
        linkedFolder + "/important.txt",
        fs::path(download).parent_path().string() + "/../../" + fs::path(elsewhere).filename().string() +
            "/important.txt",
        "important.txt",
        fs::path(download).parent_path().string(),
    };
    for (const std::string& path : cases)
    {
        SCOPED_TRACE(path);
        EXPECT_FALSE(InstallerFile::IsDownload(path));
        InstallerFile::Remove(path);
        EXPECT_TRUE(fs::exists(important));
    }

    EXPECT_TRUE(InstallerFile::IsDownload(download));
    InstallerFile::Remove(download);
    EXPECT_FALSE(fs::exists(fs::path(download).parent_path()));
    InstallerFile::Remove(linkedFile);
    EXPECT_FALSE(fs::exists(fs::path(linkedFile).parent_path()));
    EXPECT_TRUE(fs::exists(important));
}

TEST(InstallerFile, TempFilesNeedATemporaryFolder)
{
    ScopedEnvironment noTemporaryFolder;
    noTemporaryFolder.Set("TMPDIR", "/nonexistent/folder");
    EXPECT_EQ(InstallerFile::MakeTempFilePath("Setup.sh"), "");
}

TEST(InstallerFile, Crc32IsTheZipChecksumOfTheWholeFile)
{
    const std::string folder = TestPaths::MakeTempDir("crc");
    std::ofstream(folder + "/check") << "123456789";
    std::ofstream(folder + "/empty").flush();
    // Crosses the 1 MiB blocks the file is read in.
    std::string large(3 * (1 << 20) + 17, '\0');
    for (size_t index = 0; index < large.size(); ++index)
        large[index] = static_cast<char>(index * 31 + index / 1000);
    std::ofstream(folder + "/large", std::ios::binary) << large;

    EXPECT_EQ(InstallerFile::ComputeFileCrc32(folder + "/check"), 0xCBF43926u);
    EXPECT_EQ(InstallerFile::ComputeFileCrc32(folder + "/empty"), 0u);
    EXPECT_EQ(InstallerFile::ComputeFileCrc32(folder + "/large"), UpdaterTestEnvironment::Crc32(large));
    EXPECT_EQ(InstallerFile::ComputeFileCrc32(folder + "/missing"), std::nullopt);
    EXPECT_EQ(InstallerFile::ComputeFileCrc32(folder), std::nullopt);
}
