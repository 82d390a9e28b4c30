#pragma once

#include "Common/Particles/ParticleQuadGeometry.h"

#include <OgreAxisAlignedBox.h>
#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <vector>

namespace Walks
{
// One cell of the snow sparkles' grid: the glints that fall into its box and,
// once the camera has seen it, their mesh "sparkles<n>" (four vertices per
// glint: position, normal, corner; render queue 51, bounded by the box),
// drawn with the material "SnowSparkle" until the owner gives it its own.
// The mesh goes with the block. Render thread.
struct TSparkleBlock
{
    struct Sparkle
    {
        Ogre::Vector3 position;
        Ogre::Vector3 normal;
    };

    static constexpr Ogre::uint8 kRenderQueue = 51;
    static constexpr size_t kVertexSize = 32;

    TSparkleBlock(const Ogre::AxisAlignedBox& blockBox, Ogre::SceneManager* manager);
    TSparkleBlock(const TSparkleBlock&) = delete;
    TSparkleBlock& operator=(const TSparkleBlock&) = delete;

    // Makes the mesh and entity for the glints (the old ones destroyed first); nothing without glints.
    void CreateGeometry();
    // Writes the glints' vertices and draws them all.
    void FillGeometry();
    // Destroys mesh and entity; the block must be built again when seen.
    void DestroyGeometry();
    Ogre::Entity* GetEntity() const { return m_Geometry.GetEntity(); }
    const Ogre::MeshPtr& GetMesh() const { return m_Geometry.GetMesh(); }

    Ogre::AxisAlignedBox box;
    std::vector<Sparkle> sparkles;
    bool dirty = true;
    Ogre::SceneManager* sceneManager = nullptr;

private:
    ParticleQuadGeometry m_Geometry;
};
}
