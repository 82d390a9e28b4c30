#include "GLRenderRoot.h"

#include <EngineException.h>
#include <InstancedGeometry.h>
#include <TestPaths.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
struct BoxOptions
{
    bool normals = true;
    int subMeshes = 1;
    Ogre::HardwareIndexBuffer::IndexType indexType = Ogre::HardwareIndexBuffer::IT_16BIT;
    // Repeats the box's vertices to reach this many (at least 24).
    size_t vertices = 24;
};

// Unit boxes with 24 vertices and 36 indices per sub-mesh, in GPU buffers as
// mesh files give them, drawn under the instanced material.
class InstancedGeometryTest : public ::testing::Test
{
protected:
    InstancedGeometryTest()
    {
        m_Root.AddFolder(TestPaths::SourceDir() + "/resources/Base/Materials");
        m_Scene = m_Root.GetSceneManager();
    }

    Ogre::MeshPtr Box(const std::string& name, const BoxOptions& options = BoxOptions())
    {
        Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(name, "General");
        for (int i = 0; i < options.subMeshes; ++i)
            FillSubMesh(mesh->createSubMesh(), options);
        mesh->_setBounds(Ogre::AxisAlignedBox(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
        mesh->load();
        return mesh;
    }

    Ogre::Entity* Entity(const Ogre::MeshPtr& mesh)
    {
        return m_Scene->createEntity(mesh);
    }

    static std::vector<float> BoxVertices(bool normals)
    {
        // Per face: the outward normal and two edges whose cross product is the normal.
        const std::array<std::array<Ogre::Vector3, 3>, 6> faces = {{
            {Ogre::Vector3::UNIT_X, Ogre::Vector3::UNIT_Y, Ogre::Vector3::UNIT_Z},
            {Ogre::Vector3::NEGATIVE_UNIT_X, Ogre::Vector3::UNIT_Z, Ogre::Vector3::UNIT_Y},
            {Ogre::Vector3::UNIT_Y, Ogre::Vector3::UNIT_Z, Ogre::Vector3::UNIT_X},
            {Ogre::Vector3::NEGATIVE_UNIT_Y, Ogre::Vector3::UNIT_X, Ogre::Vector3::UNIT_Z},
            {Ogre::Vector3::UNIT_Z, Ogre::Vector3::UNIT_X, Ogre::Vector3::UNIT_Y},
            {Ogre::Vector3::NEGATIVE_UNIT_Z, Ogre::Vector3::UNIT_Y, Ogre::Vector3::UNIT_X},
        }};
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        std::vector<float> data;
        for (const std::array<Ogre::Vector3, 3>& face : faces)
        {
            for (const float* corner : corners)
            {
                const Ogre::Vector3 p = (face[0] + face[1] * corner[0] + face[2] * corner[1]) * 0.5f;
                data.insert(data.end(), {p.x, p.y, p.z});
                if (normals)
                    data.insert(data.end(), {face[0].x, face[0].y, face[0].z});
                data.insert(data.end(), {(corner[0] + 1) * 0.5f, (corner[1] + 1) * 0.5f});
            }
        }
        return data;
    }

    static Ogre::Matrix4 Transform(const Ogre::Vector3& position,
                                   const Ogre::Vector3& scale = Ogre::Vector3::UNIT_SCALE,
                                   const Ogre::Quaternion& orientation = Ogre::Quaternion::IDENTITY)
    {
        Ogre::Matrix4 matrix;
        matrix.makeTransform(position, scale, orientation);
        return matrix;
    }

    static std::vector<uint16_t> BoxIndices()
    {
        std::vector<uint16_t> indices;
        for (uint16_t face = 0; face < 6; ++face)
        {
            for (uint16_t corner : {0, 1, 2, 0, 2, 3})
                indices.push_back(uint16_t(face * 4 + corner));
        }
        return indices;
    }

    static void FillSubMesh(Ogre::SubMesh* subMesh, const BoxOptions& options)
    {
        Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
        subMesh->useSharedVertices = false;
        subMesh->vertexData = new Ogre::VertexData();
        Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
        size_t offset = declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION).getSize();
        if (options.normals)
            offset += declaration->addElement(0, offset, Ogre::VET_FLOAT3, Ogre::VES_NORMAL).getSize();
        declaration->addElement(0, offset, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);

        std::vector<float> box = BoxVertices(options.normals);
        std::vector<float> data;
        while (data.size() < options.vertices * box.size() / 24)
            data.insert(data.end(), box.begin(), box.end());
        data.resize(options.vertices * box.size() / 24);
        const Ogre::HardwareVertexBufferSharedPtr vertices = buffers.createVertexBuffer(
            declaration->getVertexSize(0), options.vertices, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
        vertices->writeData(0, data.size() * sizeof(float), data.data(), true);
        subMesh->vertexData->vertexBufferBinding->setBinding(0, vertices);
        subMesh->vertexData->vertexCount = options.vertices;

        const std::vector<uint16_t> indices = BoxIndices();
        std::vector<uint32_t> wide(indices.begin(), indices.end());
        const bool narrow = options.indexType == Ogre::HardwareIndexBuffer::IT_16BIT;
        subMesh->indexData->indexBuffer = buffers.createIndexBuffer(options.indexType, indices.size(),
                                                                    Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
        subMesh->indexData->indexBuffer->writeData(
            0, subMesh->indexData->indexBuffer->getSizeInBytes(),
            narrow ? static_cast<const void*>(indices.data()) : static_cast<const void*>(wide.data()), true);
        subMesh->indexData->indexCount = indices.size();
        subMesh->setMaterialName("Instanced");
    }

    template <class T, class Buffer>
    static std::vector<T> Read(const Buffer& buffer)
    {
        std::vector<T> values(buffer->getSizeInBytes() / sizeof(T));
        buffer->readData(0, buffer->getSizeInBytes(), values.data());
        return values;
    }

    GLRenderRoot m_Root;
    Ogre::SceneManager* m_Scene = nullptr;
};
}

TEST_F(InstancedGeometryTest, ThreeBoxesMakeOneBatchWithInstanceNumbers)
{
    const Ogre::MeshPtr mesh = Box("Crate.mesh");
    InstancedGeometry geometry(m_Scene);
    for (int i = 0; i < 3; ++i)
        geometry.addEntity(Entity(mesh));
    geometry.build();

    InstancedGeometry::InstancedRenderable* batch = geometry.getRenderable();
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getNumWorldTransforms(), 3);
    EXPECT_EQ(batch->getParentSceneNode(), m_Scene->getRootSceneNode());
    EXPECT_EQ(batch->getMaterial()->getName(), "Instanced");
    Ogre::RenderOperation op;
    batch->getRenderOperation(op);
    ASSERT_EQ(op.vertexData->vertexCount, 72u);
    ASSERT_EQ(op.indexData->indexCount, 108u);

    // The instance number is texture coordinate 1 (the boxes use 0) in its own buffer.
    const Ogre::VertexElement* number =
        op.vertexData->vertexDeclaration->findElementBySemantic(Ogre::VES_TEXTURE_COORDINATES, 1);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getSource(), 1);
    EXPECT_EQ(number->getType(), Ogre::VET_FLOAT1);
    const std::vector<float> numbers = Read<float>(op.vertexData->vertexBufferBinding->getBuffer(1));
    ASSERT_EQ(numbers.size(), 72u);
    for (size_t vertex = 0; vertex < 72; ++vertex)
        EXPECT_EQ(numbers[vertex], float(vertex / 24)) << vertex;

    const std::vector<uint16_t> box = BoxIndices();
    const std::vector<uint16_t> indices = Read<uint16_t>(op.indexData->indexBuffer);
    for (size_t i = 0; i < 108; ++i)
        EXPECT_EQ(indices[i], box[i % 36] + 24 * (i / 36)) << i;

    const std::vector<float> source = BoxVertices(true);
    const std::vector<float> vertices = Read<float>(op.vertexData->vertexBufferBinding->getBuffer(0));
    ASSERT_EQ(vertices.size(), source.size() * 3);
    EXPECT_TRUE(std::equal(source.begin(), source.end(), vertices.begin() + 2 * source.size()));
}

TEST_F(InstancedGeometryTest, RebuildReplacesTheBatchAndTheGeometryTakesItAlong)
{
    auto owned = std::make_unique<InstancedGeometry>(m_Scene);
    InstancedGeometry& geometry = *owned;
    geometry.build();
    EXPECT_EQ(geometry.getRenderable(), nullptr);

    geometry.addEntity(Entity(Box("Crate.mesh")));
    geometry.build();
    const std::string firstName = geometry.getRenderable()->getName();
    ASSERT_EQ(firstName.rfind("InstancedRenderable", 0), 0u);
    const int firstNumber = std::stoi(firstName.substr(19));
    geometry.build();

    const std::string secondName = geometry.getRenderable()->getName();
    EXPECT_EQ(secondName, FormatString("InstancedRenderable%d", firstNumber + 1));
    EXPECT_FALSE(m_Scene->hasMovableObject(firstName, "SimpleRenderable"));
    EXPECT_TRUE(m_Scene->hasMovableObject(secondName, "SimpleRenderable"));
    ASSERT_EQ(m_Scene->getRootSceneNode()->numAttachedObjects(), 1u);
    EXPECT_EQ(m_Scene->getRootSceneNode()->getAttachedObject(0), geometry.getRenderable());

    owned.reset();
    EXPECT_FALSE(m_Scene->hasMovableObject(secondName, "SimpleRenderable"));
    EXPECT_EQ(m_Scene->getRootSceneNode()->numAttachedObjects(), 0u);
    m_Root.RenderFrame();
}

TEST_F(InstancedGeometryTest, OnlyDirtyInstancesGetNewMatrices)
{
    const Ogre::MeshPtr mesh = Box("Crate.mesh");
    InstancedGeometry geometry(m_Scene);
    std::vector<std::shared_ptr<InstancedGeometry::InstancedObject>> instances;
    for (int i = 0; i < 3; ++i)
    {
        instances.push_back(geometry.addEntity(Entity(mesh)));
        instances.back()->position = Ogre::Vector3(float(i), 0, 0);
    }
    geometry.build();
    instances[0]->dirty = true;
    instances[0]->scale = Ogre::Vector3(2, 2, 2);

    // Instances not yet drawn get their matrix without being marked.
    Ogre::Matrix4 matrices[3];
    geometry.getRenderable()->getWorldTransforms(matrices);
    EXPECT_EQ(matrices[0], Transform(Ogre::Vector3::ZERO, Ogre::Vector3(2, 2, 2)));
    EXPECT_EQ(matrices[2], Transform(Ogre::Vector3(2, 0, 0)));
    EXPECT_FALSE(instances[0]->dirty);

    instances[1]->position = Ogre::Vector3(0, 5, 0);
    instances[1]->orientation = Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_Z);
    instances[1]->dirty = true;
    instances[2]->position = Ogre::Vector3(0, 0, 9);
    geometry.getRenderable()->getWorldTransforms(matrices);
    EXPECT_EQ(matrices[1], Transform(Ogre::Vector3(0, 5, 0), Ogre::Vector3::UNIT_SCALE, instances[1]->orientation));
    EXPECT_EQ(matrices[2], Transform(Ogre::Vector3(2, 0, 0)));
}

TEST_F(InstancedGeometryTest, EntitiesThatDoNotFitTheBatchAreRefused)
{
    const Ogre::MeshPtr crate = Box("Crate.mesh");
    Ogre::MaterialManager::getSingleton().create("Other", "General");
    Ogre::Entity* otherMaterial = Entity(crate);
    otherMaterial->setMaterialName("Other");
    BoxOptions twoParts;
    twoParts.subMeshes = 2;
    BoxOptions noNormals;
    noNormals.normals = false;
    BoxOptions wideIndices;
    wideIndices.indexType = Ogre::HardwareIndexBuffer::IT_32BIT;

    struct Case
    {
        Ogre::Entity* entity;
        int code;
        std::string description;
    };
    const Case cases[] = {
        {Entity(Box("TwoParts.mesh", twoParts)), ENGINE_ERR_RT_ASSERTION_FAILED,
         "entity->getNumSubEntities() == 1 failed. "},
        {otherMaterial, ENGINE_ERR_RT_ASSERTION_FAILED,
         "origMaterial == newMaterial failed. Batching is not supported."},
        {Entity(Box("Flat.mesh", noNormals)), ENGINE_ERR_RT_ASSERTION_FAILED,
         "*origDecl == *newDecl failed. Batching is not supported."},
        {Entity(Box("Wide.mesh", wideIndices)), ENGINE_ERR_INVALIDPARAMS,
         "Mesh Wide.mesh cannot be batched: its geometry must fill vertex source 0 of its first sub-mesh, with "
         "16-bit indices."},
    };
    InstancedGeometry geometry(m_Scene);
    geometry.addEntity(Entity(crate));
    for (const Case& c : cases)
    {
        try
        {
            geometry.addEntity(c.entity);
            ADD_FAILURE() << c.description;
        }
        catch (const Ogre::Exception& error)
        {
            EXPECT_EQ(GetEngineErrorCode(error), c.code);
            EXPECT_EQ(error.getDescription(), c.description);
            EXPECT_EQ(error.getSource(), "InstancedGeometry::addEntity");
        }
    }
    EXPECT_EQ(geometry.getInstances().size(), 1u);
}

TEST_F(InstancedGeometryTest, BatchesStopAtTheirLimits)
{
    // 16-bit indices reach 65536 vertices.
    BoxOptions big;
    big.vertices = 40000;
    const Ogre::MeshPtr bigMesh = Box("Big.mesh", big);
    InstancedGeometry large(m_Scene);
    large.addEntity(Entity(bigMesh));
    EXPECT_THROW(large.addEntity(Entity(bigMesh)), Ogre::Exception);
    EXPECT_EQ(large.getInstances().size(), 1u);

    // The engine hands a renderable at most 256 world matrices.
    const Ogre::MeshPtr crate = Box("Crate.mesh");
    InstancedGeometry many(m_Scene);
    for (size_t i = 0; i < InstancedGeometry::kMaxInstances; ++i)
        many.addEntity(Entity(crate));
    EXPECT_THROW(many.addEntity(Entity(crate)), Ogre::Exception);
    many.build();
    EXPECT_EQ(many.getRenderable()->getNumWorldTransforms(), 256);
}

TEST_F(InstancedGeometryTest, BatchRendersEveryInstanceAtItsPlace)
{
    Ogre::TexturePtr red = Ogre::TextureManager::getSingleton().createManual(
        "InstancedRed", "General", Ogre::TEX_TYPE_2D, 2, 2, 0, Ogre::PF_BYTE_RGBA);
    const std::vector<uint8_t> texels = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    red->getBuffer()->blitFromMemory(Ogre::PixelBox(2, 2, 1, Ogre::PF_BYTE_RGBA, const_cast<uint8_t*>(texels.data())));
    Ogre::MaterialManager::getSingleton()
        .getByName("Instanced")
        ->getTechnique(0)
        ->getPass(0)
        ->getTextureUnitState(0)
        ->setTexture(red);

    const Ogre::MeshPtr mesh = Box("Crate.mesh");
    InstancedGeometry geometry(m_Scene);
    for (float x : {-2.5f, 0.0f, 2.5f})
    {
        std::shared_ptr<InstancedGeometry::InstancedObject> instance = geometry.addEntity(Entity(mesh));
        instance->position = Ogre::Vector3(x, 0, 0);
        instance->orientation = Ogre::Quaternion(Ogre::Degree(30), Ogre::Vector3::UNIT_Y);
        instance->dirty = true;
    }
    geometry.build();
    m_Root.GetCamera()->getParentSceneNode()->setPosition(0, 0, 10);
    m_Root.RenderFrame();

    // Each box covers the pixel its centre projects to; the gaps between them stay black.
    const std::vector<uint8_t> pixels = m_Root.ReadPixels();
    const Ogre::Camera* camera = m_Root.GetCamera();
    auto redAt = [&](float x, float y) {
        const Ogre::Vector3 clip = camera->getProjectionMatrix() * (camera->getViewMatrix() * Ogre::Vector3(x, y, 0));
        const int column = int((clip.x + 1.0f) * 32.0f);
        const int row = int((1.0f - clip.y) * 32.0f);
        const uint8_t* pixel = &pixels[(size_t(row) * 64 + column) * 4];
        return pixel[0] > 200 && pixel[1] < 50 && pixel[2] < 50;
    };
    for (float x : {-2.5f, 0.0f, 2.5f})
        EXPECT_TRUE(redAt(x, 0.0f)) << x;
    for (float x : {-1.25f, 1.25f})
        EXPECT_FALSE(redAt(x, 0.0f)) << x;
    EXPECT_FALSE(redAt(0.0f, 1.5f));
}
