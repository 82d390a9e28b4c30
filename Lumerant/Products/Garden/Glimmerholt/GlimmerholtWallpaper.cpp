#include "Garden/Glimmerholt/GlimmerholtWallpaper.h"

const std::vector<std::string>& GlimmerholtWallpaper::OwnFolders()
{
    // The program lists "Resources/Base/Textures" recursively, which finds the
    // files below it only by their path ("Effects/SnowParticle.tga"): the
    // snowfall asks for its textures by name and needs their own folder.
    static const std::vector<std::string> folders = {"Resources/Effects/StarrySky",
                                                     "Resources/Base/Materials/Glimmerholt",
                                                     "Resources/Base/Textures/Effects"};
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
