#include "Common/Starry Sky/StarMesh.h"

#include <EngineLog.h>
#include <RandomGenerators.h>
#include <util.h>

#include <OgreHardwareBufferManager.h>
#include <OgreMeshManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>

#include <cmath>

namespace StarMesh
{
const float kCornerUV[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};

std::array<Ogre::Vector3, 4> Quad(const Ogre::Vector3& p, float edge)
{
    const Ogre::Vector3 across =
        (std::fabs(p.x) > std::fabs(p.z) ? Ogre::Vector3(-p.y, p.x, 0.0f) : Ogre::Vector3(0.0f, -p.z, p.y))
            .normalisedCopy();
    const Ogre::Vector3 side = p.normalisedCopy().crossProduct(across);
    const Ogre::Vector3 t1 = across * edge;
    const Ogre::Vector3 t2 = side * edge;
    std::array<Ogre::Vector3, 4> corners;
    corners[0] = p - (t1 + t2) * 0.5f;
    corners[1] = corners[0] + t2;
    corners[2] = corners[1] + t1;
    corners[3] = corners[2] - t2;
    return corners;
}

const char* const kSpaceParameters[5] = {"StarrySky.Space.Roll", "StarrySky.Space.Pitch", "StarrySky.Space.Yaw",
                                         "StarrySky.Space.Scale", "StarrySky.Space.Offset"};
const float kSpaceDefaults[5] = {-0.19f, 0.46f, -1.02f, 1.0f, 0.0f};

TwinklePhases& SharedTwinklePhases()
{
    const float pi = 3.14159265f;
    static TwinklePhases phases{RandomFloat(0.0f, 1.0f) * pi, RandomFloat(0.0f, 1.0f) * pi};
    return phases;
}

void TurnSpaceNode(Ogre::SceneNode& node, float roll, float pitch, float yaw)
{
    node.setOrientation(Ogre::Quaternion::IDENTITY);
    node.yaw(Ogre::Radian(yaw));
    node.pitch(Ogre::Radian(pitch));
    node.roll(Ogre::Radian(roll));
}

size_t VertexSize(Layout layout)
{
    return layout == Layout::Field ? 32 : 56;
}

namespace
{
void Declare(Ogre::VertexDeclaration& declaration, Layout layout)
{
    size_t offset = 0;
    const auto add = [&](Ogre::VertexElementType type, Ogre::VertexElementSemantic semantic, unsigned short index) {
        offset += declaration.addElement(0, offset, type, semantic, index).getSize();
    };
    if (layout == Layout::Field)
    {
        add(Ogre::VET_FLOAT3, Ogre::VES_POSITION, 0);
    }
    else
    {
        add(Ogre::VET_FLOAT4, Ogre::VES_POSITION, 0);
        add(Ogre::VET_FLOAT3, Ogre::VES_NORMAL, 0);
    }
    add(Ogre::VET_UBYTE4_NORM, Ogre::VES_DIFFUSE, 0);
    add(Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
    add(Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 1);
    if (layout == Layout::ScaledInShader)
        add(Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 2);
}

uint16_t* LockIndices(Ogre::HardwareIndexBuffer& buffer)
{
    try
    {
        return static_cast<uint16_t*>(buffer.lock(Ogre::HardwareBuffer::HBL_DISCARD));
    }
    catch (const Ogre::Exception&)
    {
        return nullptr;
    }
}
}

Ogre::MeshPtr Create(const std::string& name, size_t stars, Layout layout, const std::string& material,
                     const char* source, int line)
{
    const Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(name, "General");
    Ogre::SubMesh* subMesh = mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->operationType = Ogre::RenderOperation::OT_TRIANGLE_LIST;
    subMesh->vertexData = new Ogre::VertexData();
    subMesh->vertexData->vertexStart = 0;
    subMesh->vertexData->vertexCount = stars * 4;
    Declare(*subMesh->vertexData->vertexDeclaration, layout);
    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    subMesh->vertexData->vertexBufferBinding->setBinding(
        0, buffers.createVertexBuffer(VertexSize(layout), stars * 4, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY));

    const size_t indexCount = stars * 6;
    subMesh->indexData->indexBuffer = buffers.createIndexBuffer(Ogre::HardwareIndexBuffer::IT_16BIT, indexCount,
                                                                Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    subMesh->indexData->indexStart = 0;
    subMesh->indexData->indexCount = indexCount;
    if (uint16_t* index = LockIndices(*subMesh->indexData->indexBuffer))
    {
        for (size_t i = 0; i < stars; ++i)
        {
            const uint16_t first = static_cast<uint16_t>(i * 4);
            const uint16_t quad[] = {first, uint16_t(first + 1), uint16_t(first + 2),
                                     uint16_t(first + 2), uint16_t(first + 3), first};
            std::copy(std::begin(quad), std::end(quad), index + i * 6);
        }
        subMesh->indexData->indexBuffer->unlock();
    }
    else
    {
        LogEngineMessage(FormatString("Error: Can't lock index buffer. (%s:%i)", source, line));
    }
    subMesh->setMaterialName(material, Ogre::RGN_AUTODETECT);
    mesh->_setBounds(Ogre::AxisAlignedBox::BOX_INFINITE, true);
    mesh->load();
    return mesh;
}
}
