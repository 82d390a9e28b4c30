#include "GLRenderRoot.h"
#include "LogCapture.h"

#include <CSceneLoader.h>
#include <CSkeletonManager.h>
#include <EngineException.h>
#include <LoftedFigure.h>
#include <MeshBytesWriter.h>
#include <SceneFileBuilder.h>
#include <SkinnedFigureWriter.h>
#include <TangentFileWriter.h>
#include <TestPaths.h>

#include <OgreAnimation.h>
#include <OgreAnimationState.h>
#include <OgreAnimationTrack.h>
#include <OgreBone.h>
#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreHighLevelGpuProgram.h>
#include <OgreHighLevelGpuProgramManager.h>
#include <OgreKeyFrame.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSkeleton.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>

#include <util.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

namespace
{
constexpr uint32_t kStatic = 0x112;
constexpr uint32_t kSkinned = 0x111C;

// A 2 x 2 quad facing +z, texture coordinates following x and y.
std::vector<WriterVertex> Quad(float x = 0.0f, uint32_t colour = 0xFFFFFFFF)
{
    std::vector<WriterVertex> vertices(4);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (size_t i = 0; i < 4; ++i)
    {
        vertices[i].position = {corners[i][0] + x, corners[i][1], 0.0f};
        vertices[i].normal = {0.0f, 0.0f, 1.0f};
        vertices[i].colour = colour;
        vertices[i].textureSets = {{(corners[i][0] + 1) / 2, (corners[i][1] + 1) / 2}};
    }
    return vertices;
}

const std::vector<uint32_t> kQuadIndices{0, 1, 2, 0, 2, 3};

template <typename T>
std::vector<T> SceneMeshesReadBack(Ogre::HardwareBuffer* buffer)
{
    std::vector<T> values(buffer->getSizeInBytes() / sizeof(T));
    buffer->readData(0, values.size() * sizeof(T), values.data());
    return values;
}

std::vector<uint32_t> ReadIndices(const Ogre::SubMesh* subMesh)
{
    const Ogre::HardwareIndexBufferSharedPtr& buffer = subMesh->indexData->indexBuffer;
    if (buffer->getType() == Ogre::HardwareIndexBuffer::IT_32BIT)
        return SceneMeshesReadBack<uint32_t>(buffer.get());
    const std::vector<uint16_t> narrow = SceneMeshesReadBack<uint16_t>(buffer.get());
    return std::vector<uint32_t>(narrow.begin(), narrow.end());
}

// (tangent, binormal) per vertex from the tangent source of the sub-mesh.
std::vector<std::pair<Ogre::Vector3, Ogre::Vector3>> ReadTangents(const Ogre::SubMesh* subMesh)
{
    const Ogre::VertexData* data = subMesh->vertexData;
    const Ogre::VertexElement* tangent = data->vertexDeclaration->findElementBySemantic(Ogre::VES_TANGENT);
    if (!tangent)
        return {};
    const std::vector<float> values = SceneMeshesReadBack<float>(data->vertexBufferBinding->getBuffer(tangent->getSource()).get());
    std::vector<std::pair<Ogre::Vector3, Ogre::Vector3>> result;
    for (size_t i = 0; i + 6 <= values.size(); i += 6)
        result.emplace_back(Ogre::Vector3(&values[i]), Ogre::Vector3(&values[i + 3]));
    return result;
}

// What OGRE's buffer manager holds alive: vertex and index buffers, vertex
// declarations and buffer bindings. A rejected mesh must give back all it made.
class BufferCensus : public Ogre::HardwareBufferManagerBase
{
public:
    static size_t Live()
    {
        const Ogre::HardwareBufferManagerBase& manager = Ogre::HardwareBufferManager::getSingleton();
        return (manager.*&BufferCensus::mVertexBuffers).size() + (manager.*&BufferCensus::mIndexBuffers).size() +
               (manager.*&BufferCensus::mVertexDeclarations).size() +
               (manager.*&BufferCensus::mVertexBufferBindings).size();
    }
};

class TangentsForAll : public CSceneLoader::Delegate
{
public:
    bool NeedsTangents(const std::string& meshName) override
    {
        asked.push_back(meshName);
        return true;
    }
    std::vector<std::string> asked;
};

class SceneMeshesTest : public testing::Test
{
protected:
    SceneMeshesTest()
        : m_Skeletons(std::make_unique<CSkeletonManager>())
    {
        m_Folder = TestPaths::MakeTempDir("scenemeshes");
        m_Root.AddFolder(m_Folder);
    }

    ~SceneMeshesTest() override { m_Skeletons.reset(); }

    Ogre::SceneManager* Manager() const { return m_Root.GetSceneManager(); }

    Ogre::MeshPtr CreateMesh(const std::string& meshName, uint32_t format, const std::vector<WriterVertex>& vertices,
                             const std::vector<uint32_t>& indices, const std::string& material = "BaseWhite")
    {
        ScenePack::GeomObject object;
        MeshBytesWriter::AddMeshFrame(object, 0, material, format, vertices, indices);
        m_LastMesh = object.meshframe(0).mesh(0);
        return m_Loader.CreateMesh(meshName, object.meshframe(0), Manager());
    }

    // Writes and loads a scene file; its tangent companion file is name + ".tbs".
    void LoadScene(const std::string& name, const SceneFileBuilder& builder, CSceneLoader& loader)
    {
        const std::string path = m_Folder + "/" + name;
        ASSERT_TRUE(builder.Write(path));
        loader.Load(path.c_str(), Manager());
    }

    // A GLSL material that paints the vertex colour, or one constant colour.
    static void MakeColourMaterial(const std::string& name, const char* colourExpression)
    {
        auto& programs = Ogre::HighLevelGpuProgramManager::getSingleton();
        Ogre::HighLevelGpuProgramPtr vertex =
            programs.createProgram(name + "/VP", Ogre::RGN_DEFAULT, "glsl", Ogre::GPT_VERTEX_PROGRAM);
        vertex->setSource("#version 330\nuniform mat4 worldViewProj;\nin vec4 vertex;\nin vec4 colour;\n"
                          "out vec4 shade;\nvoid main() { gl_Position = worldViewProj * vertex; shade = colour; }\n");
        Ogre::HighLevelGpuProgramPtr fragment =
            programs.createProgram(name + "/FP", Ogre::RGN_DEFAULT, "glsl", Ogre::GPT_FRAGMENT_PROGRAM);
        fragment->setSource(std::string("#version 330\nin vec4 shade;\nout vec4 fragColour;\nvoid main() { "
                                        "fragColour = ") +
                            colourExpression + "; }\n");
        Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create(name, Ogre::RGN_DEFAULT);
        Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
        pass->setLightingEnabled(false);
        pass->setCullingMode(Ogre::CULL_NONE);
        pass->setVertexProgram(vertex->getName());
        pass->getVertexProgramParameters()->setNamedAutoConstant("worldViewProj",
                                                                 Ogre::GpuProgramParameters::ACT_WORLDVIEWPROJ_MATRIX);
        pass->setFragmentProgram(fragment->getName());
    }

    // Renders the entity 3 units in front of the camera; the centre pixel.
    std::array<uint8_t, 4> RenderCentre(Ogre::Entity* entity)
    {
        if (!entity->getParentSceneNode())
            Manager()->getRootSceneNode()->createChildSceneNode(Ogre::Vector3(0, 0, -3))->attachObject(entity);
        m_Root.RenderFrame();
        const std::vector<uint8_t> pixels = m_Root.ReadPixels();
        const size_t size = m_Root.GetWindow()->getWidth();
        const size_t centre = ((size / 2) * size + size / 2) * 4;
        return {pixels[centre], pixels[centre + 1], pixels[centre + 2], pixels[centre + 3]};
    }

    // Companion files are found by name through the resource groups, whose
    // index takes in a folder's files when the folder is added.
    static void AddLocation(const std::string& folder)
    {
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation(folder, "FileSystem", Ogre::RGN_DEFAULT);
    }

    static void ExpectNoMesh(const std::string& meshName)
    {
        EXPECT_FALSE(Ogre::MeshManager::getSingleton().resourceExists(meshName, Ogre::RGN_DEFAULT));
    }

    GLRenderRoot m_Root;
    std::unique_ptr<CSkeletonManager> m_Skeletons;
    std::string m_Folder;
    CSceneLoader m_Loader;
    ScenePack::Mesh m_LastMesh;
};
}

TEST_F(SceneMeshesTest, VertexFormatsGiveTheirDeclarations)
{
    struct Case
    {
        uint32_t format;
        std::vector<Ogre::VertexElementSemantic> semantics;
        size_t vertexSize;
        const char* warning;
    };
    const Case cases[] = {
        {0x112, {Ogre::VES_POSITION, Ogre::VES_NORMAL, Ogre::VES_TEXTURE_COORDINATES}, 32, nullptr},
        {0x152, {Ogre::VES_POSITION, Ogre::VES_NORMAL, Ogre::VES_DIFFUSE, Ogre::VES_TEXTURE_COORDINATES}, 36, nullptr},
        {0x192, {Ogre::VES_POSITION, Ogre::VES_NORMAL, Ogre::VES_TEXTURE_COORDINATES}, 32,
         "Mesh F192_mesh0 have unresolved vertex data: 0x80"},
        {0x202, {Ogre::VES_POSITION, Ogre::VES_TEXTURE_COORDINATES, Ogre::VES_TEXTURE_COORDINATES}, 28, nullptr},
    };
    for (const Case& c : cases)
    {
        const std::string meshName = FormatString("F%x_mesh", c.format);
        SCOPED_TRACE(meshName);
        LogCapture log;
        Ogre::MeshPtr mesh = CreateMesh(meshName, c.format, Quad(5.0f), kQuadIndices);

        ASSERT_EQ(mesh->getNumSubMeshes(), 1u);
        const Ogre::SubMesh* subMesh = mesh->getSubMesh(0);
        EXPECT_EQ(subMesh->getMaterialName(), "BaseWhite");
        const Ogre::VertexDeclaration* declaration = subMesh->vertexData->vertexDeclaration;
        std::vector<Ogre::VertexElementSemantic> semantics;
        for (const Ogre::VertexElement& element : declaration->getElements())
            semantics.push_back(element.getSemantic());
        EXPECT_EQ(semantics, c.semantics);
        EXPECT_EQ(declaration->getVertexSize(0), c.vertexSize);
        EXPECT_EQ(subMesh->vertexData->vertexCount, 4u);
        EXPECT_EQ(subMesh->indexData->indexBuffer->getType(), Ogre::HardwareIndexBuffer::IT_16BIT);
        EXPECT_EQ(ReadIndices(subMesh), kQuadIndices);
        EXPECT_TRUE(mesh->getBounds().getCenter().positionEquals(Ogre::Vector3(5, 0, 0))) << mesh->getBounds();
        EXPECT_TRUE(mesh->getBounds().contains(Ogre::AxisAlignedBox(4, -1, 0, 6, 1, 0))) << mesh->getBounds();
        EXPECT_NEAR(mesh->getBoundingSphereRadius(), std::sqrt(8.0f) / 2, 1e-5f);

        const std::vector<float> values = SceneMeshesReadBack<float>(subMesh->vertexData->vertexBufferBinding->getBuffer(0).get());
        EXPECT_EQ(values[0], 4.0f);
        EXPECT_EQ(values[1], -1.0f);
        const bool warned = std::any_of(log.Lines().begin(), log.Lines().end(), [](const std::string& line) {
            return line.find("unresolved vertex data") != std::string::npos;
        });
        EXPECT_EQ(warned, c.warning != nullptr);
        if (c.warning)
        {
            EXPECT_TRUE(log.Contains(c.warning));
        }
    }
}

TEST_F(SceneMeshesTest, SkippedBlocksKeepTheirNumbers)
{
    ScenePack::MeshFrame frame;
    MeshBytesWriter::FillMesh(*frame.add_mesh(), "BaseWhite", kStatic, {}, {});
    MeshBytesWriter::FillMesh(*frame.add_mesh(), "BaseWhite", kStatic, Quad(), kQuadIndices);
    Ogre::MeshPtr mesh = m_Loader.CreateMesh("Gap_mesh", frame, Manager());
    ASSERT_EQ(mesh->getNumSubMeshes(), 1u);
    EXPECT_EQ(mesh->getSubMeshNameMap().at("Gap_mesh1"), 0);

    // Nothing built: the bounds are empty at the origin, not left at infinity.
    frame.mutable_mesh()->RemoveLast();
    Ogre::MeshPtr empty = m_Loader.CreateMesh("Empty_mesh", frame, Manager());
    EXPECT_EQ(empty->getNumSubMeshes(), 0u);
    EXPECT_TRUE(empty->getBounds().getCenter().positionEquals(Ogre::Vector3::ZERO));
    EXPECT_LT(empty->getBounds().getSize().length(), 0.1f);
    EXPECT_EQ(empty->getBoundingSphereRadius(), 0.0f);
}

// The file's colour is blue, green, red, alpha from the lowest byte: a red
// vertex colour must render red.
TEST_F(SceneMeshesTest, VertexColourRendersInTheFilesColour)
{
    MakeColourMaterial("VertexColour", "shade");
    Ogre::MeshPtr mesh = CreateMesh("Red_mesh", 0x152, Quad(0.0f, 0xFFFF0000), kQuadIndices, "VertexColour");
    const std::array<uint8_t, 4> centre = RenderCentre(Manager()->createEntity("Red", mesh));
    EXPECT_GT(centre[0], 240);
    EXPECT_LT(centre[1], 10);
    EXPECT_LT(centre[2], 10);
}

TEST_F(SceneMeshesTest, SkinnedMeshGetsRootBoneAndWeights)
{
    Ogre::SceneNode* hips = Manager()->getRootSceneNode()->createChildSceneNode("Hips");
    hips->createChildSceneNode("Spine", Ogre::Vector3(0, 1, 0));
    Manager()->getRootSceneNode()->createChildSceneNode("Man");

    struct Skin
    {
        std::array<float, 3> weights;
        std::array<uint8_t, 4> bones;
        std::vector<std::pair<unsigned short, float>> expected;
    };
    const Skin skins[] = {
        {{0.5f, 0.2f, 0.1f}, {1, 255, 255, 255}, {{1, 1.0f}, {0, 0.0f}, {0, 0.0f}, {0, 0.0f}}},
        {{0.2f, 0.3f, 0.1f}, {0, 1, 0, 1}, {{0, 0.2f}, {1, 0.3f}, {0, 0.1f}, {1, 0.4f}}},
        {{0.2f, 0.6f, 0.0f}, {0, 1, 255, 255}, {{0, 0.25f}, {1, 0.75f}, {0, 0.0f}, {0, 0.0f}}},
        // No weight at all: the vertex follows Root_bone.
        {{0.0f, 0.0f, 0.0f}, {0, 255, 255, 255}, {{2, 1.0f}, {0, 0.0f}, {0, 0.0f}, {0, 0.0f}}},
    };
    std::vector<WriterVertex> vertices = Quad();
    for (size_t i = 0; i < 4; ++i)
    {
        vertices[i].weights = skins[i].weights;
        vertices[i].bones = skins[i].bones;
    }
    ScenePack::GeomObject object;
    ScenePack::Mesh& block = MeshBytesWriter::AddMeshFrame(object, 0, "BaseWhite", kSkinned, vertices, kQuadIndices);
    for (const char* name : {"Hips", "Spine"})
    {
        ScenePack::Bone* bone = block.add_bone();
        bone->set_name(name);
        bone->set_index(block.bone_size() - 1);
    }
    EXPECT_EQ(MeshBytesWriter::VertexSize(kSkinned), 48u);

    Ogre::MeshPtr mesh = m_Loader.CreateMesh("Man_mesh", object.meshframe(0), Manager());

    ASSERT_TRUE(mesh->getSkeleton());
    const Ogre::SkeletonPtr& skeleton = mesh->getSkeleton();
    EXPECT_EQ(skeleton->getBone("Root_bone")->getHandle(), 2);
    EXPECT_EQ(skeleton->getBone("Spine")->getParent(), skeleton->getBone("Hips"));
    const Ogre::SubMesh* subMesh = mesh->getSubMesh(0);
    EXPECT_EQ(subMesh->vertexData->vertexDeclaration->getVertexSize(0), 32u);
    for (const Ogre::VertexElement& element : subMesh->vertexData->vertexDeclaration->getElements())
    {
        EXPECT_NE(element.getSemantic(), Ogre::VES_BLEND_WEIGHTS);
        EXPECT_NE(element.getSemantic(), Ogre::VES_BLEND_INDICES);
    }
    const std::vector<float> positions = SceneMeshesReadBack<float>(subMesh->vertexData->vertexBufferBinding->getBuffer(0).get());
    EXPECT_EQ(positions[8], 1.0f); // second vertex: x after the first's 8 floats

    const Ogre::Mesh::VertexBoneAssignmentList& assignments = subMesh->getBoneAssignments();
    ASSERT_EQ(assignments.size(), 16u);
    for (unsigned int vertex = 0; vertex < 4; ++vertex)
    {
        SCOPED_TRACE(vertex);
        auto range = assignments.equal_range(vertex);
        size_t slot = 0;
        for (auto it = range.first; it != range.second; ++it, ++slot)
        {
            ASSERT_LT(slot, 4u);
            EXPECT_EQ(it->second.boneIndex, skins[vertex].expected[slot].first);
            EXPECT_NEAR(it->second.weight, skins[vertex].expected[slot].second, 1e-6f);
        }
        EXPECT_EQ(slot, 4u);
    }

    Ogre::Entity* entity = Manager()->createEntity("Man", mesh);
    EXPECT_TRUE(entity->hasSkeleton());
}

// The figure writer's file: bones as nodes with their keys, the mesh with its
// weights and bone table, loaded as the figure it describes.
// A lofted body reaches from its snout point to its tail point, both placed
// relative to the figure's origin like every other vertex.
TEST_F(SceneMeshesTest, ALoftedFigureSpansFromSnoutToTailAroundItsOrigin)
{
    SceneFileBuilder builder;
    SkinnedFigureWriter skin(builder);
    LoftedFigure figure("Eel", {0.0f, -4.0f, 0.0f}, -10.0f, 10.0f);
    figure.AddBone(skin, "Bone_Body01", "", "", SceneFileBuilder::Identity());
    const LoftedFigure::Weights weights = {{figure.Bone("Bone_Body01"), 1.0f}};
    figure.AddBody({{-9.0f, 1.0f, 1.0f, 0.0f}, {9.0f, 1.0f, 1.0f, 0.0f}}, 6, 0.0f, 0.0f,
                   [&](float, float) { return weights; });
    figure.AddMesh(skin, "", "BaseWhite");
    LoadScene("Eel.SSS", builder, m_Loader);

    ASSERT_TRUE(Manager()->hasEntity("Eel"));
    const Ogre::AxisAlignedBox& bounds = Manager()->getEntity("Eel")->getMesh()->getBounds();
    // The loader pads the bounds a little on every side.
    EXPECT_NEAR(4.0f, bounds.getCenter().y, 1e-3f);
    EXPECT_NEAR(20.0f, bounds.getSize().y, 0.5f);
}

TEST_F(SceneMeshesTest, AWrittenSkinnedFigureLoadsWithItsBonesWeightsAndKeys)
{
    SceneFileBuilder builder;
    SkinnedFigureWriter figure(builder);
    const int hips = figure.AddBone("Hips", "");
    const int spine = figure.AddBone("Spine", "Hips", SceneFileBuilder::Translation(0, 1, 0));
    figure.AddKey("Spine", 1000, SceneFileBuilder::Translation(1, 1, 0));
    std::vector<WriterVertex> vertices = Quad();
    for (WriterVertex& vertex : vertices)
    {
        const bool upper = vertex.position[1] > 0.0f;
        vertex.bones = {static_cast<uint8_t>(upper ? spine : hips), 255, 255, 255};
        vertex.weights = {1.0f, 0.0f, 0.0f};
    }
    figure.AddMesh("Man", "", "BaseWhite", vertices, kQuadIndices);
    LoadScene("Figure.SSS", builder, m_Loader);

    ASSERT_TRUE(Manager()->hasEntity("Man"));
    Ogre::Entity* man = Manager()->getEntity("Man");
    ASSERT_TRUE(man->hasSkeleton());
    const Ogre::SkeletonPtr& skeleton = man->getMesh()->getSkeleton();
    EXPECT_EQ(skeleton->getBone("Hips"), skeleton->getBone("Spine")->getParent());
    const Ogre::Mesh::VertexBoneAssignmentList& assignments = man->getMesh()->getSubMesh(0)->getBoneAssignments();
    for (unsigned int vertex = 0; vertex < 4; ++vertex)
    {
        SCOPED_TRACE(vertex);
        const auto first = assignments.find(vertex);
        ASSERT_NE(first, assignments.end());
        EXPECT_EQ(vertices[vertex].bones[0], first->second.boneIndex);
        EXPECT_FLOAT_EQ(1.0f, first->second.weight);
    }
    ASSERT_TRUE(Manager()->hasAnimation("Spine_anim"));
    EXPECT_FLOAT_EQ(1.0f, Manager()->getAnimation("Spine_anim")->getLength());
    EXPECT_FALSE(Manager()->hasAnimation("Hips_anim")) << "a bone without keys stands still";
}

// A skinned mesh whose bones cannot be built raises the engine exception and
// leaves no mesh behind, so the scene load can report it.
TEST_F(SceneMeshesTest, BadSkinsRaiseTheEngineException)
{
    Manager()->getRootSceneNode()->createChildSceneNode("Hips");
    auto skinnedObject = [](const std::vector<std::string>& bones, uint8_t vertexBone) {
        std::vector<WriterVertex> vertices = Quad();
        for (WriterVertex& vertex : vertices)
        {
            vertex.bones = {vertexBone, 255, 255, 255};
            vertex.weights = {1.0f, 0.0f, 0.0f};
        }
        ScenePack::GeomObject object;
        ScenePack::Mesh& block =
            MeshBytesWriter::AddMeshFrame(object, 0, "BaseWhite", kSkinned, vertices, kQuadIndices);
        for (const std::string& name : bones)
        {
            ScenePack::Bone* bone = block.add_bone();
            bone->set_name(name);
            bone->set_index(block.bone_size() - 1);
        }
        return object;
    };

    const ScenePack::GeomObject missingNode = skinnedObject({"Hips", "Tail"}, 0);
    EXPECT_THROW(m_Loader.CreateMesh("A_mesh", missingNode.meshframe(0), Manager()), Ogre::Exception);
    ExpectNoMesh("A_mesh");

    const ScenePack::GeomObject badBone = skinnedObject({"Hips"}, 1);
    EXPECT_THROW(m_Loader.CreateMesh("B_mesh", badBone.meshframe(0), Manager()), Ogre::Exception);
    ExpectNoMesh("B_mesh");

    ScenePack::GeomObject badWeight = skinnedObject({"Hips"}, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(&(*badWeight.mutable_meshframe(0)->mutable_mesh(0)->mutable_vertices())[12], &nan, sizeof(nan));
    EXPECT_THROW(m_Loader.CreateMesh("W_mesh", badWeight.meshframe(0), Manager()), Ogre::Exception);
    ExpectNoMesh("W_mesh");

    // A second load of the same skinned mesh finds its skeleton in OGRE.
    const ScenePack::GeomObject good = skinnedObject({"Hips"}, 0);
    Ogre::MeshPtr first = m_Loader.CreateMesh("C_mesh", good.meshframe(0), Manager());
    Ogre::MeshManager::getSingleton().remove(first);
    first.reset();
    try
    {
        m_Loader.CreateMesh("C_mesh", good.meshframe(0), Manager());
        ADD_FAILURE() << "no exception";
    }
    catch (const Ogre::Exception& exception)
    {
        EXPECT_EQ(GetEngineErrorCode(exception), ENGINE_ERR_DUPLICATE_ITEM);
    }
    ExpectNoMesh("C_mesh");
}

// Every count of a mesh block is checked against the bytes it has.
TEST_F(SceneMeshesTest, InconsistentMeshBlocksRaiseTheEngineException)
{
    struct Case
    {
        const char* what;
        std::function<void(ScenePack::Mesh&)> spoil;
    };
    const Case cases[] = {
        {"vertex bytes short of the count", [](ScenePack::Mesh& m) { m.mutable_vertices()->pop_back(); }},
        {"index bytes short of the count", [](ScenePack::Mesh& m) { m.set_numindices(7); }},
        {"index past the vertices", [](ScenePack::Mesh& m) { (*m.mutable_indices())[2] = 4; }},
        {"negative vertex count", [](ScenePack::Mesh& m) { m.set_numvertices(-4); }},
        {"no positions", [](ScenePack::Mesh& m) { m.set_vertexformat(0x110); }},
        {"one vertex without bytes",
         [](ScenePack::Mesh& m) {
             m.set_numvertices(1);
             m.clear_vertices();
         }},
    };
    int number = 0;
    for (const Case& c : cases)
    {
        // Alone, and as the second block after a good one that got its buffers.
        for (bool second : {false, true})
        {
            SCOPED_TRACE(std::string(c.what) + (second ? " (second block)" : ""));
            ScenePack::MeshFrame frame;
            if (second)
                MeshBytesWriter::FillMesh(*frame.add_mesh(), "BaseWhite", kStatic, Quad(), kQuadIndices);
            ScenePack::Mesh* block = frame.add_mesh();
            MeshBytesWriter::FillMesh(*block, "BaseWhite", kStatic, Quad(), kQuadIndices);
            c.spoil(*block);
            const std::string meshName = "Bad" + std::to_string(++number) + "_mesh";
            const size_t buffers = BufferCensus::Live();
            EXPECT_THROW(m_Loader.CreateMesh(meshName, frame, Manager()), Ogre::Exception);
            ExpectNoMesh(meshName);
            EXPECT_EQ(buffers, BufferCensus::Live());
        }
    }
}

TEST_F(SceneMeshesTest, LargeMeshesUse32BitIndices)
{
    std::vector<WriterVertex> vertices(70000);
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        const float x = float(i % 300), y = float(i / 300);
        vertices[i].position = {x, y, float(i % 3)};
        vertices[i].normal = {0, 0, 1};
        vertices[i].textureSets = {{x * 0.01f + float(i % 3), y * 0.01f + float(i % 2)}};
    }
    std::vector<uint32_t> indices{69999, 65536, 0, 1, 65535, 69998};
    for (uint32_t i = 2; i + 2 < 70000; i += 3)
        indices.insert(indices.end(), {i, i + 1, i + 2});

    Ogre::MeshPtr plain = CreateMesh("Big_mesh", kStatic, vertices, indices);
    const Ogre::SubMesh* subMesh = plain->getSubMesh(0);
    EXPECT_EQ(subMesh->indexData->indexBuffer->getType(), Ogre::HardwareIndexBuffer::IT_32BIT);
    EXPECT_EQ(ReadIndices(subMesh), indices);
    EXPECT_NEAR(plain->getBounds().getCenter().y, 233.0f / 2, 1e-3f);

    // With generated tangents the sub-mesh keeps 32-bit indices as well.
    TangentsForAll tangents;
    m_Loader.delegate = &tangents;
    LogCapture log;
    Ogre::MeshPtr bumped = CreateMesh("BigBump_mesh", kStatic, vertices, indices);
    EXPECT_EQ(tangents.asked, std::vector<std::string>{"BigBump_mesh"});
    EXPECT_TRUE(log.Contains("Generated tangents for BigBump_mesh0"));
    const Ogre::SubMesh* bumpedSubMesh = bumped->getSubMesh(0);
    EXPECT_EQ(bumpedSubMesh->indexData->indexBuffer->getType(), Ogre::HardwareIndexBuffer::IT_32BIT);
    const std::vector<uint32_t> bumpedIndices = ReadIndices(bumpedSubMesh);
    ASSERT_EQ(bumpedIndices.size(), indices.size());
    const size_t vertexCount = bumpedSubMesh->vertexData->vertexCount;
    EXPECT_GE(vertexCount, 70000u);
    const std::vector<float> positions =
        SceneMeshesReadBack<float>(bumpedSubMesh->vertexData->vertexBufferBinding->getBuffer(0).get());
    for (size_t i = 0; i < indices.size(); ++i)
    {
        ASSERT_LT(bumpedIndices[i], vertexCount);
        // Split vertices are copies: every corner stays where it was.
        ASSERT_EQ(positions[bumpedIndices[i] * 8], vertices[indices[i]].position[0]) << i;
        ASSERT_EQ(positions[bumpedIndices[i] * 8 + 1], vertices[indices[i]].position[1]) << i;
    }
}

TEST_F(SceneMeshesTest, MorphMeshAnimatesBetweenItsFrames)
{
    MakeColourMaterial("Green", "vec4(0.0, 1.0, 0.0, 1.0)");
    ScenePack::GeomObject object;
    // The base shape covers the view's centre (the bounds come from it), the
    // key at 0.5 s lies beside it and the one at 1 s over it again.
    std::vector<WriterVertex> base = Quad(0.0f);
    base[0].position[0] = -3.0f;
    MeshBytesWriter::AddMeshFrame(object, 0, "Green", kStatic, base, kQuadIndices);
    MeshBytesWriter::AddMeshFrame(object, 500, "Green", kStatic, Quad(10.0f), kQuadIndices);
    std::vector<WriterVertex> last = Quad(0.0f);
    for (WriterVertex& vertex : last)
        vertex.normal = {0.0f, 1.0f, 0.0f};
    MeshBytesWriter::AddMeshFrame(object, 1000, "Green", 0x152, last, kQuadIndices);

    Ogre::MeshPtr mesh = m_Loader.CreateMorphMesh("Wave_mesh", object);

    ASSERT_TRUE(mesh->hasAnimation("Animation"));
    Ogre::Animation* animation = mesh->getAnimation("Animation");
    EXPECT_FLOAT_EQ(animation->getLength(), 1.0f);
    ASSERT_TRUE(animation->hasVertexTrack(1));
    Ogre::VertexAnimationTrack* track = animation->getVertexTrack(1);
    EXPECT_EQ(track->getAnimationType(), Ogre::VAT_MORPH);
    ASSERT_EQ(track->getNumKeyFrames(), 2u);
    EXPECT_FLOAT_EQ(track->getKeyFrame(0)->getTime(), 0.5f);
    EXPECT_FLOAT_EQ(track->getKeyFrame(1)->getTime(), 1.0f);
    const auto* key = static_cast<Ogre::VertexMorphKeyFrame*>(track->getKeyFrame(1));
    const std::vector<float> shape = SceneMeshesReadBack<float>(key->getVertexBuffer().get());
    ASSERT_EQ(shape.size(), 24u);
    EXPECT_EQ(std::vector<float>(shape.begin(), shape.begin() + 6), (std::vector<float>{-1, -1, 0, 0, 1, 0}));
    // Bounds come from the first frame only.
    EXPECT_NEAR(mesh->getBounds().getCenter().x, -1.0f, 1e-3f);

    Ogre::Entity* entity = Manager()->createEntity("Wave", mesh);
    Ogre::AnimationState* state = entity->getAnimationState("Animation");
    state->setEnabled(true);
    state->setLoop(false);
    state->setTimePosition(0.0f);
    EXPECT_LT(RenderCentre(entity)[1], 10);
    state->setTimePosition(1.0f);
    EXPECT_GT(RenderCentre(entity)[1], 240);
}

TEST_F(SceneMeshesTest, MorphFramesWithoutEnoughVerticesRaise)
{
    ScenePack::GeomObject object;
    MeshBytesWriter::AddMeshFrame(object, 0, "BaseWhite", kStatic, Quad(), kQuadIndices);
    std::vector<WriterVertex> fewer = Quad();
    fewer.pop_back();
    MeshBytesWriter::AddMeshFrame(object, 1000, "BaseWhite", kStatic, fewer, {0, 1, 2});
    const size_t buffers = BufferCensus::Live();
    EXPECT_THROW(m_Loader.CreateMorphMesh("Short_mesh", object), Ogre::Exception);
    ExpectNoMesh("Short_mesh");
    EXPECT_EQ(buffers, BufferCensus::Live());
}

// The same bump-mapped quad with tangents from the companion file and from
// the generator: both give the frame that the texture mapping implies.
TEST_F(SceneMeshesTest, CompanionFileAndGeneratorAgreeOnABumpedQuad)
{
    Ogre::MaterialPtr bump = Ogre::MaterialManager::getSingleton().create("BumpQuad", Ogre::RGN_DEFAULT);
    bump->getTechnique(0)->getPass(0)->createTextureUnitState()->setName("Bump");

    SceneFileBuilder generated;
    MeshBytesWriter::AddMeshFrame(generated.AddNode("Generated", ""), 0, "BumpQuad", kStatic, Quad(), kQuadIndices);
    LogCapture log;
    CSceneLoader generatingLoader;
    LoadScene("generated.SSS", generated, generatingLoader);
    EXPECT_TRUE(log.Contains("Generated tangents for Generated_mesh0"));
    const auto fromGenerator =
        ReadTangents(Ogre::MeshManager::getSingleton().getByName("Generated_mesh")->getSubMesh(0));

    SceneFileBuilder companion;
    MeshBytesWriter::AddMeshFrame(companion.AddNode("Stored", ""), 0, "BumpQuad", kStatic, Quad(), kQuadIndices);
    TangentFileWriter tangents;
    // A 5-byte name: three bytes of padding follow it.
    tangents.Add({"Other", MeshBytesWriter::PackVertices(kStatic, Quad()), {0, 1, 2}, {{1, 0, 0}}, {{0, 1, 0}}});
    tangents.Add({"Stored_mesh0", MeshBytesWriter::PackVertices(kStatic, Quad()),
                  {0, 1, 2, 0, 2, 3},
                  std::vector<std::array<float, 3>>(4, {1, 0, 0}),
                  std::vector<std::array<float, 3>>(4, {0, 1, 0})});
    const std::string companionFolder = TestPaths::MakeTempDir("companion");
    ASSERT_TRUE(tangents.Write(companionFolder + "/stored.SSS.tbs"));
    AddLocation(companionFolder);
    log.Clear();
    CSceneLoader storedLoader;
    LoadScene("stored.SSS", companion, storedLoader);
    EXPECT_FALSE(log.Contains("Generated tangents for Stored_mesh0"));
    const auto fromFile = ReadTangents(Ogre::MeshManager::getSingleton().getByName("Stored_mesh")->getSubMesh(0));

    ASSERT_EQ(fromGenerator.size(), 4u);
    ASSERT_EQ(fromFile.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(fromGenerator[i].first.positionEquals(fromFile[i].first, 1e-5f)) << fromGenerator[i].first;
        EXPECT_TRUE(fromGenerator[i].second.positionEquals(fromFile[i].second, 1e-5f)) << fromGenerator[i].second;
    }
    EXPECT_EQ(fromFile[0].first, Ogre::Vector3::UNIT_X);
}

// A companion file that contradicts itself or the mesh raises the engine
// exception through the scene load.
TEST_F(SceneMeshesTest, InconsistentCompanionFilesRaise)
{
    Ogre::MaterialPtr bump = Ogre::MaterialManager::getSingleton().create("BumpQuad2", Ogre::RGN_DEFAULT);
    bump->getTechnique(0)->getPass(0)->createTextureUnitState()->setName("Bump");
    const TangentFileRecord good{"", MeshBytesWriter::PackVertices(kStatic, Quad()), {0, 1, 2, 0, 2, 3},
                                 std::vector<std::array<float, 3>>(4, {1, 0, 0}),
                                 std::vector<std::array<float, 3>>(4, {0, 1, 0})};
    struct Case
    {
        const char* what;
        std::function<std::string(TangentFileRecord)> bytes;
    };
    const Case cases[] = {
        {"truncated record",
         [](TangentFileRecord record) {
             TangentFileWriter writer;
             writer.Add(record);
             const std::string bytes = writer.Bytes();
             return bytes.substr(0, bytes.size() - 6);
         }},
        {"record of five bytes",
         [](TangentFileRecord record) {
             TangentFileWriter writer;
             writer.Add(record);
             return writer.Bytes().substr(0, 4 + 5);
         }},
        {"no indices",
         [](TangentFileRecord record) {
             record.indices.clear();
             TangentFileWriter writer;
             writer.Add(record);
             return writer.Bytes();
         }},
        {"position not a number",
         [](TangentFileRecord record) {
             const float nan = std::numeric_limits<float>::quiet_NaN();
             std::memcpy(&record.vertices[4], &nan, sizeof(nan));
             TangentFileWriter writer;
             writer.Add(record);
             return writer.Bytes();
         }},
        {"fewer tangents than vertices",
         [](TangentFileRecord record) {
             record.tangents.pop_back();
             TangentFileWriter writer;
             writer.Add(record);
             return writer.Bytes();
         }},
        {"index past the vertices",
         [](TangentFileRecord record) {
             record.indices[5] = 4;
             TangentFileWriter writer;
             writer.Add(record);
             return writer.Bytes();
         }},
        {"name longer than the file",
         [](TangentFileRecord record) {
             return std::string(4, '\0') + std::string("\xff\xff\xff\x7f", 4) + record.name;
         }},
    };
    int number = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string object = "Q" + std::to_string(++number);
        TangentFileRecord record = good;
        record.name = object + "_mesh0";
        const std::string companionFolder = TestPaths::MakeTempDir("companion");
        std::ofstream(companionFolder + "/" + object + ".SSS.tbs", std::ios::binary) << c.bytes(record);
        AddLocation(companionFolder);
        SceneFileBuilder builder;
        MeshBytesWriter::AddMeshFrame(builder.AddNode(object, ""), 0, "BumpQuad2", kStatic, Quad(), kQuadIndices);
        CSceneLoader loader;
        const size_t buffers = BufferCensus::Live();
        EXPECT_THROW(LoadScene(object + ".SSS", builder, loader), Ogre::Exception);
        ExpectNoMesh(object + "_mesh");
        EXPECT_EQ(buffers, BufferCensus::Live());
    }
}
