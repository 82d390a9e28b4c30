#pragma once

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One sub-mesh of a test mesh.
struct TestMeshPart
{
    std::vector<Ogre::Vector3> ownVertices; // empty: uses the mesh's shared vertices
    std::vector<uint32_t> indices;
    bool wideIndices = false;
    size_t indexStart = 0;
};

// A manual mesh of the "General" group made from positions and triangle
// indices, for engine tests without a render system (a HeadlessSceneRoot
// keeps its buffers in system memory). Each vertex holds a normal before its
// position, so the position does not sit at offset 0; the mesh's bounds
// enclose every position exactly, without padding.
Ogre::MeshPtr MakeTestMesh(const std::string& name, const std::vector<Ogre::Vector3>& sharedVertices,
                           const std::vector<TestMeshPart>& parts);
