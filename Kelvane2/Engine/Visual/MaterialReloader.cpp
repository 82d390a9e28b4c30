#include "MaterialReloader.h"

#include "GeometryHelpers.h"

#include <algorithm>

template <> MaterialReloader* Ogre::Singleton<MaterialReloader>::msSingleton = nullptr;

uint64_t MaterialReloader::AddCallback(const std::string& materialName, ReloadFunction function)
{
    m_Entries.push_back(Entry{++m_LastId, materialName, std::move(function)});
    return m_LastId;
}

void MaterialReloader::RemoveCallback(uint64_t id)
{
    m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(), [id](const Entry& entry) { return entry.id == id; }),
                    m_Entries.end());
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
