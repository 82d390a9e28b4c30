#pragma once

#include <LMSceneHost.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Garden
{
// The host of a garden: the program's water and waterfall templates
// ("Resources/Base/Effects") beside the scene's content, and the garden's
// own values file ("<garden>_values.txt" of the shared kit). The garden's
// host gives that name as kValuesFile and a public static Configure(Scene&)
// that sets the new application up (scene pack, skybox, fish, sounds),
// which tests call too. A garden that needs more folders passes them after
// the templates' (ownFolders). GUI thread.
template <typename Host, typename Scene>
class GardenHost : public LMSceneHost<Scene>
{
public:
    GardenHost(const std::string& displayName, const std::filesystem::path& contentFolder,
               const std::map<std::string, std::string>& options, const std::vector<std::string>& ownFolders = {})
        : LMSceneHost<Scene>(displayName, contentFolder, options, WithTemplates(ownFolders))
    {
    }

protected:
    static std::vector<std::string> WithTemplates(const std::vector<std::string>& ownFolders)
    {
        std::vector<std::string> folders = {"Resources/Base/Effects"};
        folders.insert(folders.end(), ownFolders.begin(), ownFolders.end());
        return folders;
    }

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
