#pragma once

#include <OgreHardwareIndexBuffer.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgrePrerequisites.h>

#include <cstdint>
#include <vector>

namespace Braziel3D
{
// The heat haze's sheet: a grid of columns x rows vertices spanned between
// two corner nodes in the plane y = first corner's y, drawn as one triangle
// strip with the material "AirRefraction". Each vertex carries a weight from
// the height profile of a source entity (itself a grid of as many vertices,
// stored row by row and read upside down): 1 at the lowest point, 0 at the
// highest. Built once on the load thread; never changes; owns its node
// "AirRefraction01", the entity "AirRefractionEntity" and the mesh.
//
// A grid needs at least 2 columns and 2 rows, at most 65536 vertices and a
// source of at least as many vertices; otherwise nothing is built and one
// line is logged.
class AirRefractionMesh
{
public:
    // Floats per vertex: position, texture coordinates, weight.
    static constexpr unsigned kFloatsPerVertex = 6;

    AirRefractionMesh(Ogre::SceneManager* sceneManager, unsigned columns, unsigned rows, Ogre::SceneNode* firstCorner,
                      Ogre::SceneNode* secondCorner, Ogre::Entity* source);
    ~AirRefractionMesh();
    AirRefractionMesh(const AirRefractionMesh&) = delete;
    AirRefractionMesh& operator=(const AirRefractionMesh&) = delete;

    bool IsBuilt() const { return m_Node != nullptr; }
    uint16_t GetColumns() const { return m_Columns; }
    uint16_t GetRows() const { return m_Rows; }
    const std::vector<float>& GetVertices() const { return m_Vertices; }
    const std::vector<float>& GetWeights() const { return m_Weights; }
    const std::vector<uint16_t>& GetIndices() const { return m_Indices; }

private:
    // The y of every grid vertex, from the source read upside down; empty when it is too small.
    std::vector<float> ReadHeights(Ogre::Entity* source) const;
    void BuildGeometry(Ogre::SceneNode* firstCorner, Ogre::SceneNode* secondCorner);
    void BuildMesh();

    Ogre::SceneManager* m_SceneManager = nullptr;
    uint16_t m_Columns = 0;
    uint16_t m_Rows = 0;
    std::vector<float> m_Vertices;
    std::vector<float> m_Weights;
    std::vector<uint16_t> m_Indices;
    Ogre::HardwareVertexBufferSharedPtr m_VertexBuffer;
    Ogre::HardwareIndexBufferSharedPtr m_IndexBuffer;
    Ogre::SceneNode* m_Node = nullptr;
    Ogre::Entity* m_Entity = nullptr;
    float m_SpacingX = 0.0f;
    float m_SpacingZ = 0.0f;
    float m_Height = 0.0f;
};
}
