#pragma once

#include "Orbelline/Picker/ObjectPicker.h"

#include <OgreAxisAlignedBox.h>
#include <OgreMatrix4.h>
#include <OgreQuaternion.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

class BlobCursor;

namespace Ogre
{
class Entity;
class SceneNode;
}

namespace Orbelline3D
{
// A pick object made of a helper mesh: the mesh's triangles in local space
// with a world transform, either kept from creation or read from a node the
// object follows (ships move). Points on the globe follow the height scale:
// p becomes p/|p| * ((|p| - R) * k + R).
class CObjectPicker::CGeomObject : public CObjectPicker::CObject
{
public:
    // Static geometry: the mesh, and the transform the entity's node holds now.
    CGeomObject(Ogre::Entity* entity, const std::unordered_set<uint32_t>& ids);
    // Geometry that follows the node; CopyMeshGeometry fills it.
    CGeomObject(Ogre::SceneNode* node, const std::unordered_set<uint32_t>& ids);
    // Reads one pick geometry body (box, position, vertices, indices) and
    // moves the cursor past it; the body's position replaces the given one.
    // A count past the data raises before anything is kept.
    CGeomObject(BlobCursor& cursor, const std::unordered_set<uint32_t>& ids, const Ogre::Vector3& position,
                const Ogre::Quaternion& orientation, const Ogre::Vector3& scale);

    bool IntersectsBounds(const Ogre::Ray& ray, float screenX, float screenY) const override;
    // The first triangle in index order that the ray meets, either face.
    CObjectPicker::Hit Intersect(const Ogre::Ray& ray, float screenX, float screenY) const override;
    Ogre::Vector3 GetPosition() const override;
    void SetScale(float globeRadius, float heightScale) override;
    int GetType() const override { return kGeometry; }
    void DebugDraw() override;

    // Copies the positions and the 16-bit indices of the entity's mesh; the
    // box becomes the entity's.
    void CopyMeshGeometry(Ogre::Entity* entity);
    // The vertices in the world (height-scaled unless asked not to) and the indices.
    void GetWorldGeometry(std::vector<Ogre::Vector3>& vertices, std::vector<uint16_t>& indices,
                          bool withoutHeightScaling) const;
    // The full world transform: the node's, or the stored one.
    Ogre::Matrix4 GetWorldTransform() const;

    const Ogre::AxisAlignedBox& GetLocalBox() const { return m_LocalBox; }
    Ogre::SceneNode* GetNode() const { return m_Node; }
    const std::vector<Ogre::Vector3>& GetLocalVertices() const { return m_Vertices; }
    const std::vector<uint16_t>& GetIndices() const { return m_Indices; }
    float GetGlobeRadius() const { return m_fGlobeRadius; }
    float GetScaleFactor() const { return m_fScaleFactor; }

    Ogre::Vector3 m_Position = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_Scale = Ogre::Vector3::UNIT_SCALE;
    Ogre::Quaternion m_Orientation = Ogre::Quaternion::IDENTITY;

private:
    bool IsHeightScaled() const;
    Ogre::Vector3 ScaleHeight(const Ogre::Vector3& point) const;

    std::vector<Ogre::Vector3> m_Vertices;
    std::vector<uint16_t> m_Indices;
    float m_fGlobeRadius = 0.0f;
    float m_fScaleFactor = 1.0f;
    Ogre::AxisAlignedBox m_LocalBox{Ogre::Vector3(-0.5f), Ogre::Vector3(0.5f)};
    Ogre::SceneNode* m_Node = nullptr;
};
}
