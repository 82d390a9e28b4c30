#include <Common/Particles/CParticleRenderer.h>
#include <Common/Random/FastTables.h>

#include <HeadlessSceneRoot.h>
#include <LogCapture.h>

#include <OgreHardwareBufferManager.h>
#include <OgreMeshManager.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <vector>

namespace
{
struct Vertex
{
    float position[3];
    uint32_t colour;
    float offset[2];
    float uv[2];
};
static_assert(sizeof(Vertex) == CParticleRenderer::kVertexSize, "packed as the renderer writes");
}

class ParticleRendererTest : public ::testing::Test
{
protected:
    // A particle mesh with room for the given number of quads.
    Ogre::MeshPtr MakeMesh(size_t quads)
    {
        Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual(
            "Particles" + std::to_string(++m_Meshes), Ogre::RGN_DEFAULT);
        Ogre::SubMesh* subMesh = mesh->createSubMesh();
        subMesh->useSharedVertices = false;
        subMesh->vertexData = new Ogre::VertexData();
        Ogre::HardwareBufferManagerBase* buffers = m_Root.GetBuffers();
        subMesh->vertexData->vertexBufferBinding->setBinding(
            0, buffers->createVertexBuffer(CParticleRenderer::kVertexSize, quads * 4,
                                           Ogre::HardwareBuffer::HBU_DYNAMIC_WRITE_ONLY_DISCARDABLE));
        subMesh->indexData->indexBuffer =
            buffers->createIndexBuffer(Ogre::HardwareIndexBuffer::IT_16BIT, quads * 6, Ogre::HardwareBuffer::HBU_STATIC);
        // Only a loaded mesh gives its sub-meshes and buffers back when it goes.
        mesh->load();
        return mesh;
    }

    std::vector<Vertex> Vertices(const Ogre::MeshPtr& mesh)
    {
        const Ogre::SubMesh* subMesh = mesh->getSubMesh(0);
        std::vector<Vertex> vertices(subMesh->vertexData->vertexCount);
        const auto buffer = subMesh->vertexData->vertexBufferBinding->getBuffer(0);
        const void* data = buffer->lock(Ogre::HardwareBuffer::HBL_READ_ONLY);
        std::memcpy(vertices.data(), data, vertices.size() * sizeof(Vertex));
        buffer->unlock();
        return vertices;
    }

    HeadlessSceneRoot m_Root;
    int m_Meshes = 0;
};

TEST_F(ParticleRendererTest, LiveParticlesBecomeContiguousQuadsAndDeadOnesLeaveTheList)
{
    const Ogre::MeshPtr mesh = MakeMesh(8);
    CParticleRenderer renderer;
    renderer.SetMesh(mesh);
    // An empty list draws nothing.
    renderer.FillVertexBuffer();
    EXPECT_EQ(0u, mesh->getSubMesh(0)->vertexData->vertexCount);
    EXPECT_EQ(0u, mesh->getSubMesh(0)->indexData->indexCount);

    std::deque<CParticleRenderer::Particle> particles(6);
    const bool dead[] = {true, false, true, true, false, false};
    for (size_t i = 0; i < particles.size(); ++i)
    {
        particles[i].dead = dead[i];
        particles[i].position = Ogre::Vector3(float(i), 10.0f * i, -1.0f);
        particles[i].size = 2.0f + i;
        particles[i].angle = 0.3f * i;
        renderer.Add(&particles[i]);
    }
    particles[4].brightness = 0.5f;
    particles[5].alpha = 0.0f;

    renderer.FillVertexBuffer();
    ASSERT_EQ(3u, renderer.GetRenderList().size());
    EXPECT_EQ(&particles[1], renderer.GetRenderList().front());
    EXPECT_EQ(&particles[5], renderer.GetRenderList().back());
    EXPECT_EQ(12u, mesh->getSubMesh(0)->vertexData->vertexCount);
    EXPECT_EQ(18u, mesh->getSubMesh(0)->indexData->indexCount);

    const std::vector<Vertex> vertices = Vertices(mesh);
    const size_t live[] = {1, 4, 5};
    const uint32_t colours[] = {0xFFFFFFFFu, 0xFF7F7F7Fu, 0x00FFFFFFu};
    const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (size_t quad = 0; quad < 3; ++quad)
    {
        const CParticleRenderer::Particle& particle = particles[live[quad]];
        float phi = particle.angle;
        for (int corner = 0; corner < 4; ++corner, phi += 1.5707964f)
        {
            SCOPED_TRACE(testing::Message() << "quad " << quad << " corner " << corner);
            const Vertex& vertex = vertices[quad * 4 + corner];
            EXPECT_EQ(particle.position, Ogre::Vector3(vertex.position));
            EXPECT_EQ(colours[quad], vertex.colour);
            EXPECT_FLOAT_EQ(FastCos(phi) * particle.size, vertex.offset[0]);
            EXPECT_FLOAT_EQ(FastSin(phi) * particle.size, vertex.offset[1]);
            EXPECT_EQ(uvs[corner][0], vertex.uv[0]);
            EXPECT_EQ(uvs[corner][1], vertex.uv[1]);
        }
    }

    particles[1].dead = true;
    renderer.FillVertexBuffer();
    EXPECT_EQ(2u, renderer.GetRenderList().size());
    EXPECT_EQ(8u, mesh->getSubMesh(0)->vertexData->vertexCount);
    EXPECT_EQ(Ogre::Vector3(4.0f, 40.0f, -1.0f), Ogre::Vector3(Vertices(mesh)[0].position));
}

TEST_F(ParticleRendererTest, WithoutAMeshNothingHappens)
{
    CParticleRenderer renderer;
    CParticleRenderer::Particle particle;
    particle.dead = true;
    renderer.Add(&particle);
    renderer.FillVertexBuffer();
    EXPECT_EQ(1u, renderer.GetRenderList().size());
}

TEST_F(ParticleRendererTest, MoreParticlesThanTheBuffersHoldAreDrawnUpToTheirRoom)
{
    LogCapture log;
    const Ogre::MeshPtr mesh = MakeMesh(2);
    CParticleRenderer renderer;
    renderer.SetMesh(mesh);
    std::deque<CParticleRenderer::Particle> particles(5);
    for (CParticleRenderer::Particle& particle : particles)
        renderer.Add(&particle);
    renderer.FillVertexBuffer();
    renderer.FillVertexBuffer();
    EXPECT_EQ(5u, renderer.GetRenderList().size());
    EXPECT_EQ(8u, mesh->getSubMesh(0)->vertexData->vertexCount);
    EXPECT_EQ(12u, mesh->getSubMesh(0)->indexData->indexCount);
    EXPECT_EQ(1u, log.LinesStartingWith("CParticleRenderer::FillVertexBuffer: 5 particles, room for 2").size());
}

TEST_F(ParticleRendererTest, TheSortedFillWalksParticlesInStorageOrderDropsTheDeadAndCountsWhatFits)
{
    const Ogre::MeshPtr mesh = MakeMesh(3);
    CParticleRenderer renderer;
    renderer.SetMesh(mesh);
    std::vector<CParticleRenderer::Particle> storage(5);
    for (size_t i = 0; i < storage.size(); ++i)
    {
        storage[i].position = Ogre::Vector3(static_cast<float>(i), 0.0f, 0.0f);
        storage[i].angle = 0.5f;
        storage[i].size = 2.0f;
        storage[i].alpha = 0.5f;
        storage[i].cell = 6; // low bits 2: column 1, row 0
    }
    storage[1].dead = true;
    // Added in reverse order: drawn in storage order.
    for (auto particle = storage.rbegin(); particle != storage.rend(); ++particle)
        renderer.Add(&*particle);

    renderer.FillVertexBufferSorted();
    EXPECT_EQ(4u, renderer.GetRenderList().size()) << "the dead entry leaves the list";
    ASSERT_EQ(12u, mesh->getSubMesh(0)->vertexData->vertexCount) << "three quads fit";
    EXPECT_EQ(18u, mesh->getSubMesh(0)->indexData->indexCount);
    const std::vector<Vertex> vertices = Vertices(mesh);
    const float firstX[3] = {0.0f, 2.0f, 3.0f};
    for (size_t quad = 0; quad < 3; ++quad)
        EXPECT_EQ(firstX[quad], vertices[4 * quad].position[0]) << quad;
    // Angle + k quarter turns and the size; the corners of atlas cell 2.
    EXPECT_FLOAT_EQ(0.5f + 3.1415927f, vertices[2].offset[0]);
    EXPECT_EQ(2.0f, vertices[2].offset[1]);
    EXPECT_EQ(0x7FFFFFFFu, vertices[0].colour);
    const float corners[4][2] = {{0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.5f}, {0.5f, 0.5f}};
    for (size_t k = 0; k < 4; ++k)
    {
        EXPECT_EQ(corners[k][0], vertices[k].uv[0]);
        EXPECT_EQ(corners[k][1], vertices[k].uv[1]);
    }

    storage[0].dead = true;
    renderer.FillVertexBufferSorted();
    EXPECT_EQ(3u, renderer.GetRenderList().size());
    EXPECT_EQ(12u, mesh->getSubMesh(0)->vertexData->vertexCount);
}
