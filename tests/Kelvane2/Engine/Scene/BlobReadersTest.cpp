#include "BlobReaders.h"

#include "BlobWriter.h"
#include "EngineException.h"
#include "EngineTestRoot.h"

#include <OgreDefaultHardwareBufferManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSubMesh.h>
#include <OgreVertexIndexData.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

namespace
{
const uint16_t kFloat2 = Ogre::VET_FLOAT2;
const uint16_t kFloat3 = Ogre::VET_FLOAT3;
const uint16_t kPosition = Ogre::VES_POSITION;
const uint16_t kTexture = Ogre::VES_TEXTURE_COORDINATES;
const int kNoError = -1;

std::vector<uint8_t> Sequence(size_t count, uint8_t first)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}

// Two buffers: positions (12 bytes a vertex) and texture coordinates (8), three vertices.
BlobWriter& AppendVertexData(BlobWriter& writer)
{
    return writer.U32(2)
        .Element(0, 0, kFloat3, kPosition, 0)
        .Element(0, 1, kFloat2, kTexture, 0)
        .U32(3)
        .U32(2)
        .U32(12)
        .Bytes(Sequence(36, 0))
        .U32(8)
        .Bytes(Sequence(24, 100));
}

std::vector<uint8_t> ReadBack(Ogre::HardwareBuffer& buffer)
{
    std::vector<uint8_t> bytes(buffer.getSizeInBytes());
    buffer.readData(0, bytes.size(), bytes.data());
    return bytes;
}

int ErrorCodeOf(const std::function<void()>& read)
{
    try
    {
        read();
    }
    catch (const Ogre::Exception& e)
    {
        return GetEngineErrorCode(e);
    }
    return kNoError;
}

// Buffers need a hardware buffer manager; the system-memory one serves
// without a render system. It outlives the root and the meshes it frees.
class BlobReadersTest : public ::testing::Test
{
protected:
    Ogre::MeshPtr NewMesh()
    {
        return Ogre::MeshManager::getSingleton().createManual("Blob" + std::to_string(m_Meshes++), "General");
    }

    std::unique_ptr<Ogre::VertexData> NewVertexData() { return std::make_unique<Ogre::VertexData>(); }

    Ogre::DefaultHardwareBufferManager m_Buffers;
    EngineTestRoot m_Root;
    int m_Meshes = 0;
};
}

TEST(ReadPaddedString, ConsumesTheLengthRoundedUpToFourBytes)
{
    struct Case
    {
        std::string text;
        size_t consumed;
    };
    const Case cases[] = {{"", 4}, {"abcd", 8}, {"abcde", 12}, {"ab", 8}};
    for (const Case& c : cases)
    {
        BlobWriter writer;
        writer.PaddedString(c.text).U32(0xCAFE);
        std::string out = "stale";
        EXPECT_EQ(ReadPaddedString(out, writer.Data().data(), writer.Data().size()), c.consumed) << c.text;
        EXPECT_EQ(out, c.text);
    }
}

TEST(ReadStringMap, AddsPairsAndTheLaterOfTwoKeysWins)
{
    std::map<std::string, std::string> map = {{"kept", "old"}, {"name", "old"}};

    BlobWriter empty;
    empty.U32(0);
    EXPECT_EQ(ReadStringMap(map, empty.Data().data(), empty.Data().size()), 4u);
    EXPECT_EQ(map.size(), 2u);

    BlobWriter writer;
    writer.U32(3).PaddedString("name").PaddedString("first").PaddedString("x").PaddedString("").PaddedString("name")
        .PaddedString("second");
    EXPECT_EQ(ReadStringMap(map, writer.Data().data(), writer.Data().size()), writer.Data().size());
    const std::map<std::string, std::string> expected = {{"kept", "old"}, {"name", "second"}, {"x", ""}};
    EXPECT_EQ(map, expected);
}

TEST(BlobReaders, ShortStringRecordsAreRejectedAndChangeNothing)
{
    BlobWriter text;
    text.PaddedString("abcde");
    BlobWriter map;
    map.U32(2).PaddedString("k1").PaddedString("v1").PaddedString("k2").PaddedString("value2");

    for (size_t length = 0; length < text.Data().size(); ++length)
    {
        std::string out = "keep";
        EXPECT_EQ(ErrorCodeOf([&] { ReadPaddedString(out, text.Data().data(), length); }), ENGINE_ERR_INVALIDPARAMS)
            << length;
        EXPECT_EQ(out, "keep");
    }
    for (size_t length = 0; length < map.Data().size(); ++length)
    {
        std::map<std::string, std::string> out = {{"k1", "keep"}};
        EXPECT_EQ(ErrorCodeOf([&] { ReadStringMap(out, map.Data().data(), length); }), ENGINE_ERR_INVALIDPARAMS)
            << length;
        EXPECT_EQ(out, (std::map<std::string, std::string>{{"k1", "keep"}}));
    }

    // A length that no block could hold is refused before anything is allocated.
    BlobWriter huge;
    huge.U32(0xFFFFFFFF).U32(0);
    std::string out;
    EXPECT_EQ(ErrorCodeOf([&] { ReadPaddedString(out, huge.Data().data(), huge.Data().size()); }),
              ENGINE_ERR_INVALIDPARAMS);
}

TEST_F(BlobReadersTest, VertexDataFillsDeclarationAndBuffers)
{
    BlobWriter writer;
    AppendVertexData(writer).U32(0xCAFE);
    std::unique_ptr<Ogre::VertexData> vertexData = NewVertexData();

    EXPECT_EQ(ReadVertexData(vertexData.get(), writer.Data().data(), writer.Data().size()), writer.Data().size() - 4);

    const Ogre::VertexDeclaration::VertexElementList& elements = vertexData->vertexDeclaration->getElements();
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements.front().getSemantic(), Ogre::VES_POSITION);
    EXPECT_EQ(elements.front().getType(), Ogre::VET_FLOAT3);
    EXPECT_EQ(elements.back().getSource(), 1);
    EXPECT_EQ(elements.back().getSemantic(), Ogre::VES_TEXTURE_COORDINATES);
    EXPECT_EQ(vertexData->vertexStart, 0u);
    EXPECT_EQ(vertexData->vertexCount, 3u);

    Ogre::VertexBufferBinding* binding = vertexData->vertexBufferBinding;
    ASSERT_EQ(binding->getBufferCount(), 2u);
    EXPECT_EQ(binding->getBuffer(0)->getVertexSize(), 12u);
    EXPECT_EQ(binding->getBuffer(0)->getUsage(), Ogre::HardwareBuffer::HBU_STATIC);
    EXPECT_EQ(ReadBack(*binding->getBuffer(0)), Sequence(36, 0));
    EXPECT_EQ(ReadBack(*binding->getBuffer(1)), Sequence(24, 100));
}

TEST_F(BlobReadersTest, SubMeshBlocksAppendSubMeshesAtUnalignedOffsets)
{
    BlobWriter writer;
    writer.U32(2);
    // Index size 2 and three indices: the vertex block starts at byte 18 of the record.
    writer.U32(0x0104).U32(2).U32(3).U16(0).U16(1).U16(2);
    AppendVertexData(writer);
    writer.U32(Ogre::RenderOperation::OT_LINE_LIST).U32(4).U32(2).U32(2).U32(1);
    AppendVertexData(writer);
    writer.F32(-1).F32(-2).F32(-3).F32(1).F32(2).F32(3);

    Ogre::MeshPtr mesh = NewMesh();
    EXPECT_EQ(ReadSubMeshBlocks(mesh, writer.Data().data(), writer.Data().size()), writer.Data().size());
    ASSERT_EQ(mesh->getNumSubMeshes(), 2u);

    const Ogre::SubMesh* first = mesh->getSubMesh(0);
    EXPECT_FALSE(first->useSharedVertices);
    EXPECT_EQ(first->operationType, Ogre::RenderOperation::OT_TRIANGLE_LIST);
    EXPECT_EQ(first->indexData->indexCount, 3u);
    EXPECT_EQ(first->indexData->indexBuffer->getType(), Ogre::HardwareIndexBuffer::IT_16BIT);
    EXPECT_EQ(first->indexData->indexBuffer->getUsage(), Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY);
    EXPECT_EQ(ReadBack(*first->indexData->indexBuffer), (std::vector<uint8_t>{0, 0, 1, 0, 2, 0}));
    EXPECT_EQ(ReadBack(*first->vertexData->vertexBufferBinding->getBuffer(0)), Sequence(36, 0));
    EXPECT_EQ(ReadBack(*first->vertexData->vertexBufferBinding->getBuffer(1)), Sequence(24, 100));

    const Ogre::SubMesh* second = mesh->getSubMesh(1);
    EXPECT_EQ(second->operationType, Ogre::RenderOperation::OT_LINE_LIST);
    EXPECT_EQ(second->indexData->indexBuffer->getType(), Ogre::HardwareIndexBuffer::IT_32BIT);
    EXPECT_EQ(ReadBack(*second->indexData->indexBuffer), (std::vector<uint8_t>{2, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(second->vertexData->vertexCount, 3u);

    // The box, widened by the mesh manager's padding on every side.
    const Ogre::Real pad = Ogre::MeshManager::getSingleton().getBoundsPaddingFactor();
    const Ogre::Vector3 half(1, 2, 3);
    EXPECT_TRUE(mesh->getBounds().getMinimum().positionEquals(-half - 2 * half * pad, 1e-5f));
    EXPECT_TRUE(mesh->getBounds().getMaximum().positionEquals(half + 2 * half * pad, 1e-5f));
}

TEST_F(BlobReadersTest, EmptySubMeshListOnlySetsTheBounds)
{
    BlobWriter writer;
    writer.U32(0).F32(0).F32(0).F32(0).F32(4).F32(4).F32(4);
    Ogre::MeshPtr mesh = NewMesh();
    EXPECT_EQ(ReadSubMeshBlocks(mesh, writer.Data().data(), writer.Data().size()), 28u);
    EXPECT_EQ(mesh->getNumSubMeshes(), 0u);
    EXPECT_GE(mesh->getBounds().getMaximum().x, 4.0f);
}

TEST_F(BlobReadersTest, ShortMeshRecordsAreRejectedAndAddNothing)
{
    BlobWriter vertices;
    AppendVertexData(vertices);
    BlobWriter subMeshes;
    subMeshes.U32(1).U32(4).U32(2).U32(3).U16(0).U16(1).U16(2);
    AppendVertexData(subMeshes).F32(0).F32(0).F32(0).F32(1).F32(1).F32(1);

    for (size_t length = 0; length < vertices.Data().size(); ++length)
    {
        std::unique_ptr<Ogre::VertexData> vertexData = NewVertexData();
        EXPECT_EQ(ErrorCodeOf([&] { ReadVertexData(vertexData.get(), vertices.Data().data(), length); }),
                  ENGINE_ERR_INVALIDPARAMS)
            << length;
        EXPECT_EQ(vertexData->vertexDeclaration->getElementCount(), 0u);
        EXPECT_EQ(vertexData->vertexBufferBinding->getBufferCount(), 0u);
    }
    Ogre::MeshPtr mesh = NewMesh();
    for (size_t length = 0; length < subMeshes.Data().size(); ++length)
    {
        EXPECT_EQ(ErrorCodeOf([&] { ReadSubMeshBlocks(mesh, subMeshes.Data().data(), length); }),
                  ENGINE_ERR_INVALIDPARAMS)
            << length;
        EXPECT_EQ(mesh->getNumSubMeshes(), 0u);
    }
}

TEST_F(BlobReadersTest, InconsistentMeshRecordsAreRejected)
{
    const auto vertexBlock = [](uint32_t offset, uint16_t source, uint16_t type, uint16_t semantic) {
        BlobWriter writer;
        writer.U32(1).Element(offset, source, type, semantic, 0).U32(1).U32(1).U32(12).Bytes(Sequence(12, 0));
        return writer.Data();
    };
    const auto subMeshList = [](uint32_t indexSize, float maxX) {
        BlobWriter writer;
        writer.U32(1).U32(4).U32(indexSize).U32(1).Bytes(Sequence(indexSize, 0)).U32(0).U32(0).U32(0);
        writer.F32(0).F32(0).F32(0).F32(maxX).F32(1).F32(1);
        return writer.Data();
    };

    struct VertexCase
    {
        const char* what;
        std::vector<uint8_t> block;
    };
    const VertexCase vertexCases[] = {
        {"element on a buffer that is not there", vertexBlock(0, 1, kFloat3, kPosition)},
        {"element past the vertex", vertexBlock(4, 0, kFloat3, kPosition)},
        {"unknown type", vertexBlock(0, 0, 35, kPosition)},
        {"semantic 0", vertexBlock(0, 0, kFloat3, 0)},
        {"unknown semantic", vertexBlock(0, 0, kFloat3, 10)},
    };
    for (const VertexCase& c : vertexCases)
    {
        std::unique_ptr<Ogre::VertexData> vertexData = NewVertexData();
        EXPECT_EQ(ErrorCodeOf([&] { ReadVertexData(vertexData.get(), c.block.data(), c.block.size()); }),
                  ENGINE_ERR_INVALIDPARAMS)
            << c.what;
        EXPECT_EQ(vertexData->vertexDeclaration->getElementCount(), 0u) << c.what;
    }
    const std::vector<uint8_t> fine = vertexBlock(8, 0, Ogre::VET_FLOAT1, kPosition);
    EXPECT_EQ(ErrorCodeOf([&] { ReadVertexData(NewVertexData().get(), fine.data(), fine.size()); }), kNoError);

    struct MeshCase
    {
        const char* what;
        std::vector<uint8_t> block;
    };
    const MeshCase meshCases[] = {
        {"3-byte indices", subMeshList(3, 1)},
        {"8-byte indices", subMeshList(8, 1)},
        {"inverted box", subMeshList(2, -1)},
        {"box with NaN", subMeshList(2, std::numeric_limits<float>::quiet_NaN())},
    };
    for (const MeshCase& c : meshCases)
    {
        Ogre::MeshPtr mesh = NewMesh();
        EXPECT_EQ(ErrorCodeOf([&] { ReadSubMeshBlocks(mesh, c.block.data(), c.block.size()); }),
                  ENGINE_ERR_INVALIDPARAMS)
            << c.what;
        EXPECT_EQ(mesh->getNumSubMeshes(), 0u) << c.what;
    }
}
