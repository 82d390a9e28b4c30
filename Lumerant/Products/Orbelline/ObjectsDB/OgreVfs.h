#pragma once

#include <sqlite3.h>

#include <memory>

class TFile;

namespace Orbelline3D
{
// The SQLite file system "ogreVfs" through which the objects database is
// read: it opens one file whose name holds "objects.db" (any case) by its
// bare name in the resource locations, through the engine's file layer, so
// the database is found like any other resource. It serves that one file
// read-only and immutable (no journal, no locks); opening another makes the
// first stale, and every method of a stale file answers SQLITE_ERROR. Its
// clock is the scene's clock (GetTimeSettings).
class OgreVfs
{
public:
    static constexpr const char* kName = "ogreVfs";

    // Makes the file system known to SQLite (not as its default); true on success.
    static bool Register();
    static void Unregister();

    // The scene's Julian date, as SQLite's date functions see it.
    static double CurrentJulianDay();
};

// The open file: SQLite's file header, then the whole file held in memory.
struct OgreVfsFile
{
    sqlite3_file base;
    std::shared_ptr<TFile> file;
};
}
