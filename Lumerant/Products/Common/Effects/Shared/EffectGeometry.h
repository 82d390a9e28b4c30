#pragma once

#include <OgrePrerequisites.h>

#include <cstddef>
#include <cstdint>

// What the effects' hand-made meshes share.

// A new sub-mesh of the mesh with vertex data of its own for vertexCount
// vertices (declaration and buffers still empty), drawn as a triangle list.
Ogre::SubMesh* CreateEffectSubMesh(Ogre::Mesh& mesh, size_t vertexCount);

// Two triangles per quad of four vertices: 4q, 4q+3, 4q+1, 4q+1, 4q+3, 4q+2.
template <typename Index>
void WriteQuadIndices(Index* out, size_t quads)
{
    for (size_t q = 0; q < quads; ++q, out += 6)
    {
        const auto first = static_cast<Index>(4 * q);
        out[0] = first;
        out[1] = static_cast<Index>(first + 3);
        out[2] = static_cast<Index>(first + 1);
        out[3] = static_cast<Index>(first + 1);
        out[4] = static_cast<Index>(first + 3);
        out[5] = static_cast<Index>(first + 2);
    }
}

// Detaches and destroys an effect's entity and removes its mesh from the
// mesh manager; each is left empty. Either may already be empty.
void DestroyEffectGeometry(Ogre::SceneManager* sceneManager, Ogre::Entity*& entity, Ogre::MeshPtr& mesh);
