#include "TFile.h"

#include "EngineTestRoot.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "ZipWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
const char* const kNotFoundPrefix = "void TFile::ReadFromResources(const std::string&): ";

void WriteFile(const std::string& path, const std::string& contents)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

std::string Contents(const TFile& file)
{
    return std::string(reinterpret_cast<const char*>(file.data), static_cast<size_t>(file.size));
}

// A resource folder (with subfolders) with loose files, a zip archive beside
// it, and a file outside both.
class TFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Base = TestPaths::MakeTempDir("tfile");
        m_Folder = m_Base + "/Resources/Scene";
        WriteFile(m_Folder + "/Units.SSS", "loose scene bytes");
        WriteFile(m_Folder + "/sub/Deep.txt", "deep");
        WriteFile(m_Folder + "/Empty.txt", "");
        std::filesystem::create_directories(m_Folder + "/Folder.SSS");
        WriteFile(m_Base + "/Secret.txt", "not for scenes");

        ZipWriter zip;
        zip.Add("Zipped.SSS", "zipped scene bytes");
        zip.Add("ZipEmpty.txt", "");
        zip.Write(m_Base + "/Pack.zip");

        Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
        groups.addResourceLocation(m_Base + "/Pack.zip", "Zip", "Packed");
        groups.initialiseResourceGroup("Packed");
        groups.addResourceLocation(m_Folder, "FileSystem", "General", true);
        groups.initialiseResourceGroup("General");
        m_Log.Clear();
    }

    EngineTestRoot m_Root;
    LogCapture m_Log;
    std::string m_Base;
    std::string m_Folder;
};
}

TEST_F(TFileTest, MapsLooseResourcesFromTheirLocation)
{
    struct Case
    {
        std::string name;
        std::string contents;
    };
    const Case cases[] = {{"Units.SSS", "loose scene bytes"}, {"sub/Deep.txt", "deep"}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(TFile::FindOnDisk(c.name), m_Folder + "/" + c.name);
        TFile file(c.name, true);
        ASSERT_NE(file.data, nullptr) << c.name;
        EXPECT_EQ(Contents(file), c.contents);
    }
    EXPECT_TRUE(m_Log.Lines().empty());
}

TEST_F(TFileTest, ReadsArchiveMembersIntoTheHeap)
{
    EXPECT_EQ(TFile::FindOnDisk("Zipped.SSS"), "");
    TFile file("Zipped.SSS", true);
    ASSERT_NE(file.data, nullptr);
    EXPECT_EQ(Contents(file), "zipped scene bytes");

    // An empty member is still a file: data is set, size is 0.
    TFile empty("ZipEmpty.txt", true);
    EXPECT_NE(empty.data, nullptr);
    EXPECT_EQ(empty.size, 0u);
}

TEST_F(TFileTest, MapsAbsolutePathsInsideALocation)
{
    TFile file(m_Folder + "/Units.SSS", true);
    ASSERT_NE(file.data, nullptr);
    EXPECT_EQ(Contents(file), "loose scene bytes");
}

TEST_F(TFileTest, ReportsDiskFailuresWithoutTryingTheResources)
{
    struct Case
    {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {m_Folder + "/Missing.SSS", "TFile::MapFromDisk: CreateFileA failed: 2"},
        {m_Folder + "/Empty.txt", "TFile::MapFromDisk: CreateFileMapping failed."},
        {m_Folder + "/Folder.SSS", "TFile::MapFromDisk: CreateFileMapping failed."},
    };
    for (const Case& c : cases)
    {
        m_Log.Clear();
        TFile file(c.path, false);
        EXPECT_EQ(file.data, nullptr) << c.path;
        EXPECT_EQ(m_Log.Lines(), std::vector<std::string>{c.message}) << c.path;
    }
}

TEST_F(TFileTest, RefusesPathsOutsideTheLocations)
{
    const std::string outside[] = {
        m_Base + "/Secret.txt",
        m_Folder + "/../../Secret.txt",
        m_Folder + "/sub/../../../Secret.txt",
        "/etc/passwd",
        "C:\\Data\\Units.SSS",
    };
    for (const std::string& path : outside)
    {
        m_Log.Clear();
        EXPECT_EQ(TFile::FindOnDisk(path), "") << path;
        TFile file(path, true);
        EXPECT_EQ(file.data, nullptr) << path;
        EXPECT_EQ(m_Log.Lines(), std::vector<std::string>{"TFile::TFile(const std::string&, bool): " + path +
                                                           " lies outside the resource locations."});
    }
}

TEST_F(TFileTest, NamesNoGroupHoldsAreNotFound)
{
    const std::string names[] = {"Missing.SSS", "", "../Secret.txt", "sub/../../Secret.txt", "..\\Secret.txt"};
    for (const std::string& name : names)
    {
        m_Log.Clear();
        EXPECT_EQ(TFile::FindOnDisk(name), "") << name;
        TFile file(name, false);
        EXPECT_EQ(file.data, nullptr) << name;
        EXPECT_EQ(m_Log.Lines(), std::vector<std::string>{kNotFoundPrefix + name + " not found."});
    }
}

TEST_F(TFileTest, EngineErrorsWhileReadingAreLoggedOnlyWhenAsked)
{
    // The group's index still lists the file, but it is gone from the disk.
    std::filesystem::remove(m_Folder + "/Units.SSS");
    {
        TFile quiet("Units.SSS", false);
        EXPECT_EQ(quiet.data, nullptr);
        EXPECT_TRUE(m_Log.Lines().empty());
    }
    TFile reported("Units.SSS", true);
    EXPECT_EQ(reported.data, nullptr);
    ASSERT_EQ(m_Log.Lines().size(), 1u) << ::testing::PrintToString(m_Log.Lines());
    EXPECT_NE(m_Log.Lines()[0].find("Units.SSS"), std::string::npos);
}

TEST_F(TFileTest, MappedBytesOutliveTheDirectoryEntry)
{
    TFile file("Units.SSS", true);
    ASSERT_NE(file.data, nullptr);
    std::filesystem::remove(m_Folder + "/Units.SSS");
    EXPECT_EQ(Contents(file), "loose scene bytes");
}

TEST(TFileWithoutResourceGroups, SaysSoAndHasNoData)
{
    Ogre::LogManager logs;
    logs.createLog("TFileTests.log", true, false, true);
    LogCapture capture;
    TFile file("Units.SSS", true);
    EXPECT_EQ(file.data, nullptr);
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"void TFile::ReadFromResources(const std::string&): Unable to find "
                                                        "Ogre::ResourceGroupManager"});
}
