#pragma once

#include "Orbelline/Lighting/OrbellineMaterialManager.h"

#include <OgreMeshManager.h>

#include <cstddef>
#include <vector>

// Pieces of what a mode could leave behind on the scene, for the modes' tests.

// The entries of the material manager's six material sets, in a fixed order.
inline std::vector<size_t> MaterialSetSizes(const Orbelline3D::COrbellineMaterialManager& materials)
{
    return {materials.m_simpleMaterials.size(),
            materials.m_dayNightSimpleMaterials.size(),
            materials.m_scatteringMaterials.size(),
            materials.m_heightReductionMaterials.size(),
            materials.m_scatteringNightLightMaterials.size(),
            materials.m_dayNightSimpleNightLightMaterials.size()};
}

// The meshes the mesh manager holds.
inline size_t MeshCount()
{
    size_t meshes = 0;
    for (auto iterator = Ogre::MeshManager::getSingleton().getResourceIterator(); iterator.hasMoreElements();
         iterator.moveNext())
        ++meshes;
    return meshes;
}
