#include "BASSLibrary.h"

#include "util.h"
#include <InstallLayout.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <mutex>

#define KELVANE_DEFINE_BASS_POINTER(result, name, parameters) result(*name) parameters = nullptr;
BASS_ENTRY_POINTS(KELVANE_DEFINE_BASS_POINTER)
#undef KELVANE_DEFINE_BASS_POINTER

namespace
{
const char* const kLibraryFileName = "libbass.so";
const int kDefaultDevice = -1;
const uint32_t kOutputRate = 44100;

struct ErrorName
{
    int code;
    const char* name;
};

const ErrorName kErrorNames[] = {
    {BASS_OK, "BASS_OK"},
    {BASS_ERROR_MEM, "BASS_ERROR_MEM"},
    {BASS_ERROR_FILEOPEN, "BASS_ERROR_FILEOPEN"},
    {BASS_ERROR_DRIVER, "BASS_ERROR_DRIVER"},
    {BASS_ERROR_BUFLOST, "BASS_ERROR_BUFLOST"},
    {BASS_ERROR_HANDLE, "BASS_ERROR_HANDLE"},
    {BASS_ERROR_FORMAT, "BASS_ERROR_FORMAT"},
    {BASS_ERROR_POSITION, "BASS_ERROR_POSITION"},
    {BASS_ERROR_INIT, "BASS_ERROR_INIT"},
    {BASS_ERROR_START, "BASS_ERROR_START"},
    {BASS_ERROR_ALREADY, "BASS_ERROR_ALREADY"},
    {BASS_ERROR_NOCHAN, "BASS_ERROR_NOCHAN"},
    {BASS_ERROR_ILLTYPE, "BASS_ERROR_ILLTYPE"},
    {BASS_ERROR_ILLPARAM, "BASS_ERROR_ILLPARAM"},
    {BASS_ERROR_NO3D, "BASS_ERROR_NO3D"},
    {BASS_ERROR_NOEAX, "BASS_ERROR_NOEAX"},
    {BASS_ERROR_DEVICE, "BASS_ERROR_DEVICE"},
    {BASS_ERROR_NOPLAY, "BASS_ERROR_NOPLAY"},
    {BASS_ERROR_FREQ, "BASS_ERROR_FREQ"},
    {BASS_ERROR_NOTFILE, "BASS_ERROR_NOTFILE"},
    {BASS_ERROR_NOHW, "BASS_ERROR_NOHW"},
    {BASS_ERROR_EMPTY, "BASS_ERROR_EMPTY"},
    {BASS_ERROR_NONET, "BASS_ERROR_NONET"},
    {BASS_ERROR_CREATE, "BASS_ERROR_CREATE"},
    {BASS_ERROR_NOFX, "BASS_ERROR_NOFX"},
    {BASS_ERROR_NOTAVAIL, "BASS_ERROR_NOTAVAIL"},
    {BASS_ERROR_DECODE, "BASS_ERROR_DECODE"},
    {BASS_ERROR_DX, "BASS_ERROR_DX"},
    {BASS_ERROR_TIMEOUT, "BASS_ERROR_TIMEOUT"},
    {BASS_ERROR_FILEFORM, "BASS_ERROR_FILEFORM"},
    {BASS_ERROR_SPEAKER, "BASS_ERROR_SPEAKER"},
    {BASS_ERROR_VERSION, "BASS_ERROR_VERSION"},
    {BASS_ERROR_CODEC, "BASS_ERROR_CODEC"},
    {BASS_ERROR_ENDED, "BASS_ERROR_ENDED"},
    {BASS_ERROR_UNKNOWN, "BASS_ERROR_UNKNOWN"},
};

void* LoadLibraryFile()
{
    // Beside the program in a build, in the installation's library folder else.
    const std::string path = InstallLayout::Locate(InstallLayout::Place::Libraries, kLibraryFileName).string();
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return nullptr;
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void UnbindEntryPoints()
{
#define KELVANE_RESET_BASS_POINTER(result, name, parameters) name = nullptr;
    BASS_ENTRY_POINTS(KELVANE_RESET_BASS_POINTER)
#undef KELVANE_RESET_BASS_POINTER
}

bool BindEntryPoints(void* library)
{
    bool complete = true;
#define KELVANE_BIND_BASS_POINTER(result, name, parameters)                                                            \
    name = reinterpret_cast<result(*) parameters>(dlsym(library, #name));                                              \
    complete = complete && name != nullptr;
    BASS_ENTRY_POINTS(KELVANE_BIND_BASS_POINTER)
#undef KELVANE_BIND_BASS_POINTER
    return complete;
}
}

bool LoadBASSLibrary()
{
    static std::mutex s_mutex;
    static bool s_bound = false;
    std::lock_guard<std::mutex> lock(s_mutex);
    if (s_bound)
        return true;
    void* library = LoadLibraryFile();
    if (!library)
        return false;
    // A library without every entry point would be called through null pointers later.
    if (!BindEntryPoints(library))
    {
        UnbindEntryPoints();
        dlclose(library);
        return false;
    }
    s_bound = true;
    return true;
}

bool StartBASSOutput()
{
    return BASS_Init(kDefaultDevice, kOutputRate, BASS_DEVICE_3D, nullptr, nullptr) != 0;
}

std::string GetBASSErrorName()
{
    const int code = BASS_ErrorGetCode ? BASS_ErrorGetCode() : BASS_ERROR_UNKNOWN;
    for (const ErrorName& entry : kErrorNames)
    {
        if (entry.code == code)
            return entry.name;
    }
    return FormatString("%i", code);
}
