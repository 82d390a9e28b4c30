// The objects database on the kit's "objects.db": every query's answer and
// its "nothing found" value, the sizes shaped per type, the ways opening can
// fail, bad texts, several threads, and truncated files.
#include "SceneTimeTest.h"

#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/ObjectsDB/OgreVfs.h"

#include <EngineTestRoot.h>
#include <GeometryHelpers.h>
#include <LogCapture.h>
#include <SceneHarness.h>
#include <TestPaths.h>
#include <TuningControl.h>
#include <VectorExpectations.h>

#include <OgreException.h>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

using Orbelline3D::CObjectsDB;
using Orbelline3D::OrbellineObject;
using IdSet = CObjectsDB::IdSet;

namespace
{
// The kit's countries and object types.
const IdSet kKitCountries = {40,   41,   1142, 1150, 1151, 1152, 1153, 1154, 1155, 1157, 1158,
                             1159, 1160, 1161, 1162, 1163, 1164, 1165, 1167, 1168, 1169, 1170};
// The globe's, the planes', the sky's and the thematic modes' types.
const IdSet kKitTypes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 20, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
                         73, 74, 731, 732, 733, 450};

std::string ObjectsDBKitFolder()
{
    return TestPaths::BinDir() + "/Resources/OrbellineLite";
}

std::string TestDatabaseFolder(const std::string& name)
{
    return TestPaths::BinDir() + "/TestData/ObjectsDb/" + name;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The description of the Ogre::Exception that constructing the database throws.
std::string OpenFailure(const std::string& name, const std::string& language = "en")
{
    try
    {
        CObjectsDB db(name, language);
    }
    catch (const Ogre::Exception& e)
    {
        return e.getDescription();
    }
    return std::string();
}

class ObjectsDBTest : public ::testing::Test
{
protected:
    EngineTestRoot m_Root;
};

// On the kit's database with German labels.
class KitObjectsDBTest : public ObjectsDBTest
{
protected:
    void SetUp() override
    {
        m_Root.AddFolder(ObjectsDBKitFolder());
        m_Database = std::make_unique<CObjectsDB>("objects.db", "de");
    }

    std::unique_ptr<CObjectsDB> m_Database;
};
}

TEST_F(KitObjectsDBTest, QueriesGiveTheirValuesAndTheirNothingFoundDefaults)
{
    CObjectsDB& db = *m_Database;
    EXPECT_EQ(3, db.GetTypeID("CITY"));
    EXPECT_EQ(0, db.GetTypeID("VOLCANO"));
    EXPECT_EQ("CITY", db.GetTypeName(3));
    EXPECT_EQ("UNKNOWN", db.GetTypeName(99));
    EXPECT_EQ(kKitCountries, db.GetObjectsWithType(1));
    EXPECT_TRUE(db.GetObjectsWithType(99).empty());
    EXPECT_EQ(3, db.GetObjectType(11));
    EXPECT_EQ(0, db.GetObjectType(999));
    EXPECT_EQ(kKitTypes.size(), db.GetObjectTypeList().size());
    EXPECT_EQ(7, db.GetObjectCustomProperty(10));
    EXPECT_EQ(7, db.GetObjectCustonProp(10));
    EXPECT_EQ(0, db.GetObjectCustomProperty(999));
    EXPECT_EQ(2988507, db.GetWeatherID(10));
    EXPECT_EQ(-1, db.GetWeatherID(11));
    EXPECT_EQ((IdSet{10}), db.GetSceneObjectIDs("CITY_Paris"));
    EXPECT_TRUE(db.GetSceneObjectIDs("CITY_Nowhere").empty());
    EXPECT_EQ(17u, db.GetHighlightableTypeIDs().size());

    // By the English label only, whatever the label language.
    EXPECT_EQ(11, db.GetObjectIDByName("Cologne"));
    EXPECT_EQ(0, db.GetObjectIDByName("Köln"));

    EXPECT_EQ((IdSet{90}), db.GetSplineObjectIDs("SPL_Rhine_1"));
    EXPECT_EQ((IdSet{80}), db.GetSplineObjectIDs("HG_Equator")) << "falls back to the scene-object links";
    EXPECT_TRUE(db.GetSplineObjectIDs("SPL_Danube").empty());

    const auto weights = db.GetTypeWeights();
    ASSERT_EQ(1u, weights.count(3));
    EXPECT_EQ(5, weights.at(3).weight);
    EXPECT_EQ(3, weights.at(3).splineDelta);
    EXPECT_EQ(2, weights.at(6).weight);
    EXPECT_EQ(0, weights.at(6).splineDelta) << "a NULL spline weight";

    EXPECT_EQ((IdSet{1, 3}), db.GetAllowedTypesForModeAndMap("Political", "Day"));
    EXPECT_EQ((IdSet{3}), db.GetAllowedTypesForModeAndMap("Political", "Underwater")) << "the types of every map";
    EXPECT_TRUE(db.GetAllowedTypesForModeAndMap("Geological", "Day").empty());

    const auto groups = db.GetSplineObjectGroups();
    ASSERT_EQ(5u, groups.size());
    EXPECT_EQ("Rivers", groups[0].name);
    EXPECT_EQ("SPL_", groups[0].prefix);
    EXPECT_EQ("rivers", groups[0].sss);
    EXPECT_EQ(9, groups[0].typeID);
    EXPECT_TRUE(groups[0].italic);
    EXPECT_FALSE(groups[0].createHelpers);
    EXPECT_TRUE(groups[1].createHelpers);
    EXPECT_EQ("Lakes", groups[2].name);
    EXPECT_EQ("LK", groups[2].prefix);
    EXPECT_EQ("LakesTest", groups[2].sss);
}

TEST_F(KitObjectsDBTest, ObjectRecordsCarryTheirLabelWithoutPrefixAndTheirPlace)
{
    CObjectsDB& db = *m_Database;
    OrbellineObject paris;
    ASSERT_TRUE(db.GetOrbellineObject(10, paris, false));
    EXPECT_EQ(L"Paris", paris.label) << "\"Hauptstadt|Paris\"";
    EXPECT_EQ("CITY_Paris", paris.name);
    EXPECT_EQ(10, paris.objectID);
    EXPECT_EQ(7, paris.customProperty);
    EXPECT_TRUE(paris.flip);
    EXPECT_FALSE(paris.secondRange);
    EXPECT_TRUE(paris.hasCaption);
    EXPECT_FLOAT_EQ(0.0f, paris.relativeSize) << "the smallest city";
    EXPECT_EQ(1u, paris.displayMask);
    EXPECT_FLOAT_EQ(1.0f, paris.captionShiftFactor);
    Ogre::Vector3 expected;
    float latitude = 48.8566f;
    float longitude = 2.3522f;
    ExpectVectorNear(SphericalToCartesian(expected, latitude, longitude, 1000.0f), paris.position, 1e-3f);

    OrbellineObject twoBars;
    ASSERT_TRUE(db.GetOrbellineObject(13, twoBars, false));
    EXPECT_EQ(L"B|C", twoBars.label);
    EXPECT_FALSE(twoBars.hasCaption);

    OrbellineObject cologne;
    ASSERT_TRUE(db.GetOrbellineObject(11, cologne, true));
    EXPECT_EQ(L"KÖLN", cologne.label);
    EXPECT_TRUE(cologne.secondRange);

    // A city at the globe's centre is refused and the record stays as it was;
    // stars lie at elevation 0 on purpose.
    OrbellineObject untouched;
    untouched.name = "kept";
    EXPECT_FALSE(db.GetOrbellineObject(12, untouched, false));
    EXPECT_FALSE(db.GetOrbellineObject(999, untouched, false));
    EXPECT_EQ("kept", untouched.name);
    OrbellineObject sirius;
    EXPECT_TRUE(db.GetOrbellineObject(20, sirius, false));
    EXPECT_EQ(L"Sirius", sirius.label);

    std::vector<int32_t> cities;
    for (const OrbellineObject& city : db.GetOrbellineObjectsWithType(3, false))
        cities.push_back(city.objectID);
    std::sort(cities.begin(), cities.end());
    EXPECT_EQ((std::vector<int32_t>{10, 11, 13, 1100, 1101, 1102, 1103}), cities) << "the city at the centre skipped";
    EXPECT_TRUE(db.GetOrbellineObjectsWithType(99, false).empty());

    const CObjectsDB::ObjectInfo info = db.GetObjectInfo(10);
    EXPECT_EQ(3, info.typeID);
    EXPECT_EQ(L"Paris", info.label);
    EXPECT_EQ(L"Hauptstadt Frankreichs", info.shortDescription);
    EXPECT_EQ(L"Paris liegt an der Seine.", info.longDescription);
    const CObjectsDB::ObjectInfo none = db.GetObjectInfo(999);
    EXPECT_TRUE(none.label.empty() && none.shortDescription.empty() && none.longDescription.empty());

    // Without a description row an object still has its label, and a scene
    // object linked to it shows that label rather than its own name.
    const CObjectsDB::ObjectInfo germany = db.GetObjectInfo(41);
    EXPECT_EQ(L"Deutschland", germany.label);
    EXPECT_TRUE(germany.shortDescription.empty() && germany.longDescription.empty());
    EXPECT_EQ(1, germany.typeID);
    EXPECT_EQ(L"RHEIN", db.GetSceneObjectLabel("SPL_Rhine", true));

    EXPECT_EQ(L"PARIS", db.GetSceneObjectLabel("CITY_Paris", true));
    EXPECT_EQ(L"Unlinked_Node", db.GetSceneObjectLabel("Unlinked_Node", true)) << "the name as it is";
}

TEST_F(KitObjectsDBTest, SizesAreShapedPerTypeWithinTheTypesRange)
{
    const struct
    {
        const char* type;
        float size;
        float expected;
    } cases[] = {
        {"CITY", 3.125f, 0.3125f},    // the linear part near the smallest
        {"CITY", 50.0f, 0.870551f},   // the fifth root
        {"CITY", -5.0f, 0.0f},        // below the smallest: no root of a negative
        {"COUNTRY", 50.0f, 0.707107f},
        {"STATE", 30.0f, 0.0f},       // the only state: no range, the raw size clamped
        {"ISLAND", 40.0f, 1.0f},      // normalised 0.4
        {"ISLAND", 90.0f, 1.0f},
        {"PLANET", 0.5f, 0.5f},       // minimum equals maximum: the raw size
        {"PLANET", 2.5f, 1.0f},
    };
    for (const auto& entry : cases)
    {
        const int32_t type = m_Database->GetTypeID(entry.type);
        EXPECT_NEAR(entry.expected, m_Database->NormalizeSize(static_cast<uint32_t>(type), entry.size), 1e-5f)
            << entry.type << " " << entry.size;
    }
}

TEST_F(KitObjectsDBTest, UpperCaseFollowsUnicodeNotTheProcessLocale)
{
    EXPECT_EQ(L"KÖLN ÄQUATOR", Orbelline3D::ToUpperWide(L"Köln Äquator"));
    EXPECT_EQ(L"МОСКВА", Orbelline3D::ToUpperWide(L"москва"));
    EXPECT_EQ(L"Köln", Orbelline3D::Utf8ToWide("K\xC3\xB6ln"));
    EXPECT_THROW(Orbelline3D::Utf8ToWide("K\xC3ln"), std::range_error);
}

TEST_F(KitObjectsDBTest, ASecondInstanceIsRefusedAndTheFirstGoesOn)
{
    EXPECT_ANY_THROW(CObjectsDB("objects.db", "en"));
    EXPECT_EQ(m_Database.get(), CObjectsDB::getSingletonPtr());
    EXPECT_EQ(3, m_Database->GetTypeID("CITY"));
}

TEST_F(KitObjectsDBTest, FourThreadsAtOnceEachGetTheirOwnAnswers)
{
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([this, t, &wrong] {
            for (int i = 0; i < 200; ++i)
            {
                OrbellineObject object;
                const int32_t id = t % 2 == 0 ? 10 : 11;
                const bool found = m_Database->GetOrbellineObject(id, object, false);
                if (!found || object.objectID != id || object.label != (id == 10 ? L"Paris" : L"Köln"))
                    ++wrong;
                if (m_Database->GetObjectsWithType(t + 1).empty() || m_Database->GetWeatherID(10) != 2988507)
                    ++wrong;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(0, wrong.load());
}

TEST_F(ObjectsDBTest, TheFileIsFoundByItsBareNameInAnyCase)
{
    m_Root.AddFolder(ObjectsDBKitFolder());
    for (const char* name : {"/nonexistent/dir/objects.db", "Objects.db"})
    {
        CObjectsDB db(name, "en");
        EXPECT_EQ(3, db.GetTypeID("CITY")) << name;
        OrbellineObject cologne;
        EXPECT_TRUE(db.GetOrbellineObject(11, cologne, false)) << name;
        EXPECT_EQ(L"Cologne", cologne.label);
    }
    EXPECT_EQ(nullptr, CObjectsDB::getSingletonPtr());
}

TEST_F(ObjectsDBTest, AFolderNamedWithUriSignsIsOpenedLikeAnyOther)
{
    // "#" and "?" would cut the path short in the database's URI, "%" would escape.
    const std::string folder = TestPaths::MakeTempDir("ObjectsDbUriSigns") + "/Maps #2?x=%41";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(ObjectsDBKitFolder() + "/objects.db", folder + "/objects.db");
    m_Root.AddFolder(folder);
    CObjectsDB db("objects.db", "en");
    EXPECT_EQ(3, db.GetTypeID("CITY"));
}

TEST_F(ObjectsDBTest, FailedOpensThrowAndLeaveNoInstance)
{
    m_Root.AddFolder(TestDatabaseFolder("NoAliases"));
    const struct
    {
        const char* name;
        const char* words;
    } cases[] = {
        {"objects.db", "Can't prepare statement: "},        // a table missing
        {"foo.db", "sqlite3_open_v2 failed ("},             // not a name the file system serves
    };
    for (const auto& entry : cases)
    {
        EXPECT_EQ(0u, OpenFailure(entry.name).rfind(entry.words, 0)) << entry.name << ": " << OpenFailure(entry.name);
        EXPECT_EQ(nullptr, CObjectsDB::getSingletonPtr());
    }
}

TEST_F(ObjectsDBTest, AMissingFileReadsAsAnEmptyDatabase)
{
    EXPECT_EQ(0u, OpenFailure("objects.db").rfind("Can't prepare statement: ", 0));
    // After a failed construction a good one opens: nothing was left registered.
    m_Root.AddFolder(ObjectsDBKitFolder());
    CObjectsDB db("objects.db", "en");
    EXPECT_EQ(3, db.GetTypeID("CITY"));
}

TEST_F(ObjectsDBTest, WithoutANameQueriesGiveTheirDefaultsAndSayWhy)
{
    m_Root.AddFolder(ObjectsDBKitFolder());
    {
        LogCapture log;
        CObjectsDB db("", "en");
        EXPECT_EQ(0, db.GetTypeID("CITY"));
        EXPECT_EQ("UNKNOWN", db.GetTypeName(3));
        EXPECT_EQ(-1, db.GetWeatherID(10));
        OrbellineObject object;
        EXPECT_FALSE(db.GetOrbellineObject(20, object, false));
        EXPECT_FLOAT_EQ(0.5f, db.NormalizeSize(3, 0.5f));
        EXPECT_TRUE(log.Contains("DB isn't initialized."));
        EXPECT_TRUE(log.Contains("Statement GetWeatherID is not ready or not found."));
    }
    // The next database knows its own star and city types.
    CObjectsDB db("objects.db", "en");
    OrbellineObject sirius;
    EXPECT_TRUE(db.GetOrbellineObject(20, sirius, false));
    EXPECT_NEAR(0.870551f, db.NormalizeSize(3, 50.0f), 1e-5f);
}

TEST_F(ObjectsDBTest, ABadLabelThrowsAndTheNextQueryWorks)
{
    m_Root.AddFolder(TestDatabaseFolder("BadLabel"));
    CObjectsDB db("objects.db", "de");
    OrbellineObject object;
    EXPECT_THROW(db.GetOrbellineObject(11, object, false), std::range_error);
    // The lock went with the exception: another thread gets in.
    bool found = false;
    std::thread([&] { found = db.GetOrbellineObject(10, object, false); }).join();
    EXPECT_TRUE(found);
    EXPECT_EQ(L"Paris", object.label);
}

TEST_F(ObjectsDBTest, OpeningASecondFileMakesTheFirstStale)
{
    m_Root.AddFolder(ObjectsDBKitFolder());
    ASSERT_TRUE(Orbelline3D::OgreVfs::Register());
    sqlite3* first = nullptr;
    sqlite3* second = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2("file:objects.db", &first, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                         Orbelline3D::OgreVfs::kName));
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2("file:objects.db", &second, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                         Orbelline3D::OgreVfs::kName));
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(second, "SELECT COUNT(*) FROM objects;", nullptr, nullptr, nullptr));
    EXPECT_EQ(SQLITE_ERROR, sqlite3_exec(first, "SELECT COUNT(*) FROM objects;", nullptr, nullptr, nullptr))
        << sqlite3_errmsg(first);
    sqlite3_close_v2(first);
    sqlite3_close_v2(second);
    Orbelline3D::OgreVfs::Unregister();
}

class ObjectsDBClockTest : public SceneTimeTest
{
protected:
    EngineTestRoot m_Root;
};

TEST_F(ObjectsDBClockTest, SqlSeesTheScenesDate)
{
    m_Root.AddFolder(ObjectsDBKitFolder());
    StandClockAt(UtcTime(2000, 1, 1, 12));
    Orbelline3D::GetTimeSettings().SetOffset(1.5);
    ASSERT_TRUE(Orbelline3D::OgreVfs::Register());
    sqlite3* connection = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2("file:objects.db", &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                         Orbelline3D::OgreVfs::kName));
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(connection, "SELECT julianday('now');", -1, &statement, nullptr));
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(statement));
    EXPECT_NEAR(2451546.5, sqlite3_column_double(statement, 0), 1e-6) << "2000-01-01 12:00 and a day and a half";
    sqlite3_finalize(statement);
    sqlite3_close_v2(connection);
    Orbelline3D::OgreVfs::Unregister();
}

// The scene's tuning moves the clock on the render thread while a query
// reads it on another: every date read is one the settings made (the race
// itself is the thread sanitizer's to see).
TEST_F(ObjectsDBClockTest, QueriesReadTheClockWhileTheTuningMovesIt)
{
    m_Root.AddFolder(ObjectsDBKitFolder());
    StandClockAt(UtcTime(2000, 1, 1, 12));
    TuningControl tuning;
    Orbelline3D::RegisterTimeParameters(tuning);
    ASSERT_TRUE(Orbelline3D::OgreVfs::Register());
    sqlite3* connection = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2("file:objects.db", &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                         Orbelline3D::OgreVfs::kName));
    std::atomic<bool> done{false};
    std::atomic<size_t> reads{0};
    std::vector<double> dates;
    std::thread query([&] {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(connection, "SELECT julianday('now');", -1, &statement, nullptr) != SQLITE_OK)
            return;
        while (!done)
        {
            if (sqlite3_step(statement) == SQLITE_ROW)
                dates.push_back(sqlite3_column_double(statement, 0));
            sqlite3_reset(statement);
            ++reads;
        }
        sqlite3_finalize(statement);
    });
    // The tuning moves the clock until the query has read it a few hundred times.
    for (int i = 0; reads < 500 && i < 10000000; ++i)
    {
        tuning.SetParameter("TimeOffset.Days", static_cast<float>(i % 2));
        tuning.SetParameter("TimeSpeed", static_cast<float>(1 + i % 3));
    }
    done = true;
    query.join();
    sqlite3_close_v2(connection);
    Orbelline3D::OgreVfs::Unregister();

    ASSERT_FALSE(dates.empty());
    for (double date : dates)
    {
        const bool made = std::fabs(date - 2451545.0) < 1e-6 || std::fabs(date - 2451546.0) < 1e-6;
        ASSERT_TRUE(made) << std::setprecision(12) << date;
    }
}

// Every truncation at 1 KiB steps: an exception, or answers that are the
// whole file's or a part of them, never data the file does not hold.
TEST_F(ObjectsDBTest, TruncatedFilesGiveAnExceptionOrLessNeverMore)
{
    const std::string whole = ReadBytes(ObjectsDBKitFolder() + "/objects.db");
    ASSERT_GT(whole.size(), 4096u);
    const std::string folder = TestPaths::MakeTempDir("TruncatedObjectsDb");
    // In place before the folder is indexed.
    std::ofstream(folder + "/objects.db", std::ios::binary) << whole;
    m_Root.AddFolder(folder);
    const auto isPartOf = [](const IdSet& part, const IdSet& all) {
        for (int32_t id : part)
        {
            if (!all.count(id))
                return false;
        }
        return true;
    };
    int opened = 0;
    for (size_t size = 0; size < whole.size(); size += 1024)
    {
        {
            std::ofstream file(folder + "/objects.db", std::ios::binary | std::ios::trunc);
            file.write(whole.data(), static_cast<std::streamsize>(size));
        }
        try
        {
            CObjectsDB db("objects.db", "en");
            ++opened;
            const int32_t city = db.GetTypeID("CITY");
            EXPECT_TRUE(city == 0 || city == 3) << size;
            EXPECT_TRUE(isPartOf(db.GetObjectsWithType(1), kKitCountries)) << size;
            EXPECT_TRUE(isPartOf(db.GetObjectTypeList(), kKitTypes)) << size;
            OrbellineObject object;
            if (db.GetOrbellineObject(10, object, false))
            {
                EXPECT_EQ(L"Paris", object.label) << size;
            }
            const int32_t weather = db.GetWeatherID(10);
            EXPECT_TRUE(weather == -1 || weather == 2988507) << size;
        }
        catch (const Ogre::Exception&)
        {
        }
        catch (const std::range_error&)
        {
        }
        EXPECT_EQ(nullptr, CObjectsDB::getSingletonPtr());
    }
    std::cout << opened << " of " << (whole.size() + 1023) / 1024 << " truncations opened\n";
}
