#include "Orbelline/Grid/GridGeometry.h"

#include "Orbelline/Lines/LineVertex.h"

#include <GeometryHelpers.h>

#include <OgreHardwareBufferManager.h>
#include <OgreMath.h>
#include <OgreQuaternion.h>

namespace Orbelline3D
{
namespace
{
// Room for the two join indices of each further run of a line.
constexpr size_t kJoinIndices = 1002;
}

void CreateLineRenderOperation(Ogre::RenderOperation& operation, uint64_t pointCount)
{
    using namespace Ogre;
    HardwareBufferManager& buffers = HardwareBufferManager::getSingleton();
    auto* vertexData = new VertexData();
    VertexDeclaration* declaration = vertexData->vertexDeclaration;
    declaration->addElement(0, offsetof(LineVertex, position), VET_FLOAT3, VES_POSITION);
    declaration->addElement(0, offsetof(LineVertex, incoming), VET_FLOAT3, VES_NORMAL);
    declaration->addElement(0, offsetof(LineVertex, outgoing), VET_FLOAT3, VES_BINORMAL);
    declaration->addElement(0, offsetof(LineVertex, corner), VET_FLOAT2, VES_TEXTURE_COORDINATES, 0);
    declaration->addElement(0, offsetof(LineVertex, colour), VET_UBYTE4_NORM, VES_DIFFUSE);
    declaration->addElement(1, 0, VET_FLOAT2, VES_TEXTURE_COORDINATES, 1);
    const size_t vertices = static_cast<size_t>(pointCount) * 4;
    vertexData->vertexBufferBinding->setBinding(
        0, buffers.createVertexBuffer(sizeof(LineVertex), vertices, HBU_CPU_TO_GPU));
    vertexData->vertexBufferBinding->setBinding(
        1, buffers.createVertexBuffer(declaration->getVertexSize(1), vertices, HBU_CPU_TO_GPU));
    vertexData->vertexCount = 0;

    auto* indexData = new IndexData();
    indexData->indexCount = vertices + kJoinIndices;
    indexData->indexBuffer = buffers.createIndexBuffer(HardwareIndexBuffer::IT_16BIT, indexData->indexCount,
                                                       HBU_CPU_TO_GPU);
    operation.vertexData = vertexData;
    operation.indexData = indexData;
    operation.useIndexes = true;
    operation.operationType = RenderOperation::OT_TRIANGLE_STRIP;
}

float CreateCaptionArc(float step, const float& latitude, float radius)
{
    using namespace Ogre;
    const Quaternion up(Radian(Degree(latitude)), Vector3::NEGATIVE_UNIT_X);
    const Vector3 start = up * Vector3(0.0f, -radius, 0.0f);
    float length = 0.0f;
    Vector3 previous = start;
    for (int k = 1; k <= 4; ++k)
    {
        const Quaternion east(Radian(Degree(static_cast<float>(k) * step)), Vector3::UNIT_Z);
        const Vector3 point = east * start;
        length += previous.distance(point);
        previous = point;
    }
    return length;
}

Ogre::Vector3 GlobePoint(float latitude, float longitude, float radius)
{
    Ogre::Vector3 point;
    SphericalToCartesian(point, latitude, longitude, radius);
    return point;
}

GlobeAngles AnglesOf(const Ogre::Vector3& point)
{
    Ogre::Vector3 axis = Ogre::Vector3::UNIT_Z;
    Ogre::Vector3 reference = Ogre::Vector3::UNIT_Y;
    float yaw = 0.0f;
    float pitch = 0.0f;
    DirectionToYawPitch(point, axis, reference, yaw, pitch);
    GlobeAngles angles;
    angles.longitude = Ogre::Radian(yaw).valueDegrees();
    if (angles.longitude < 0.0f)
        angles.longitude += 360.0f;
    angles.latitude = Ogre::Radian(pitch).valueDegrees();
    return angles;
}

size_t Utf16Length(const std::wstring& text)
{
    size_t length = 0;
    for (const wchar_t c : text)
        length += static_cast<uint32_t>(c) > 0xFFFF ? 2 : 1;
    return length;
}
}
