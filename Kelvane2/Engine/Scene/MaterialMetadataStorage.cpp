#include "MaterialMetadataStorage.h"

#include "EngineLog.h"
#include "ProgramDefines.h"

#include <util.h>

#include <OgreMaterial.h>

#include <nlohmann/json.hpp>

#include <exception>
#include <utility>

template <>
MaterialMetadataStorage* Ogre::Singleton<MaterialMetadataStorage>::msSingleton = nullptr;

namespace
{
int DiffuseMixType(const std::string& mode, const std::string& materialName)
{
    static const std::pair<const char*, int> kModes[] = {
        {"MULTIPLY", 1}, {"OVERLAY", 2}, {"ADD", 3}, {"COLOR", 4}, {"SCREEN", 5},
    };
    for (const auto& [name, value] : kModes)
    {
        if (mode == name)
            return value;
    }
    LogEngineMessage(FormatString("ProcessMaterialMetadata: unexpected diffuse mix mode (%s) in material %s.",
                                  mode.c_str(), materialName.c_str()));
    return 1;
}
}

MaterialMetadataStorage& MaterialMetadataStorage::Instance()
{
    if (!msSingleton)
        msSingleton = new MaterialMetadataStorage();
    return *msSingleton;
}

const std::string& MaterialMetadataStorage::GetMetadata(const std::string& materialName) const
{
    static const std::string kNone;
    const auto found = m_Metadata.find(materialName);
    return found == m_Metadata.end() ? kNone : found->second;
}

void MaterialMetadataStorage::ProcessMaterialMetadata(const Ogre::MaterialPtr& material)
{
    if (!material)
        return;
    const std::string& metadata = Instance().GetMetadata(material->getName());
    if (metadata.empty())
        return;
    try
    {
        const nlohmann::json document = nlohmann::json::parse(metadata);
        if (!document.is_object() || !document.contains("diffuseMixMode"))
        {
            LogEngineMessage(FormatString("ProcessMaterialMetadata: unexpected metadata (%s)", metadata.c_str()));
            return;
        }
        const nlohmann::json& mode = document["diffuseMixMode"];
        if (!mode.is_string())
        {
            LogEngineMessage("ProcessMaterialMetadata: diffuseMixMode must be a string value.");
            return;
        }
        const int mixType = DiffuseMixType(mode.get<std::string>(), material->getName());
        AddMaterialProgramDefines(material, FormatString("MatDiffMixType=%i", mixType), "MatDiffMixType.*", "");
    }
    catch (const std::exception& error)
    {
        LogEngineMessage(FormatString("ProcessMaterialMetadata: invalid metadata (%s)", metadata.c_str()));
        LogEngineMessage(FormatString("ProcessMaterialMetadata: %s", error.what()));
    }
}
