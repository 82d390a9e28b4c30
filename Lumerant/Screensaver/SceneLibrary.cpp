#include "SceneLibrary.h"

#include <InstallLayout.h>
#include <RuntimeLibrary.h>

#include <QDebug>

#include <dlfcn.h>

// Defined when the program links the scenes itself.
extern "C" ScenePlayer* LumerantCreateScenePlayer(const std::string& className,
                                                  const std::filesystem::path& contentFolder,
                                                  const SceneLibrary::Options& options) __attribute__((weak));

namespace
{
struct SceneLibraryEntries
{
    SceneLibrary::Factory createPlayer = nullptr;
};

bool BindEntries(void* library, SceneLibraryEntries& entries)
{
    return RuntimeLibrary::Bind(library, "LumerantCreateScenePlayer", entries.createPlayer);
}
}

const char* const SceneLibrary::kFileName = "LumerantScenes.so";

SceneLibrary::Factory SceneLibrary::Load()
{
    return Load(InstallLayout::Locate(InstallLayout::Place::Libraries, kFileName).string());
}

SceneLibrary::Factory SceneLibrary::Load(const std::string& path)
{
    if (&LumerantCreateScenePlayer)
        return &LumerantCreateScenePlayer;
    if (const SceneLibraryEntries* entries = RuntimeLibrary::Load(path.c_str(), &BindEntries))
        return entries->createPlayer;
    const char* reason = dlerror();
    qDebug().noquote() << "SceneLibrary : Can't load" << QString::fromStdString(path) << ":"
                       << (reason ? reason : "the library has no scene factory.");
    return nullptr;
}
