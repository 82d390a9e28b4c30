#include "MaterialReloader.h"

#include "GeometryHelpers.h"

template <> MaterialReloader* Ogre::Singleton<MaterialReloader>::msSingleton = nullptr;

void MaterialReloader::AddCallback(const std::string& materialName, ReloadFunction function)
{
    m_Entries.push_back(Entry{materialName, std::move(function)});
}

void MaterialReloader::ReloadMaterials()
{
    for (const Entry& entry : m_Entries)
    {
        if (entry.function)
            entry.function(entry.materialName);
        ReassignMaterialToEntities(entry.materialName);
    }
}
