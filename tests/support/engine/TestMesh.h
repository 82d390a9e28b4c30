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

// One sub-mesh of a textured test mesh: positions at the start of each
// vertex, then two texture coordinates (zeros when none are given), 16-bit
// indices, its own vertex data.
struct TexturedPart
{
    std::vector<Ogre::Vector3> positions;
    std::vector<Ogre::Vector2> uvs;
    std::vector<uint16_t> indices;
    std::string material = "BaseWhite";
};

// A manual mesh of the "General" group whose buffers can be read back.
Ogre::MeshPtr MakeTexturedMesh(const std::string& name, const std::vector<TexturedPart>& parts);
// A square of side size in the x-y plane around the origin, its texture spanning it.
TexturedPart Square(float size, const std::string& material);
// A box of 24 vertices (four per face) and 36 indices, from low to high.
TexturedPart Box(const Ogre::Vector3& low, const Ogre::Vector3& high, const std::string& material);
