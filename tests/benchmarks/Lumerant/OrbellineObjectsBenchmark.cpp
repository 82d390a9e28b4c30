// The objects database and the wide lines: GetOrbellineObject over 10,000
// ids against the same prepared query run on SQLite's own file system (the
// "ratio" counter, ours over SQLite's; "ratio_immutable" against SQLite's
// file system told that the file never changes, as ours is, so that it
// neither locks nor rereads the header for every query), and one refill of
// a line of 16,384 points, the most 16-bit indices reach.
#include "Lumerant/Products/Orbelline/LineBuffers.h"

#include "Orbelline/Lines/LineDrawer.h"
#include "Orbelline/Lines/LineRenderable.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"

#include <EngineTestRoot.h>
#include <HeadlessSceneRoot.h>
#include <TestPaths.h>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace
{
constexpr int kQueries = 10000;
const int32_t kObjectIDs[] = {10, 11, 13, 20, 21, 30, 31, 40, 41, 50, 51, 60, 70, 80, 90};
constexpr int kObjectCount = static_cast<int>(sizeof(kObjectIDs) / sizeof(kObjectIDs[0]));

const char* const kObjectSql =
    "SELECT objectLabels.label, objects.*, labelProps.* FROM objects, objectLabels, labelProps WHERE objects.id = ? "
    "AND objectLabels.objectID = objects.id AND objectLabels.lang = ? AND labelProps.objectID = objects.id;";

using Clock = std::chrono::steady_clock;

double SecondsOfDatabaseQueries(Orbelline3D::CObjectsDB& db)
{
    const Clock::time_point start = Clock::now();
    Orbelline3D::OrbellineObject object;
    for (int i = 0; i < kQueries; ++i)
        benchmark::DoNotOptimize(db.GetOrbellineObject(kObjectIDs[i % kObjectCount], object, false));
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double SecondsOfPlainQueries(sqlite3_stmt* statement)
{
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kQueries; ++i)
    {
        sqlite3_reset(statement);
        sqlite3_bind_int(statement, 1, kObjectIDs[i % kObjectCount]);
        sqlite3_bind_text(statement, 2, "en", -1, SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW)
        {
            benchmark::DoNotOptimize(sqlite3_column_text(statement, 0));
            benchmark::DoNotOptimize(sqlite3_column_double(statement, 4));
            benchmark::DoNotOptimize(sqlite3_column_text(statement, 9));
        }
    }
    sqlite3_reset(statement);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The object query prepared on a connection of SQLite's own file system.
struct PlainQuery
{
    explicit PlainQuery(const std::string& uri)
    {
        if (sqlite3_open_v2(uri.c_str(), &connection, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(connection, kObjectSql, -1, &statement, nullptr) != SQLITE_OK)
            statement = nullptr;
    }
    ~PlainQuery()
    {
        sqlite3_finalize(statement);
        sqlite3_close_v2(connection);
    }

    sqlite3* connection = nullptr;
    sqlite3_stmt* statement = nullptr;
};

void BM_OrbellineObjectQueries(benchmark::State& state)
{
    const std::string folder = TestPaths::BinDir() + "/Resources/OrbellineLite";
    EngineTestRoot root;
    root.AddFolder(folder);
    Orbelline3D::CObjectsDB db("objects.db", "en");
    PlainQuery plain("file:" + folder + "/objects.db");
    PlainQuery immutable("file:" + folder + "/objects.db?immutable=1");
    if (!plain.statement || !immutable.statement)
    {
        state.SkipWithError("the kit's objects.db does not open");
        return;
    }

    double ours = 0.0;
    double theirs = 0.0;
    double theirsImmutable = 0.0;
    for (auto _ : state)
    {
        const double seconds = SecondsOfDatabaseQueries(db);
        ours += seconds;
        state.SetIterationTime(seconds);
        theirs += SecondsOfPlainQueries(plain.statement);
        theirsImmutable += SecondsOfPlainQueries(immutable.statement);
    }
    state.counters["ratio"] = theirs > 0.0 ? ours / theirs : 0.0;
    state.counters["ratio_immutable"] = theirsImmutable > 0.0 ? ours / theirsImmutable : 0.0;
    state.counters["queries"] = benchmark::Counter(static_cast<double>(kQueries) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OrbellineObjectQueries)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OrbellineLineRefill(benchmark::State& state)
{
    constexpr size_t kPoints = 16384;
    HeadlessSceneRoot root;
    Orbelline3D::CLineRenderable line("OrbellineGrid");
    AttachLineBuffers(line, *root.GetBuffers(), LineBufferSpec{kPoints, 0, true});
    const uint32_t colour = 0xFFFFFFFFu;
    for (auto _ : state)
    {
        Orbelline3D::LineDrawer drawer(line);
        drawer.MoveTo(Ogre::Vector3(1000, 0, 0), Ogre::Vector2::ZERO);
        for (size_t i = 1; i < kPoints; ++i)
        {
            const float angle = static_cast<float>(i) * 0.000383f;
            drawer.LineTo(Ogre::Vector3(1000 * std::cos(angle), 1000 * std::sin(angle), 0), colour,
                          Ogre::Vector2(static_cast<float>(i), 0));
        }
    }
    state.counters["points"] = benchmark::Counter(static_cast<double>(kPoints) * state.iterations(),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OrbellineLineRefill)->Unit(benchmark::kMillisecond);
}
