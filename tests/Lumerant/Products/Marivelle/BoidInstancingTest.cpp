// Schools drawn in instanced batches on the kit: how copies fill batches, the
// batch vertex byte for byte, the names, the values each frame uploads and
// the fish on screen.
#include "OceanScene.h"

#include "Marivelle/Boids/Boid.h"
#include "Marivelle/Boids/BoidArea.h"
#include "Marivelle/Boids/BoidFactory.h"
#include "Marivelle/Boids/BoidInstancing.h"

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <cstring>

using namespace Marivelle3D;

namespace
{
// A boid whose swim parameters are its own.
class BendingBoid : public Boid
{
public:
    using Boid::Boid;
    const Ogre::Vector4& GetBendParameters() const override { return m_Bend; }
    const Ogre::Vector4& GetAnimationParameters() const override { return m_Animation; }

private:
    Ogre::Vector4 m_Bend{1.0f, 2.0f, 3.0f, 4.0f};
    Ogre::Vector4 m_Animation{5.0f, 6.0f, 7.0f, 8.0f};
};

// A fish of vertexCount vertices: buffer 0 holds the floats 10 v .. 10 v + 9
// of vertex v (position, normal, two texture sets), buffer 1 the floats
// 100 + 6 v .. 100 + 6 v + 5 (tangent, binormal); three 16-bit indices 0, 1, 1.
Ogre::Entity* ManualFish(Ogre::SceneManager* manager, const std::string& name, size_t vertexCount)
{
    const Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(name, "General");
    Ogre::SubMesh* subMesh = mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->vertexData = new Ogre::VertexData();
    subMesh->vertexData->vertexCount = vertexCount;
    Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
    declaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    declaration->addElement(0, 12, Ogre::VET_FLOAT3, Ogre::VES_NORMAL);
    declaration->addElement(0, 24, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 0);
    declaration->addElement(0, 32, Ogre::VET_FLOAT2, Ogre::VES_TEXTURE_COORDINATES, 1);
    declaration->addElement(1, 0, Ogre::VET_FLOAT3, Ogre::VES_TANGENT);
    declaration->addElement(1, 12, Ogre::VET_FLOAT3, Ogre::VES_BINORMAL);
    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    std::vector<float> first(vertexCount * 10);
    std::vector<float> second(vertexCount * 6);
    for (size_t i = 0; i < first.size(); ++i)
        first[i] = static_cast<float>(i);
    for (size_t i = 0; i < second.size(); ++i)
        second[i] = 100.0f + static_cast<float>(i);
    for (unsigned short source : {0, 1})
    {
        const Ogre::HardwareVertexBufferSharedPtr buffer = buffers.createVertexBuffer(
            source == 0 ? 40 : 24, vertexCount, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, true);
        buffer->writeData(0, buffer->getSizeInBytes(), source == 0 ? first.data() : second.data());
        subMesh->vertexData->vertexBufferBinding->setBinding(source, buffer);
    }
    const uint16_t indices[3] = {0, 1, 1};
    subMesh->indexData->indexBuffer =
        buffers.createIndexBuffer(Ogre::HardwareIndexBuffer::IT_16BIT, 3, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY, true);
    subMesh->indexData->indexBuffer->writeData(0, sizeof(indices), indices);
    subMesh->indexData->indexCount = 3;
    subMesh->setMaterialName("BaseWhite");
    mesh->_setBounds(Ogre::AxisAlignedBox(-1, -1, -1, 1, 1, 1));
    mesh->load();
    return manager->createEntity(name, name);
}

std::vector<unsigned char> VertexBytes(const Ogre::Entity& entity)
{
    const Ogre::HardwareVertexBufferSharedPtr buffer =
        entity.getMesh()->getSubMesh(0)->vertexData->vertexBufferBinding->getBuffer(0);
    std::vector<unsigned char> bytes(buffer->getSizeInBytes());
    buffer->readData(0, bytes.size(), bytes.data());
    return bytes;
}

std::vector<uint16_t> Indices(const Ogre::Entity& entity)
{
    const Ogre::HardwareIndexBufferSharedPtr buffer = entity.getMesh()->getSubMesh(0)->indexData->indexBuffer;
    std::vector<uint16_t> indices(buffer->getNumIndexes());
    buffer->readData(0, indices.size() * sizeof(uint16_t), indices.data());
    return indices;
}

// The number at the end of a name.
int NumberOf(const std::string& name)
{
    return std::stoi(name.substr(name.find_last_not_of("0123456789") + 1));
}

class BoidInstancingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene = new UnitsScene();
        harness = LoadOceanScene(scene, options);
        ASSERT_TRUE(harness);
    }

    // An area of count boids of the kind on the kit's first fish.
    std::unique_ptr<BoidArea> School(int count, const std::string& type = "Boid")
    {
        auto area = std::make_unique<BoidArea>(scene->sceneManager);
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(area->AddBoid(type, "Fish01", "Fish01"));
        return area;
    }

    Ogre::Entity* Fish() const { return scene->sceneManager->getEntity("Fish01"); }

    SceneHarnessOptions options;
    UnitsScene* scene = nullptr;
    std::unique_ptr<SceneHarness> harness;
};
}

TEST_F(BoidInstancingTest, CopiesFillBatchesOfThirtyFiveAndTheBoidsHideTheirNodes)
{
    struct Case
    {
        int count;
        std::vector<int> batches;
    };
    const Case cases[] = {{35, {35}}, {36, {35, 1}}, {70, {35, 35}}, {0, {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        std::unique_ptr<BoidArea> area = School(3);
        area->InitInstancing(Fish(), "BoidInstance", c.count);
        std::vector<int> batches;
        for (const BoidInstancing::Batch& batch : area->GetInstancing()->GetBatches())
        {
            batches.push_back(batch.instanceCount);
            EXPECT_EQ(51, batch.entity->getRenderQueueGroup());
            EXPECT_EQ(static_cast<size_t>(batch.instanceCount) * Fish()->getMesh()->getSubMesh(0)->indexData->indexCount,
                      batch.entity->getMesh()->getSubMesh(0)->indexData->indexCount);
        }
        EXPECT_EQ(c.batches, batches);
        for (const auto& boid : area->GetBoids())
            EXPECT_TRUE(boid->hidden);
        // A second call is ignored.
        area->InitInstancing(Fish(), "BoidInstance", 1);
        EXPECT_EQ(c.batches.size(), area->GetInstancing()->GetBatches().size());
    }
}

TEST_F(BoidInstancingTest, ABatchVertexPacksBothTemplateBuffersAndTheCopyNumber)
{
    Ogre::Entity* fish = ManualFish(scene->sceneManager, "TwoVertexFish", 2);
    std::unique_ptr<BoidArea> area = School(2);
    area->InitInstancing(fish, "BoidInstance", 2);
    ASSERT_EQ(1u, area->GetInstancing()->GetBatches().size());
    const Ogre::Entity& batch = *area->GetInstancing()->GetBatches()[0].entity;

    std::vector<float> expected;
    for (int copy = 0; copy < 2; ++copy)
    {
        for (int vertex = 0; vertex < 2; ++vertex)
        {
            const float base = 10.0f * static_cast<float>(vertex);
            const float tangents = 100.0f + 6.0f * static_cast<float>(vertex);
            // Bytes 24-31 and 32-39 of buffer 0 change places.
            for (float value : {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 8.0f, 9.0f, 6.0f, 7.0f})
                expected.push_back(base + value);
            for (int i = 0; i < 6; ++i)
                expected.push_back(tangents + static_cast<float>(i));
            expected.push_back(static_cast<float>(copy));
        }
    }
    const std::vector<unsigned char> bytes = VertexBytes(batch);
    ASSERT_EQ(expected.size() * sizeof(float), bytes.size());
    std::vector<float> values(expected.size());
    std::memcpy(values.data(), bytes.data(), bytes.size());
    EXPECT_EQ(expected, values);
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 1, 2, 3, 3}), Indices(batch));

    // The template's elements in order, packed, all of usage index 0, then the copy number.
    const Ogre::VertexDeclaration::VertexElementList& elements =
        batch.getMesh()->getSubMesh(0)->vertexData->vertexDeclaration->getElements();
    std::vector<std::pair<size_t, Ogre::VertexElementSemantic>> layout;
    for (const Ogre::VertexElement& element : elements)
    {
        EXPECT_EQ(0, element.getSource());
        EXPECT_EQ(0, element.getIndex());
        layout.emplace_back(element.getOffset(), element.getSemantic());
    }
    const std::vector<std::pair<size_t, Ogre::VertexElementSemantic>> packed = {
        {0, Ogre::VES_POSITION},
        {12, Ogre::VES_NORMAL},
        {24, Ogre::VES_TEXTURE_COORDINATES},
        {32, Ogre::VES_TEXTURE_COORDINATES},
        {40, Ogre::VES_TANGENT},
        {52, Ogre::VES_BINORMAL},
        {64, Ogre::VES_BLEND_INDICES}};
    EXPECT_EQ(packed, layout);
    EXPECT_EQ(Ogre::VET_FLOAT1, elements.back().getType());
}

TEST_F(BoidInstancingTest, ABatchStaysWithinSixteenBitIndicesWithFewerCopies)
{
    // 2000 vertices a fish: 32 copies reach 64,000 vertices, 33 would pass 65,535.
    Ogre::Entity* fish = ManualFish(scene->sceneManager, "BigFish", 2000);
    std::unique_ptr<BoidArea> area = School(1);
    area->InitInstancing(fish, "BoidInstance", 70);
    std::vector<int> batches;
    for (const BoidInstancing::Batch& batch : area->GetInstancing()->GetBatches())
        batches.push_back(batch.instanceCount);
    EXPECT_EQ((std::vector<int>{32, 32, 6}), batches);
    EXPECT_TRUE(harness->Log().Contains("Marivelle3D::BoidInstancing::BoidInstancing: 2000 vertices a fish, 32 copies a batch."));
    const std::vector<uint16_t> indices = Indices(*area->GetInstancing()->GetBatches()[0].entity);
    EXPECT_EQ(31 * 2000 + 1, indices.back());
}

TEST_F(BoidInstancingTest, ASecondSchoolsBatchesAndMaterialsTakeHigherNumbers)
{
    std::unique_ptr<BoidArea> first = School(1);
    first->InitInstancing(Fish(), "BoidInstance", 40);
    std::unique_ptr<BoidArea> second = School(1);
    second->InitInstancing(Fish(), "BoidInstance", 1);
    const auto& earlier = first->GetInstancing()->GetBatches();
    const Ogre::Entity* later = second->GetInstancing()->GetBatches()[0].entity;
    for (const BoidInstancing::Batch& batch : earlier)
    {
        EXPECT_EQ(0u, batch.entity->getName().rfind("BoidInstanceEntity", 0));
        EXPECT_EQ(0u, batch.entity->getSubEntity(0)->getMaterialName().rfind("BoidInstance_clone", 0));
        EXPECT_LT(NumberOf(batch.entity->getName()), NumberOf(later->getName()));
        EXPECT_LT(NumberOf(batch.entity->getSubEntity(0)->getMaterialName()),
                  NumberOf(later->getSubEntity(0)->getMaterialName()));
    }
    EXPECT_NE(earlier[0].entity->getSubEntity(0)->getMaterialName(),
              earlier[1].entity->getSubEntity(0)->getMaterialName());

    // A school that goes takes its batches, meshes and material copies with it.
    const std::string mesh = earlier[0].entity->getMesh()->getName();
    const std::string material = earlier[0].entity->getSubEntity(0)->getMaterialName();
    first.reset();
    EXPECT_FALSE(scene->sceneManager->hasEntity(mesh));
    EXPECT_FALSE(Ogre::MeshManager::getSingleton().resourceExists(mesh, "General"));
    EXPECT_FALSE(Ogre::MaterialManager::getSingleton().resourceExists(material, "General"));
    EXPECT_TRUE(second->GetInstancing()->GetBatches()[0].entity->isAttached());
}

TEST_F(BoidInstancingTest, EveryFrameUploadsEachCopysTransformAndItsBoidsParameters)
{
    BoidFactory::Register("BendingBoid", [](Ogre::Entity* entity, Ogre::SceneNode* node, BoidArea* area) {
        return new BendingBoid(entity, node, area);
    });
    struct Case
    {
        const char* type;
        std::vector<float> bend;
        std::vector<float> animation;
    };
    const Case cases[] = {{"Boid", {0, 0, 0, 0}, {0, 0, 0, 0}}, {"BendingBoid", {1, 2, 3, 4}, {5, 6, 7, 8}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        // Three boids, four copies: the last copy has no boid.
        std::unique_ptr<BoidArea> area = School(3, c.type);
        area->InitInstancing(Fish(), "BoidInstance", 4);
        area->Update(0.1f);
        const BoidInstancing::Batch& batch = area->GetInstancing()->GetBatches()[0];
        const Ogre::GpuProgramParametersSharedPtr parameters =
            FirstPassOf(batch.entity->getSubEntity(0)->getMaterial())->getVertexProgramParameters();
        const std::vector<float> matrices = ConstantValues(parameters, "matrices", 16 * 4);
        const std::vector<float> bends = ConstantValues(parameters, "bend_parameters", 4 * 4);
        const std::vector<float> animations = ConstantValues(parameters, "animation_parameters", 4 * 4);
        for (size_t copy = 0; copy < 3; ++copy)
        {
            const Ogre::Matrix4& transform = area->GetBoids()[copy]->GetTransform();
            EXPECT_EQ(std::vector<float>(transform[0], transform[0] + 16),
                      std::vector<float>(matrices.begin() + 16 * copy, matrices.begin() + 16 * (copy + 1)));
            EXPECT_EQ(c.bend, std::vector<float>(bends.begin() + 4 * copy, bends.begin() + 4 * (copy + 1)));
            EXPECT_EQ(c.animation,
                      std::vector<float>(animations.begin() + 4 * copy, animations.begin() + 4 * (copy + 1)));
        }
        // The copy without a boid is drawn at scale 0.
        const std::vector<float> last(matrices.begin() + 48, matrices.end());
        EXPECT_EQ((std::vector<float>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}), last);
        EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), std::vector<float>(bends.begin() + 12, bends.end()));

        // A dropped frame leaves the uploaded values as they were.
        area->smoothedUpdate = true;
        area->GetBoids()[0]->position += Ogre::Vector3(50.0f, 0.0f, 0.0f);
        area->GetBoids()[0]->UpdateNode();
        area->Update(1.5f);
        EXPECT_EQ(matrices, ConstantValues(parameters, "matrices", 16 * 4));
        area->Update(0.0f);
        EXPECT_NE(matrices, ConstantValues(parameters, "matrices", 16 * 4));
    }
    BoidFactory::Register("BendingBoid", nullptr);
}

TEST_F(BoidInstancingTest, ThirtySixInstancedFishShowOnScreen)
{
    std::unique_ptr<BoidArea> area = School(36);
    area->position = Ogre::Vector3(0.0f, 0.0f, 20.0f);
    area->dimensions = Ogre::Vector3(240.0f, 120.0f, 100.0f);
    for (const auto& boid : area->GetBoids())
        boid->position = area->GetRandomPosition();
    area->SetRandomScale(7.0f, 10.0f);
    area->InitInstancing(Fish(), "BoidInstance", 36);
    scene->everyFrame = [&area](const Ogre::FrameEvent& event) { area->Update(event.timeSinceLastFrame); };
    auto batchesVisible = [&area](bool visible) {
        for (const BoidInstancing::Batch& batch : area->GetInstancing()->GetBatches())
            batch.entity->setVisible(visible);
    };
    batchesVisible(false);
    harness->Frame(2);
    const std::vector<uint8_t> without = harness->Pixels();
    batchesVisible(true);
    scene->everyFrame = nullptr;
    harness->Frame(1);
    const std::vector<uint8_t>& with = harness->Pixels();
    ASSERT_EQ(without.size(), with.size());
    size_t lit = 0;
    for (size_t i = 0; i + 3 < with.size(); i += 4)
        lit += std::abs(with[i] - without[i]) + std::abs(with[i + 1] - without[i + 1]) +
                       std::abs(with[i + 2] - without[i + 2]) > 30
                   ? 1
                   : 0;
    EXPECT_GT(lit, with.size() / 4 / 400) << "the school covers more than a 400th of the view";
    EXPECT_FALSE(harness->Log().Contains("Exception"));
}
