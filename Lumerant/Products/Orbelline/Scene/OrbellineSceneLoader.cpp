#include "Orbelline/Scene/OrbellineSceneLoader.h"

#include "Orbelline/Scene/OrbellineMapKind.h"

#include <OgreResourceGroupManager.h>

#include <algorithm>
#include <regex>

namespace Orbelline3D
{
namespace
{
const char* const kImageExtensions[] = {".tga", ".png"};

void AddOnce(std::vector<std::string>& names, const std::string& name)
{
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}
}

std::vector<std::string> OrbellineSceneLoader::Candidates(const std::string& name) const
{
    static const std::regex withExtension("(.*)\\..*");
    static const std::regex variant(std::string("(.*)") + kVariantSuffixPattern + "$");
    std::smatch parts;
    if (name.size() > kLongestVariantName || !std::regex_match(name, parts, withExtension))
        return {};
    const std::string base = parts[1];

    std::vector<std::string> candidates;
    for (const std::string& tag : {m_MapLetter + m_ModeCode, m_MapLetter, m_ModeCode, "G" + m_ModeCode,
                                   std::string("G"), std::string("Ondr"), std::string()})
        AddOnce(candidates, std::regex_replace(base, variant, tag.empty() ? "$1$4" : "$1_" + tag + "$4"));
    AddOnce(candidates, base);
    return candidates;
}

bool OrbellineSceneLoader::FindTextureImage(const std::string& name, std::string& resolved)
{
    std::vector<std::string> extensions = GetTextureExtensions();
    extensions.insert(extensions.end(), std::begin(kImageExtensions), std::end(kImageExtensions));
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    for (const std::string& candidate : Candidates(name))
        for (const std::string& extension : extensions)
            if (groups.resourceExistsInAnyGroup(candidate + extension))
            {
                resolved = candidate + extension;
                return true;
            }
    resolved = name;
    return false;
}
}
