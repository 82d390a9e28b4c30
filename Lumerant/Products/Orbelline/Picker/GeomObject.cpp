#include "Orbelline/Picker/GeomObject.h"

#include <BlobCursor.h>
#include <DebugLines.h>
#include <GeometryHelpers.h>

#include <OgreEntity.h>
#include <OgreMath.h>
#include <OgreSceneNode.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace Orbelline3D
{
namespace
{
Ogre::Vector3 ReadVector(BlobCursor& cursor)
{
    const float x = cursor.ReadF32();
    const float y = cursor.ReadF32();
    const float z = cursor.ReadF32();
    return Ogre::Vector3(x, y, z);
}

// Calls visit (a, b, c) for each triangle in index order until it answers
// true; a triangle with an index past the vertices is skipped.
template <typename Visit>
void VisitTriangles(const std::vector<Ogre::Vector3>& vertices, const std::vector<uint16_t>& indices, Visit visit)
{
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size())
            continue;
        if (visit(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]))
            return;
    }
}

float ReadFloatAt(const uint8_t* bytes)
{
    float value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}
}

CObjectPicker::CGeomObject::CGeomObject(Ogre::Entity* entity, const std::unordered_set<uint32_t>& ids)
    : CObject(ids)
{
    CopyMeshGeometry(entity);
    if (Ogre::SceneNode* node = entity->getParentSceneNode())
    {
        m_Position = node->_getDerivedPosition();
        m_Scale = node->_getDerivedScale();
        m_Orientation = node->_getDerivedOrientation();
    }
}

CObjectPicker::CGeomObject::CGeomObject(Ogre::SceneNode* node, const std::unordered_set<uint32_t>& ids)
    : CObject(ids)
    , m_Node(node)
{
}

CObjectPicker::CGeomObject::CGeomObject(BlobCursor& cursor, const std::unordered_set<uint32_t>& ids,
                                        const Ogre::Vector3& position, const Ogre::Quaternion& orientation,
                                        const Ogre::Vector3& scale)
    : CObject(ids)
    , m_Position(position)
    , m_Scale(scale)
    , m_Orientation(orientation)
{
    const Ogre::Vector3 minimum = ReadVector(cursor);
    const Ogre::Vector3 maximum = ReadVector(cursor);
    const Ogre::Vector3 bodyPosition = ReadVector(cursor);
    const uint32_t vertexCount = cursor.ReadU32();
    const uint8_t* vertexBytes = cursor.ReadBytes(uint64_t(vertexCount) * 12);
    const uint32_t indexCount = cursor.ReadU32();
    const uint8_t* indexBytes = cursor.ReadBytes(uint64_t(indexCount) * 4);

    m_Vertices.resize(vertexCount);
    for (uint32_t i = 0; i < vertexCount; ++i)
    {
        const uint8_t* vertex = vertexBytes + size_t(i) * 12;
        m_Vertices[i] = Ogre::Vector3(ReadFloatAt(vertex), ReadFloatAt(vertex + 4), ReadFloatAt(vertex + 8));
    }
    m_Indices.resize(indexCount);
    for (uint32_t i = 0; i < indexCount; ++i)
    {
        const uint8_t* index = indexBytes + size_t(i) * 4;
        m_Indices[i] = static_cast<uint16_t>(index[0] | (index[1] << 8));
    }
    m_LocalBox.setExtents(minimum, maximum);
    m_Position = bodyPosition;
}

void CObjectPicker::CGeomObject::CopyMeshGeometry(Ogre::Entity* entity)
{
    std::vector<uint32_t> indices;
    GetMeshVerticesAndIndices(entity->getMesh(), m_Vertices, indices, Ogre::Matrix4::IDENTITY);
    m_Indices.assign(indices.size(), 0);
    for (size_t i = 0; i < indices.size(); ++i)
        m_Indices[i] = static_cast<uint16_t>(indices[i]);
    m_LocalBox = entity->getBoundingBox();
}

bool CObjectPicker::CGeomObject::IsHeightScaled() const
{
    return std::fabs(m_fScaleFactor - 1.0f) > std::numeric_limits<float>::epsilon();
}

Ogre::Vector3 CObjectPicker::CGeomObject::ScaleHeight(const Ogre::Vector3& point) const
{
    const float length = point.length();
    if (length <= 0.0f)
        return point;
    return point / length * ((length - m_fGlobeRadius) * m_fScaleFactor + m_fGlobeRadius);
}

Ogre::Matrix4 CObjectPicker::CGeomObject::GetWorldTransform() const
{
    if (m_Node)
        return m_Node->_getFullTransform();
    Ogre::Matrix4 transform;
    transform.makeTransform(m_Position, m_Scale, m_Orientation);
    return transform;
}

void CObjectPicker::CGeomObject::GetWorldGeometry(std::vector<Ogre::Vector3>& vertices,
                                                  std::vector<uint16_t>& indices, bool withoutHeightScaling) const
{
    const Ogre::Vector3 position = m_Node ? m_Node->_getDerivedPosition() : m_Position;
    const Ogre::Quaternion orientation = m_Node ? m_Node->_getDerivedOrientation() : m_Orientation;
    const Ogre::Vector3 scale = m_Node ? m_Node->_getDerivedScale() : m_Scale;
    const bool heightScaled = IsHeightScaled() && !withoutHeightScaling;
    vertices.resize(m_Vertices.size());
    for (size_t i = 0; i < m_Vertices.size(); ++i)
    {
        const Ogre::Vector3 world = position + orientation * (scale * m_Vertices[i]);
        vertices[i] = heightScaled ? ScaleHeight(world) : world;
    }
    indices = m_Indices;
}

bool CObjectPicker::CGeomObject::IntersectsBounds(const Ogre::Ray& ray, float, float) const
{
    if (IsHeightScaled())
    {
        std::vector<Ogre::Vector3> vertices;
        std::vector<uint16_t> indices;
        GetWorldGeometry(vertices, indices, false);
        Ogre::AxisAlignedBox box;
        for (const Ogre::Vector3& vertex : vertices)
            box.merge(vertex);
        return Ogre::Math::intersects(ray, box).first;
    }
    const Ogre::Matrix4 inverse = GetWorldTransform().inverse();
    const Ogre::Vector3 origin = inverse * ray.getOrigin();
    const Ogre::Vector3 ahead = inverse * (ray.getOrigin() + ray.getDirection());
    return Ogre::Math::intersects(Ogre::Ray(origin, ahead - origin), m_LocalBox).first;
}

CObjectPicker::Hit CObjectPicker::CGeomObject::Intersect(const Ogre::Ray& ray, float, float) const
{
    std::vector<Ogre::Vector3> vertices;
    std::vector<uint16_t> indices;
    GetWorldGeometry(vertices, indices, false);
    Hit hit{false, ray.getOrigin()};
    VisitTriangles(vertices, indices, [&](const Ogre::Vector3& a, const Ogre::Vector3& b, const Ogre::Vector3& c) {
        const Ogre::Vector3 normal = (b - a).crossProduct(c - a).normalisedCopy();
        const Ogre::RayTestResult test = Ogre::Math::intersects(ray, a, b, c, normal, true, true);
        if (test.first)
            hit = {true, ray.getPoint(test.second)};
        return test.first;
    });
    return hit;
}

Ogre::Vector3 CObjectPicker::CGeomObject::GetPosition() const
{
    return ScaleHeight(m_Node ? m_Node->_getDerivedPosition() : m_Position);
}

void CObjectPicker::CGeomObject::SetScale(float globeRadius, float heightScale)
{
    m_fGlobeRadius = globeRadius;
    m_fScaleFactor = heightScale;
}

void CObjectPicker::CGeomObject::DebugDraw()
{
    std::vector<Ogre::Vector3> vertices;
    std::vector<uint16_t> indices;
    GetWorldGeometry(vertices, indices, false);
    DebugLines& lines = DebugLines::Shared();
    VisitTriangles(vertices, indices, [&](const Ogre::Vector3& a, const Ogre::Vector3& b, const Ogre::Vector3& c) {
        lines.AddLine(a, b, Ogre::ColourValue::White);
        lines.AddLine(b, c, Ogre::ColourValue::White);
        lines.AddLine(c, a, Ogre::ColourValue::White);
        return false;
    });
}
}
