#include "Orbelline/ObjectsDB/OgreVfs.h"

#include "Orbelline/Time/TimeSettings.h"

#include <TFile.h>

#include <OgreResourceGroupManager.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

namespace Orbelline3D
{
namespace
{
// The one file served; every other one is stale.
std::atomic<OgreVfsFile*> g_CurrentFile{nullptr};

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string BareName(const std::string& name)
{
    const size_t slash = name.find_last_of("/\\");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// A resource whose name equals name but for case, or empty.
std::string FindIgnoringCase(const std::string& name)
{
    Ogre::ResourceGroupManager* groups = Ogre::ResourceGroupManager::getSingletonPtr();
    if (!groups)
        return std::string();
    const std::string wanted = Lowered(name);
    for (const std::string& group : groups->getResourceGroups())
    {
        const Ogre::StringVectorPtr names = groups->findResourceNames(group, "*");
        for (const std::string& candidate : *names)
        {
            if (Lowered(candidate) == wanted)
                return candidate;
        }
    }
    return std::string();
}

// The exact name first; scenes spell the database's name differently.
std::shared_ptr<TFile> OpenResource(const std::string& name)
{
    auto file = std::make_shared<TFile>(name, true);
    if (file->data)
        return file;
    const std::string other = FindIgnoringCase(name);
    if (other.empty() || other == name)
        return file;
    return std::make_shared<TFile>(other, true);
}

OgreVfsFile* Served(sqlite3_file* file)
{
    OgreVfsFile* served = reinterpret_cast<OgreVfsFile*>(file);
    return served == g_CurrentFile.load() ? served : nullptr;
}

int Close(sqlite3_file* file)
{
    OgreVfsFile* own = reinterpret_cast<OgreVfsFile*>(file);
    OgreVfsFile* expected = own;
    const bool current = g_CurrentFile.compare_exchange_strong(expected, nullptr);
    // A stale file still gives its memory back: SQLite frees the record after this.
    own->~OgreVfsFile();
    return current ? SQLITE_OK : SQLITE_ERROR;
}

// SQLite asks for whole pages; what lies past the data reads as zeros.
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    OgreVfsFile* served = Served(file);
    if (!served)
        return SQLITE_ERROR;
    if (amount < 0 || offset < 0)
        return SQLITE_IOERR_READ;
    const TFile* data = served->file.get();
    const uint64_t size = data && data->data ? data->size : 0;
    const uint64_t start = static_cast<uint64_t>(offset);
    const uint64_t available = start < size ? std::min<uint64_t>(size - start, static_cast<uint64_t>(amount)) : 0;
    if (available > 0)
        std::memcpy(buffer, data->data + start, static_cast<size_t>(available));
    if (available == static_cast<uint64_t>(amount))
        return SQLITE_OK;
    std::memset(static_cast<char*>(buffer) + available, 0, static_cast<size_t>(amount - available));
    return SQLITE_IOERR_SHORT_READ;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size)
{
    OgreVfsFile* served = Served(file);
    if (!served)
        return SQLITE_ERROR;
    *size = served->file && served->file->data ? static_cast<sqlite3_int64>(served->file->size) : 0;
    return SQLITE_OK;
}

int Lock(sqlite3_file* file, int)
{
    return Served(file) ? SQLITE_OK : SQLITE_ERROR;
}

int FileControl(sqlite3_file* file, int, void*)
{
    return Served(file) ? SQLITE_OK : SQLITE_ERROR;
}

// Reported as held so that SQLite never takes a journal for a hot one.
int CheckReservedLock(sqlite3_file* file, int* out)
{
    OgreVfsFile* served = Served(file);
    if (!served)
        return SQLITE_ERROR;
    *out = served->file ? 1 : 0;
    return SQLITE_OK;
}

int DeviceCharacteristics(sqlite3_file* file)
{
    return Served(file) ? SQLITE_IOCAP_IMMUTABLE : 0;
}

const sqlite3_io_methods kFileMethods = {
    1,                     // iVersion
    Close,                 // xClose
    Read,                  // xRead
    nullptr,               // xWrite
    nullptr,               // xTruncate
    nullptr,               // xSync
    FileSize,              // xFileSize
    Lock,                  // xLock
    Lock,                  // xUnlock
    CheckReservedLock,     // xCheckReservedLock
    FileControl,           // xFileControl
    nullptr,               // xSectorSize
    DeviceCharacteristics, // xDeviceCharacteristics
    nullptr,               // xShmMap
    nullptr,               // xShmLock
    nullptr,               // xShmBarrier
    nullptr,               // xShmUnmap
    nullptr,               // xFetch
    nullptr,               // xUnfetch
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int, int*)
{
    // SQLite reads pMethods even when the open fails.
    file->pMethods = nullptr;
    if (!name || Lowered(name).find("objects.db") == std::string::npos)
        return SQLITE_ERROR;
    OgreVfsFile* opened = new (file) OgreVfsFile();
    opened->base.pMethods = &kFileMethods;
    opened->file = OpenResource(BareName(name));
    g_CurrentFile.store(opened);
    return SQLITE_OK;
}

int Access(sqlite3_vfs*, const char*, int, int* out)
{
    *out = 1;
    return SQLITE_OK;
}

// Only the bare file name counts: the resource locations say where it is.
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    const std::string bare = BareName(name);
    if (size <= 0 || bare.size() + 1 > static_cast<size_t>(size))
        return SQLITE_CANTOPEN;
    std::memcpy(out, bare.c_str(), bare.size() + 1);
    return SQLITE_OK;
}

int CurrentTime(sqlite3_vfs*, double* out)
{
    *out = OgreVfs::CurrentJulianDay();
    return SQLITE_OK;
}

int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out)
{
    *out = static_cast<sqlite3_int64>(OgreVfs::CurrentJulianDay() * 8.64e7);
    return SQLITE_OK;
}

sqlite3_vfs g_Vfs = {
    1,                                // iVersion
    static_cast<int>(sizeof(OgreVfsFile)), // szOsFile
    255,                              // mxPathname
    nullptr,                          // pNext
    OgreVfs::kName,                   // zName
    nullptr,                          // pAppData
    Open,                             // xOpen
    nullptr,                          // xDelete
    Access,                           // xAccess
    FullPathname,                     // xFullPathname
    nullptr,                          // xDlOpen
    nullptr,                          // xDlError
    nullptr,                          // xDlSym
    nullptr,                          // xDlClose
    nullptr,                          // xRandomness
    nullptr,                          // xSleep
    CurrentTime,                      // xCurrentTime
    nullptr,                          // xGetLastError
    CurrentTimeInt64,                 // xCurrentTimeInt64
    nullptr,                          // xSetSystemCall
    nullptr,                          // xGetSystemCall
    nullptr,                          // xNextSystemCall
};
}

bool OgreVfs::Register()
{
    return sqlite3_vfs_register(&g_Vfs, 0) == SQLITE_OK;
}

void OgreVfs::Unregister()
{
    sqlite3_vfs_unregister(&g_Vfs);
}

double OgreVfs::CurrentJulianDay()
{
    return GetTimeSettings().GetJulianDate();
}
}
