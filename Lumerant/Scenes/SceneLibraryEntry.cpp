// The scenes library's entry point: the wallpaper factory as the program's
// SceneLibrary calls it.
#include "LMScenePlayer.h"
#include "LMScreensaver.h"
#include "SceneLibrary.h"
#include "WallpaperFactory.h"

extern "C" ScenePlayer* LumerantCreateScenePlayer(const std::string& className,
                                                  const std::filesystem::path& contentFolder,
                                                  const SceneLibrary::Options& options)
{
    const auto found = WallpaperFactory::FindClass(className);
    if (found == WallpaperFactory::ClassMapEnd())
        return nullptr;
    return new LMScenePlayer(found->second(contentFolder, options));
}
