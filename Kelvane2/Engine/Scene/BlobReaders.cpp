#include "BlobReaders.h"

#include "BlobCursor.h"
#include "EngineException.h"
#include "util.h"

#include <OgreHardwareBufferManager.h>
#include <OgreMesh.h>
#include <OgreSubMesh.h>
#include <OgreVertexIndexData.h>

#include <utility>
#include <vector>

// Every reader checks its whole record before it changes anything, so a bad
// record leaves no half-filled output behind.
namespace
{
struct SubMeshRecord
{
    uint32_t operationType;
    Ogre::HardwareIndexBuffer::IndexType indexType;
    uint32_t indexCount;
    const uint8_t* indices;
    VertexDataRecord vertexData;
};

[[noreturn]] void FailRecord(const BlobCursor& cursor, const std::string& description)
{
    ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS, description, cursor.GetSource());
}

void CheckElements(const BlobCursor& cursor, const VertexDataRecord& record)
{
    for (size_t i = 0; i < record.elements.size(); ++i)
    {
        const VertexElementRecord& element = record.elements[i];
        if (element.type > Ogre::VET_USHORT4_NORM)
            FailRecord(cursor, FormatString("Vertex element %zu has the unknown type %u.", i, unsigned(element.type)));
        if (element.semantic < Ogre::VES_POSITION || element.semantic > Ogre::VES_TANGENT)
            FailRecord(cursor, FormatString("Vertex element %zu has the unknown semantic %u.", i,
                                            unsigned(element.semantic)));
        if (element.source >= record.buffers.size())
            FailRecord(cursor, FormatString("Vertex element %zu uses buffer %u of %zu.", i, unsigned(element.source),
                                            record.buffers.size()));
        const uint64_t end = static_cast<uint64_t>(element.offset) +
                             Ogre::VertexElement::getTypeSize(static_cast<Ogre::VertexElementType>(element.type));
        const uint32_t vertexSize = record.buffers[element.source].vertexSize;
        if (end > vertexSize)
            FailRecord(cursor, FormatString("Vertex element %zu ends at byte %llu of a %u-byte vertex.", i,
                                            static_cast<unsigned long long>(end), vertexSize));
    }
}

SubMeshRecord ParseSubMesh(BlobCursor& cursor)
{
    SubMeshRecord record;
    record.operationType = cursor.ReadU32();
    const uint32_t indexSize = cursor.ReadU32();
    if (indexSize != 2 && indexSize != 4)
        FailRecord(cursor, FormatString("Sub-mesh indices of %u bytes; only 2 and 4 are known.", indexSize));
    record.indexType = indexSize == 2 ? Ogre::HardwareIndexBuffer::IT_16BIT : Ogre::HardwareIndexBuffer::IT_32BIT;
    record.indexCount = cursor.ReadU32();
    record.indices = cursor.ReadBytes(static_cast<uint64_t>(indexSize) * record.indexCount);
    record.vertexData = ParseVertexData(cursor);
    return record;
}

Ogre::HardwareBufferManager& BufferManager(const std::string& source)
{
    Ogre::HardwareBufferManager* manager = Ogre::HardwareBufferManager::getSingletonPtr();
    if (!manager)
        ENGINE_EXCEPT(ENGINE_ERR_INVALID_STATE, "No hardware buffer manager exists.", source);
    return *manager;
}

void WriteWhole(Ogre::HardwareBuffer& buffer, const uint8_t* bytes)
{
    if (buffer.getSizeInBytes() > 0)
        buffer.writeData(0, buffer.getSizeInBytes(), bytes, true);
}

void BuildVertexData(Ogre::VertexData* vertexData, const VertexDataRecord& record, const std::string& source)
{
    Ogre::HardwareBufferManager& manager = BufferManager(source);
    for (const VertexElementRecord& element : record.elements)
    {
        vertexData->vertexDeclaration->addElement(element.source, element.offset,
                                                  static_cast<Ogre::VertexElementType>(element.type),
                                                  static_cast<Ogre::VertexElementSemantic>(element.semantic),
                                                  element.index);
    }
    vertexData->vertexStart = 0;
    vertexData->vertexCount = record.vertexCount;
    for (size_t j = 0; j < record.buffers.size(); ++j)
    {
        const VertexBufferRecord& buffer = record.buffers[j];
        Ogre::HardwareVertexBufferSharedPtr vertexBuffer = manager.createVertexBuffer(
            buffer.vertexSize, record.vertexCount, Ogre::HardwareBuffer::HBU_STATIC, false);
        vertexData->vertexBufferBinding->setBinding(static_cast<unsigned short>(j), vertexBuffer);
        WriteWhole(*vertexBuffer, buffer.bytes);
    }
}
}

std::string ParsePaddedString(BlobCursor& cursor)
{
    const uint32_t length = cursor.ReadU32();
    const uint8_t* bytes = cursor.ReadBytes(length);
    cursor.ReadBytes((4 - length % 4) % 4);
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

VertexDataRecord ParseVertexData(BlobCursor& cursor)
{
    VertexDataRecord record;
    const uint32_t elementCount = cursor.ReadU32();
    // The bytes must be there before anything is reserved for them.
    BlobCursor elements(cursor.ReadBytes(12ull * elementCount), 12ull * elementCount, cursor.GetSource());
    record.elements.reserve(elementCount);
    for (uint32_t i = 0; i < elementCount; ++i)
    {
        VertexElementRecord element;
        element.offset = elements.ReadU32();
        element.source = elements.ReadU16();
        element.type = elements.ReadU16();
        element.semantic = elements.ReadU16();
        element.index = elements.ReadU16();
        record.elements.push_back(element);
    }

    record.vertexCount = cursor.ReadU32();
    const uint32_t bufferCount = cursor.ReadU32();
    for (uint32_t j = 0; j < bufferCount; ++j)
    {
        VertexBufferRecord buffer;
        buffer.vertexSize = cursor.ReadU32();
        buffer.bytes = cursor.ReadBytes(static_cast<uint64_t>(buffer.vertexSize) * record.vertexCount);
        record.buffers.push_back(buffer);
    }
    CheckElements(cursor, record);
    return record;
}

size_t ReadPaddedString(std::string& out, const uint8_t* p, size_t available)
{
    BlobCursor cursor(p, available, "ReadPaddedString");
    out = ParsePaddedString(cursor);
    return cursor.GetOffset();
}

size_t ReadStringMap(std::map<std::string, std::string>& out, const uint8_t* p, size_t available)
{
    BlobCursor cursor(p, available, "ReadStringMap");
    const uint32_t count = cursor.ReadU32();
    std::vector<std::pair<std::string, std::string>> pairs;
    for (uint32_t i = 0; i < count; ++i)
    {
        std::string key = ParsePaddedString(cursor);
        std::string value = ParsePaddedString(cursor);
        pairs.emplace_back(std::move(key), std::move(value));
    }
    for (std::pair<std::string, std::string>& pair : pairs)
        out[pair.first] = std::move(pair.second);
    return cursor.GetOffset();
}

size_t ReadVertexData(Ogre::VertexData* vertexData, const uint8_t* p, size_t available)
{
    BlobCursor cursor(p, available, "ReadVertexData");
    if (!vertexData)
        FailRecord(cursor, "No vertex data to fill.");
    const VertexDataRecord record = ParseVertexData(cursor);
    BuildVertexData(vertexData, record, cursor.GetSource());
    return cursor.GetOffset();
}

size_t ReadSubMeshBlocks(const Ogre::MeshPtr& mesh, const uint8_t* p, size_t available)
{
    BlobCursor cursor(p, available, "ReadSubMeshBlocks");
    if (!mesh)
        FailRecord(cursor, "No mesh to fill.");

    const uint32_t subMeshCount = cursor.ReadU32();
    std::vector<SubMeshRecord> records;
    for (uint32_t i = 0; i < subMeshCount; ++i)
        records.push_back(ParseSubMesh(cursor));
    Ogre::Vector3 minimum, maximum;
    for (float* component : {&minimum.x, &minimum.y, &minimum.z, &maximum.x, &maximum.y, &maximum.z})
        *component = cursor.ReadF32();
    // Also false for NaN corners.
    if (!(minimum.x <= maximum.x && minimum.y <= maximum.y && minimum.z <= maximum.z))
        FailRecord(cursor, "The bounding box's minimum lies beyond its maximum.");

    Ogre::HardwareBufferManager& manager = BufferManager(cursor.GetSource());
    for (const SubMeshRecord& record : records)
    {
        Ogre::SubMesh* subMesh = mesh->createSubMesh();
        subMesh->useSharedVertices = false;
        subMesh->operationType = static_cast<Ogre::RenderOperation::OperationType>(record.operationType & 0xFF);
        subMesh->vertexData = OGRE_NEW Ogre::VertexData();

        Ogre::HardwareIndexBufferSharedPtr indexBuffer = manager.createIndexBuffer(
            record.indexType, record.indexCount, Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY, false);
        subMesh->indexData->indexBuffer = indexBuffer;
        subMesh->indexData->indexStart = 0;
        subMesh->indexData->indexCount = record.indexCount;
        WriteWhole(*indexBuffer, record.indices);

        BuildVertexData(subMesh->vertexData, record.vertexData, cursor.GetSource());
    }
    mesh->_setBounds(Ogre::AxisAlignedBox(minimum, maximum), true);
    return cursor.GetOffset();
}
