// The database's file system on its own: reads at and past the end of the
// file, names too long for SQLite's buffer, names it does not serve.
#include "Orbelline/ObjectsDB/OgreVfs.h"

#include <EngineTestRoot.h>
#include <TestPaths.h>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class OgreVfsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Folder = TestPaths::MakeTempDir("OgreVfs");
        TestPaths::WriteTextFile(m_Folder + "/objects.db", "0123456789");
        m_Root.AddFolder(m_Folder);
        ASSERT_TRUE(Orbelline3D::OgreVfs::Register());
        m_Vfs = sqlite3_vfs_find(Orbelline3D::OgreVfs::kName);
        ASSERT_NE(nullptr, m_Vfs);
        m_File.resize(static_cast<size_t>(m_Vfs->szOsFile));
    }

    void TearDown() override { Orbelline3D::OgreVfs::Unregister(); }

    sqlite3_file* File() { return reinterpret_cast<sqlite3_file*>(m_File.data()); }

    EngineTestRoot m_Root;
    std::string m_Folder;
    sqlite3_vfs* m_Vfs = nullptr;
    std::vector<uint64_t> m_File;
};
}

TEST_F(OgreVfsTest, ReadsPastTheEndAreZeroFilledAndSaidToBeShort)
{
    ASSERT_EQ(SQLITE_OK, m_Vfs->xOpen(m_Vfs, "objects.db", File(), SQLITE_OPEN_READONLY, nullptr));
    sqlite3_int64 size = 0;
    ASSERT_EQ(SQLITE_OK, File()->pMethods->xFileSize(File(), &size));
    EXPECT_EQ(10, size);
    EXPECT_EQ(SQLITE_IOCAP_IMMUTABLE, File()->pMethods->xDeviceCharacteristics(File()));

    const struct
    {
        int amount;
        sqlite3_int64 offset;
        int result;
        std::string bytes;
    } cases[] = {
        {4, 2, SQLITE_OK, "2345"},
        {4, 8, SQLITE_IOERR_SHORT_READ, std::string("89\0\0", 4)},
        {3, 10, SQLITE_IOERR_SHORT_READ, std::string(3, '\0')},
        {2, 1 << 30, SQLITE_IOERR_SHORT_READ, std::string(2, '\0')},
    };
    for (const auto& entry : cases)
    {
        std::string buffer(static_cast<size_t>(entry.amount), 'x');
        EXPECT_EQ(entry.result, File()->pMethods->xRead(File(), buffer.data(), entry.amount, entry.offset))
            << entry.offset;
        EXPECT_EQ(entry.bytes, buffer) << entry.offset;
    }
    EXPECT_EQ(SQLITE_OK, File()->pMethods->xClose(File()));
}

TEST_F(OgreVfsTest, OnlyTheBareNameCountsAndItMustFitSQLitesBuffer)
{
    char out[16];
    EXPECT_EQ(SQLITE_OK, m_Vfs->xFullPathname(m_Vfs, "/some/where\\objects.db", sizeof(out), out));
    EXPECT_STREQ("objects.db", out);
    const std::string longName = std::string(300, 'a') + "objects.db";
    std::vector<char> buffer(static_cast<size_t>(m_Vfs->mxPathname) + 1, '#');
    EXPECT_EQ(SQLITE_CANTOPEN,
              m_Vfs->xFullPathname(m_Vfs, longName.c_str(), static_cast<int>(buffer.size()), buffer.data()));
    EXPECT_EQ(SQLITE_CANTOPEN, m_Vfs->xFullPathname(m_Vfs, "objects.db", 10, out)) << "no room for the end";

    // The open through SQLite fails cleanly as well.
    sqlite3* connection = nullptr;
    EXPECT_EQ(SQLITE_CANTOPEN, sqlite3_open_v2(("file:" + longName).c_str(), &connection,
                                               SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, Orbelline3D::OgreVfs::kName));
    sqlite3_close_v2(connection);
}

TEST_F(OgreVfsTest, NamesWithoutTheDatabasesNameAreNotServed)
{
    EXPECT_EQ(SQLITE_ERROR, m_Vfs->xOpen(m_Vfs, "other.db", File(), SQLITE_OPEN_READONLY, nullptr));
    EXPECT_EQ(nullptr, File()->pMethods);
    ASSERT_EQ(SQLITE_OK, m_Vfs->xOpen(m_Vfs, "OBJECTS.DB", File(), SQLITE_OPEN_READONLY, nullptr));
    sqlite3_int64 size = 0;
    EXPECT_EQ(SQLITE_OK, File()->pMethods->xFileSize(File(), &size));
    EXPECT_EQ(10, size) << "found whatever its case";
    EXPECT_EQ(SQLITE_OK, File()->pMethods->xClose(File()));
}
