#include <GeometryHelpers.h>
#include <SpanModeCameraControl.h>

#include <OgreCamera.h>
#include <OgreDefaultHardwareBufferManager.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSubMesh.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// An engine root without render system, its buffers in system memory.
struct HeadlessEngine
{
    HeadlessEngine()
        : logs(new Ogre::LogManager())
    {
        logs->createLog("VisualBenchmark.log", true, false, true);
        root.reset(new Ogre::Root("", "", ""));
        buffers.reset(new Ogre::DefaultHardwareBufferManager());
        Ogre::MaterialManager::getSingleton().initialise();
    }
    ~HeadlessEngine()
    {
        while (!root->getSceneManagers().empty())
            root->destroySceneManager(root->getSceneManagers().begin()->second);
        Ogre::MeshManager::getSingleton().removeAll();
        buffers.reset();
        root.reset();
    }

    std::unique_ptr<Ogre::LogManager> logs;
    std::unique_ptr<Ogre::Root> root;
    std::unique_ptr<Ogre::DefaultHardwareBufferManager> buffers;
};

// A grid of quads: vertices positions only, 16-bit indices when they fit.
Ogre::MeshPtr GridMesh(int side)
{
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().createManual("Grid", "General");
    Ogre::SubMesh* subMesh = mesh->createSubMesh();
    subMesh->useSharedVertices = false;
    subMesh->vertexData = new Ogre::VertexData();
    subMesh->vertexData->vertexCount = size_t(side) * side;
    subMesh->vertexData->vertexDeclaration->addElement(0, 0, Ogre::VET_FLOAT3, Ogre::VES_POSITION);
    Ogre::HardwareBufferManager& buffers = Ogre::HardwareBufferManager::getSingleton();
    auto vertices = buffers.createVertexBuffer(12, subMesh->vertexData->vertexCount, Ogre::HardwareBuffer::HBU_STATIC);
    std::vector<float> positions;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            positions.insert(positions.end(), {float(x), float(y), 0.0f});
    vertices->writeData(0, positions.size() * sizeof(float), positions.data());
    subMesh->vertexData->vertexBufferBinding->setBinding(0, vertices);

    std::vector<uint32_t> indices;
    for (int y = 0; y + 1 < side; ++y)
        for (int x = 0; x + 1 < side; ++x)
        {
            const uint32_t i = uint32_t(y * side + x);
            indices.insert(indices.end(), {i, i + 1, i + side, i + 1, i + side + 1, i + side});
        }
    auto indexBuffer =
        buffers.createIndexBuffer(Ogre::HardwareIndexBuffer::IT_32BIT, indices.size(), Ogre::HardwareBuffer::HBU_STATIC);
    indexBuffer->writeData(0, indices.size() * 4, indices.data());
    subMesh->indexData->indexBuffer = indexBuffer;
    subMesh->indexData->indexCount = indices.size();
    return mesh;
}
}

// Copying the triangles of a 256 x 256 vertex grid (ray picking, bounding boxes).
static void BM_GetMeshInformation(benchmark::State& state)
{
    HeadlessEngine engine;
    const Ogre::MeshPtr mesh = GridMesh(256);
    Ogre::Matrix4 transform;
    transform.makeTransform(Ogre::Vector3(1, 2, 3), Ogre::Vector3(2, 2, 2), Ogre::Quaternion::IDENTITY);
    for (auto _ : state)
    {
        size_t vertexCount = 0;
        size_t indexCount = 0;
        Ogre::Vector3* vertices = nullptr;
        uint32_t* indices = nullptr;
        GetMeshInformation(mesh, vertexCount, vertices, indexCount, indices, transform);
        benchmark::DoNotOptimize(vertices[vertexCount - 1]);
        delete[] vertices;
        delete[] indices;
    }
    state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(BM_GetMeshInformation)->Unit(benchmark::kMillisecond);

// What the host does per display window and frame in span mode: select the
// display (field of view, aspect, corrected and shifted projection) and reset.
static void BM_SpanDisplaySelection(benchmark::State& state)
{
    HeadlessEngine engine;
    Ogre::SceneManager* scene = engine.root->createSceneManager();
    Ogre::Camera* camera = scene->createCamera("Camera");
    scene->getRootSceneNode()->createChildSceneNode()->attachObject(camera);
    CSpanModeCameraControl control;
    control.SetCamera(camera);
    control.SetWideScreenLimitEnabled(true);
    control.SetPerspectiveCorrection(true, 0.1f, -0.6f);
    SpanDisplayRect span;
    span.w = 5760;
    span.h = 1080;
    std::vector<SpanDisplayRect> displays(3, span);
    for (int i = 0; i < 3; ++i)
    {
        displays[i].x = 1920.0f * i;
        displays[i].w = 1920;
    }
    control.Reset(span, displays);
    int display = 0;
    for (auto _ : state)
    {
        control.SetCurrentDisplay(-1);
        control.SetCurrentDisplay(display);
        camera->setCustomProjectionMatrix(false);
        display = (display + 1) % 3;
    }
}
BENCHMARK(BM_SpanDisplaySelection);
