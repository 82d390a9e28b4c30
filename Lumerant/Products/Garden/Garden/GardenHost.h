#pragma once

#include <LMSceneHost.h>

#include <filesystem>
#include <map>
#include <string>

namespace Garden
{
// The host of a garden: the program's water and waterfall templates
// ("Resources/Base/Effects") beside the scene's content, and the garden's
// own values file ("<garden>_values.txt" of the shared kit). The garden's
// host gives that name as kValuesFile and a public static Configure(Scene&)
// that sets the new application up (scene pack, skybox, fish, sounds),
// which tests call too. GUI thread.
template <typename Host, typename Scene>
class GardenHost : public LMSceneHost<Scene>
{
public:
    GardenHost(const std::string& displayName, const std::filesystem::path& contentFolder,
               const std::map<std::string, std::string>& options)
        : LMSceneHost<Scene>(displayName, contentFolder, options, {"Resources/Base/Effects"})
    {
    }

protected:
    Scene* MakeApplication() override
    {
        auto* scene = new Scene();
        Host::Configure(*scene);
        return scene;
    }

    void FillRenderWindowParams(std::map<std::string, std::string>& params) override
    {
        LMSceneHost<Scene>::FillRenderWindowParams(params);
        params["values.txt"] = Host::kValuesFile;
    }
};
}
