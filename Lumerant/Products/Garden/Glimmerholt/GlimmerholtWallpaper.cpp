#include "Garden/Glimmerholt/GlimmerholtWallpaper.h"

const std::vector<std::string>& GlimmerholtWallpaper::OwnFolders()
{
    static const std::vector<std::string> folders = {"Resources/Effects/StarrySky",
                                                     "Resources/Base/Materials/Glimmerholt"};
    return folders;
}

GlimmerholtWallpaper::GlimmerholtWallpaper(const std::string& displayName, const std::filesystem::path& contentFolder,
                                           const std::map<std::string, std::string>& options)
    : GardenHost(displayName, contentFolder, options, OwnFolders())
{
}

void GlimmerholtWallpaper::Configure(Glimmerholt& scene)
{
    scene.m_sceneFile = "Glimmerholt.SSS";
    scene.SetSkyboxFile("");
    scene.m_useRefractionDefines = true;
    scene.useColourTextures = true;
}
