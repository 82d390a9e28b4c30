#pragma once

#include <OgreMatrix4.h>
#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <cstddef>
#include <cstdint>
#include <string>

// Copies the triangles of a mesh into two new arrays, which the caller releases
// with delete[]: the positions of all sub-meshes transformed by transform (the
// shared vertex data once, where its first user stands) and their indices as
// 32-bit values into that array, whole triangles only. Returns the number of
// sub-meshes.
size_t GetMeshInformation(const Ogre::MeshPtr& mesh, size_t& vertexCount, Ogre::Vector3*& vertices,
                          size_t& indexCount, uint32_t*& indices, const Ogre::Matrix4& transform);

// Gives every sub-entity of the first scene manager that shows a material of
// this name the material of that name again, so that a material removed and
// re-created under the same name reaches the entities that used the old one.
void ReassignMaterialToEntities(const std::string& materialName);
