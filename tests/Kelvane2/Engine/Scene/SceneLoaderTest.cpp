#include "GLRenderRoot.h"
#include "LogCapture.h"
#include "SolidImage.h"

#include <CSceneLoader.h>
#include <EngineException.h>
#include <SceneFileBuilder.h>
#include <TestPaths.h>

#include <OgreAnimation.h>
#include <OgreAnimationTrack.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreImage.h>
#include <OgreKeyFrame.h>
#include <OgreLight.h>
#include <OgreMeshManager.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

namespace
{
using Matrix = SceneFileBuilder::Matrix;

class SceneLoaderTest : public ::testing::Test
{
protected:
    SceneLoaderTest()
    {
        m_Folder = TestPaths::MakeTempDir("sceneloader");
        m_Root.AddFolder(TestPaths::SourceDir() + "/resources/Base/Materials");
        m_Root.AddFolder(m_Folder);
        CSceneLoader::s_LightBitCounter = 0;
    }

    // Writes the file and loads it through a disk path inside the resource location.
    void Load(const SceneFileBuilder& builder)
    {
        const std::string path = m_Folder + "/Test.SSS";
        ASSERT_TRUE(builder.Write(path));
        m_Loader.Load(path.c_str(), Manager());
    }

    // An entity the scene file can name, made without the mesh builder.
    Ogre::Entity* MakeEntity(const std::string& name)
    {
        static int planes = 0;
        const Ogre::MeshPtr plane = Ogre::MeshManager::getSingleton().createPlane(
            "Plane" + std::to_string(++planes), Ogre::RGN_DEFAULT, Ogre::Plane(Ogre::Vector3::UNIT_Z, 0), 1, 1);
        Ogre::Entity* entity = Manager()->createEntity(name, plane);
        Manager()->getRootSceneNode()->attachObject(entity);
        return entity;
    }

    Ogre::SceneManager* Manager() const { return m_Root.GetSceneManager(); }

    // Draws a frame; expects the orange of the quad tests at the centre and
    // answers the window's pixels.
    std::vector<uint8_t> RenderOrangeAtTheCentre()
    {
        m_Root.RenderFrame();
        const std::vector<uint8_t> pixels = m_Root.ReadPixels();
        const size_t side = m_Root.GetWindow()->getWidth();
        const uint8_t* centre = &pixels[((side / 2) * side + side / 2) * 4];
        EXPECT_NEAR(255, centre[0], 3);
        EXPECT_NEAR(128, centre[1], 3);
        EXPECT_NEAR(0, centre[2], 3);
        return pixels;
    }

    // A folder of single-colour textures, known to the resources from now on.
    static void PublishTextures(const std::vector<std::pair<std::string, Ogre::ColourValue>>& textures)
    {
        const std::string folder = TestPaths::MakeTempDir("scenetextures");
        for (const auto& [name, colour] : textures)
            SolidImage(colour).save(folder + "/" + name);
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation(folder, "FileSystem", Ogre::RGN_DEFAULT);
    }

    // A 2 x 2 quad facing +z, wound clockwise as seen from the front, with
    // positions, normals and two texture sets.
    static void AddQuad(SceneFileBuilder& builder, const std::string& name, const std::string& material)
    {
        constexpr int kFormat = 0x002 | 0x010 | 0x200;
        std::vector<uint8_t> vertices;
        const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (const auto& corner : corners)
            SceneFileBuilder::AppendFloats(vertices, {corner[0], corner[1], 0, 0, 0, 1, (corner[0] + 1) / 2,
                                                      (1 - corner[1]) / 2, 0.5f, 0.5f});
        ScenePack::GeomObject& quad = builder.AddNode(name, "", SceneFileBuilder::Translation(0, 0, -4));
        builder.AddMesh(quad, material, kFormat, vertices, 4, {0, 1, 2, 0, 2, 3});
    }

    GLRenderRoot m_Root;
    std::string m_Folder;
    CSceneLoader m_Loader;
};

TEST_F(SceneLoaderTest, ChildrenListedBeforeTheirParentsHangBelowThem)
{
    SceneFileBuilder builder;
    builder.AddNode("Leaf", "Branch", SceneFileBuilder::Translation(0, 0, 3));
    builder.AddNode("Branch", "Trunk", SceneFileBuilder::ScaledTranslation(2, 0, 2, 0));
    builder.AddNode("Trunk", "Scene Root", SceneFileBuilder::Translation(1, 0, 0));
    builder.AddNode("Stone", "");
    LogCapture log;
    Load(builder);

    Ogre::SceneNode* root = Manager()->getRootSceneNode();
    ASSERT_EQ(4u, m_Loader.nodes.size());
    Ogre::SceneNode* leaf = m_Loader.nodes.at("Leaf");
    EXPECT_EQ(m_Loader.nodes.at("Branch"), leaf->getParentSceneNode());
    EXPECT_EQ(m_Loader.nodes.at("Trunk"), m_Loader.nodes.at("Branch")->getParentSceneNode());
    EXPECT_EQ(root, m_Loader.nodes.at("Trunk")->getParentSceneNode());
    EXPECT_EQ(root, m_Loader.nodes.at("Stone")->getParentSceneNode());
    // The branch's scale applies to the leaf's offset.
    root->_update(true, false);
    const Ogre::Vector3 leafPosition = leaf->_getDerivedPosition();
    EXPECT_NEAR(1.0f, leafPosition.x, 1e-5f);
    EXPECT_NEAR(2.0f, leafPosition.y, 1e-5f);
    EXPECT_NEAR(6.0f, leafPosition.z, 1e-5f);
    EXPECT_NEAR(2.0f, m_Loader.nodes.at("Branch")->getScale().x, 1e-5f);

    // Key order: Branch, Leaf, Stone, Trunk.
    EXPECT_EQ(m_Loader.nodes.at("Stone"), m_Loader.GetNodeByIndex(2));
    EXPECT_EQ(nullptr, m_Loader.GetNodeByIndex(4));
    EXPECT_TRUE(log.Contains("SceneLoader: 4 geom objects."));
    EXPECT_TRUE(log.Contains("SceneLoader: Done."));
}

TEST_F(SceneLoaderTest, ParentNamedSceneRootMeansAnExistingNodeOfThatName)
{
    Ogre::SceneNode* sceneRoot = Manager()->getRootSceneNode()->createChildSceneNode("Scene Root");
    SceneFileBuilder builder;
    builder.AddNode("Child", "Scene Root");
    Load(builder);
    EXPECT_EQ(sceneRoot, m_Loader.nodes.at("Child")->getParentSceneNode());
}

TEST_F(SceneLoaderTest, SeveralMatrixFramesMakeALinearNodeAnimation)
{
    SceneFileBuilder builder;
    ScenePack::GeomObject& mover = builder.AddNode("Mover", "", SceneFileBuilder::Translation(0, 0, 0));
    SceneFileBuilder::AddFrame(*mover.mutable_object(), 1000, SceneFileBuilder::Translation(4, 0, 0));
    mover.mutable_object()->set_animtimestart(100);
    mover.mutable_object()->set_animtimeend(900);
    builder.AddNode("Still", "");
    Load(builder);

    ASSERT_TRUE(Manager()->hasAnimation("Mover_anim"));
    EXPECT_FALSE(Manager()->hasAnimation("Still_anim"));
    Ogre::Animation* animation = Manager()->getAnimation("Mover_anim");
    EXPECT_FLOAT_EQ(1.0f, animation->getLength());
    EXPECT_EQ(Ogre::Animation::IM_LINEAR, animation->getInterpolationMode());
    Ogre::NodeAnimationTrack* track = animation->getNodeTrack(0);
    EXPECT_EQ(m_Loader.nodes.at("Mover"), track->getAssociatedNode());
    ASSERT_EQ(2u, track->getNumKeyFrames());
    EXPECT_FLOAT_EQ(1.0f, track->getNodeKeyFrame(1)->getTime());
    EXPECT_NEAR(4.0f, track->getNodeKeyFrame(1)->getTranslate().x, 1e-5f);

    const Ogre::UserObjectBindings& bindings = m_Loader.nodes.at("Mover")->getUserObjectBindings();
    EXPECT_EQ(100u, Ogre::any_cast<uint32_t>(bindings.getUserAny("AnimStartTime")));
    EXPECT_EQ(900u, Ogre::any_cast<uint32_t>(bindings.getUserAny("AnimEndTime")));
    EXPECT_FALSE(m_Loader.nodes.at("Still")->getUserObjectBindings().getUserAny("AnimStartTime").has_value());

    // Keyframes hold absolute transforms: half way the node is half way.
    animation->apply(0.5f);
    EXPECT_NEAR(2.0f, m_Loader.nodes.at("Mover")->getPosition().x, 1e-4f);
}

// A file of a few hundred objects, children listed before their parents and
// names in no order of the file, with meshes of bytes of their own: every
// object hangs below its parent at its place, every entity keeps its own
// vertices and indices whatever the loader gives back of the file as it goes,
// and the name table holds them all in name order.
TEST_F(SceneLoaderTest, EveryObjectOfALargeFileKeepsItsPlaceAndItsMeshBytes)
{
    constexpr int kObjects = 300;
    constexpr int kMeshEvery = 3;
    // Positions, normals and one texture set: the buffer's layout is the file's.
    constexpr int kFormat = 0x002 | 0x010 | 0x100;
    struct Expected
    {
        std::string parent;
        float x = 0;
        std::vector<uint8_t> vertices;
        std::vector<uint16_t> indices;
    };
    // A stride coprime to the count spreads the names over the file.
    const auto name = [](int index) { return "Object" + std::to_string(index * 7 % kObjects); };
    std::map<std::string, Expected> expected;
    SceneFileBuilder builder;
    for (int index = kObjects - 1; index >= 0; --index)
    {
        Expected& object = expected[name(index)];
        object.parent = index == 0 ? "" : name((index - 1) / 4);
        object.x = float(index % 11);
        ScenePack::GeomObject& added =
            builder.AddNode(name(index), object.parent, SceneFileBuilder::Translation(object.x, 1, 0));
        if (index % kMeshEvery != 0)
            continue;
        const int corners = 3 + index % 5;
        for (int k = 0; k < corners; ++k)
            SceneFileBuilder::AppendFloats(object.vertices,
                                           {float(index), float(k), float(k * k), 0, 0, 1, k * 0.1f, index * 0.01f});
        std::vector<uint32_t> fan;
        for (int k = 1; k + 1 < corners; ++k)
            fan.insert(fan.end(), {0u, uint32_t(k), uint32_t(k + 1)});
        object.indices.assign(fan.begin(), fan.end());
        builder.AddMesh(added, "", kFormat, object.vertices, corners, fan);
    }
    Load(builder);

    ASSERT_EQ(expected.size(), m_Loader.nodes.size());
    auto entry = m_Loader.nodes.begin();
    for (const auto& [objectName, object] : expected)
    {
        SCOPED_TRACE(objectName);
        ASSERT_EQ(objectName, (entry++)->first);
        Ogre::SceneNode* node = m_Loader.nodes.at(objectName);
        ASSERT_NE(nullptr, node);
        EXPECT_EQ(object.parent.empty() ? Manager()->getRootSceneNode() : m_Loader.nodes.at(object.parent),
                  node->getParent());
        EXPECT_EQ(Ogre::Vector3(object.x, 1, 0), node->getPosition());
        if (object.vertices.empty())
        {
            EXPECT_EQ(0u, node->numAttachedObjects());
            continue;
        }
        ASSERT_EQ(1u, node->numAttachedObjects());
        const Ogre::SubMesh* subMesh =
            static_cast<Ogre::Entity*>(node->getAttachedObject(0))->getMesh()->getSubMesh(0);
        std::vector<uint8_t> vertices(object.vertices.size());
        ASSERT_EQ(vertices.size(), subMesh->vertexData->vertexBufferBinding->getBuffer(0)->getSizeInBytes());
        subMesh->vertexData->vertexBufferBinding->getBuffer(0)->readData(0, vertices.size(), vertices.data());
        EXPECT_EQ(object.vertices, vertices);
        std::vector<uint16_t> indices(object.indices.size());
        ASSERT_EQ(indices.size(), subMesh->indexData->indexCount);
        subMesh->indexData->indexBuffer->readData(0, indices.size() * sizeof(uint16_t), indices.data());
        EXPECT_EQ(object.indices, indices);
    }
    // The meshes (object name + "_mesh") in the order of their objects' names.
    std::vector<std::string> meshObjects;
    for (const Ogre::MeshPtr& mesh : m_Loader.meshes)
        meshObjects.push_back(mesh->getName().substr(0, mesh->getName().size() - 5));
    EXPECT_EQ(size_t((kObjects + kMeshEvery - 1) / kMeshEvery), meshObjects.size());
    EXPECT_TRUE(std::is_sorted(meshObjects.begin(), meshObjects.end()));
}

// A file that stops in its meshes leaves the loader whole: the next file on
// the same loader gives every sub-mesh of its objects its own vertices, though
// the stopped file's objects (one holding a made mesh) are gone with it.
TEST_F(SceneLoaderTest, AFileThatStopsInItsMeshesLeavesTheNextFileItsMeshes)
{
    constexpr int kFormat = 0x002 | 0x010;
    const auto triangle = [](float x) {
        std::vector<uint8_t> vertices;
        for (int k = 0; k < 3; ++k)
            SceneFileBuilder::AppendFloats(vertices, {x, float(k), float(k * k), 0, 0, 1});
        return vertices;
    };
    // Objects in name order with two sub-meshes each; the stopped file's last
    // one has a position no scene can hold.
    const auto build = [&](const std::string& prefix, float lastX) {
        SceneFileBuilder builder;
        for (int index = 0; index < 4; ++index)
        {
            const float x = index == 3 ? lastX : float(index);
            ScenePack::GeomObject& object = builder.AddNode(prefix + std::to_string(index), "");
            builder.AddMesh(object, "", kFormat, triangle(x), 3, {0, 1, 2});
            ScenePack::Mesh& second = *object.mutable_meshframe(0)->add_mesh();
            second = object.meshframe(0).mesh(0);
            const std::vector<uint8_t> vertices = triangle(x + 10);
            second.set_vertices(vertices.data(), vertices.size());
        }
        return builder;
    };
    // Built first, so that the next file's objects as the loader reads them
    // take the memory the stopped file's objects gave back: a loader still
    // holding one of those would give back the frames of one of these.
    const SceneFileBuilder next = build("Next", 3);
    EXPECT_THROW(Load(build("Stopped", std::numeric_limits<float>::infinity())), Ogre::Exception);
    ASSERT_TRUE(Manager()->hasEntity("Stopped2"));
    Load(next);

    for (int index = 0; index < 4; ++index)
    {
        SCOPED_TRACE(index);
        const Ogre::MeshPtr& mesh = Manager()->getEntity("Next" + std::to_string(index))->getMesh();
        ASSERT_EQ(2u, mesh->getNumSubMeshes());
        for (unsigned short j = 0; j < 2; ++j)
        {
            const Ogre::HardwareVertexBufferSharedPtr& buffer =
                mesh->getSubMesh(j)->vertexData->vertexBufferBinding->getBuffer(0);
            std::vector<uint8_t> vertices(buffer->getSizeInBytes());
            buffer->readData(0, vertices.size(), vertices.data());
            EXPECT_EQ(triangle(float(index + 10 * j)), vertices);
        }
    }
}

// Exporters flatten an axis to hide an object in a key; OGRE's decomposition
// (built with assertions) would stop the program on such a matrix. The axis
// is kept tiny: the object stays where it was, all but invisible.
TEST_F(SceneLoaderTest, FlatMatricesKeepATinyAxis)
{
    struct Case
    {
        const char* name;
        Matrix matrix;
        Ogre::Vector3 scale;
    };
    const Case cases[] = {
        {"NoX", {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {1e-6f, 1, 1}},
        {"Nothing", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 1}, {1e-6f, 1e-6f, 1e-6f}},
        {"YAlongX", {2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}, {2, 2e-4f, 2}},
        {"ZerosAtTheBottom", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, {1, 1, 1}},
    };
    SceneFileBuilder builder;
    for (const Case& c : cases)
        builder.AddNode(c.name, "", c.matrix);
    ScenePack::GeomObject& hidden = builder.AddNode("Hidden", "", SceneFileBuilder::Translation(1, 2, 3));
    SceneFileBuilder::AddFrame(*hidden.mutable_object(), 1000,
                               {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 1});
    Load(builder);

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Ogre::SceneNode* node = m_Loader.nodes.at(c.name);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(c.scale[i], std::fabs(node->getScale()[i]), c.scale[i] * 1e-3f) << i;
        EXPECT_FALSE(node->getOrientation().isNaN());
    }
    EXPECT_NEAR(5.0f, m_Loader.nodes.at("Nothing")->getPosition().z, 1e-6f);

    // Keys apply on top of the initial state, as the scene manager applies them.
    Ogre::SceneNode* node = m_Loader.nodes.at("Hidden");
    node->resetToInitialState();
    Manager()->getAnimation("Hidden_anim")->apply(1.0f);
    EXPECT_TRUE(node->getPosition().positionEquals(Ogre::Vector3(1, 2, 3), 1e-5f));
    EXPECT_LT(node->getScale().length(), 1e-5f);
    m_Root.RenderFrame();
}

TEST_F(SceneLoaderTest, CamerasTakeTheirProjectionAndMetadata)
{
    SceneFileBuilder builder;
    builder.AddNode("Rig", "", SceneFileBuilder::Translation(0, 5, 0));
    builder.AddCamera("Eye", "Rig", SceneFileBuilder::Identity(),
                      SceneFileBuilder::Perspective(Ogre::Math::HALF_PI, 1.5f, 2, 500), R"({"group": 3})");
    builder.AddCamera("Map", "Rig", SceneFileBuilder::Identity(), SceneFileBuilder::Orthographic(40, 20, 1, 100));
    builder.AddCamera("Loose", "", SceneFileBuilder::Identity(), SceneFileBuilder::Perspective(1, 1, 1, 10));
    LogCapture log;
    Load(builder);

    Ogre::Camera* eye = Manager()->getCamera("Eye");
    EXPECT_EQ(Ogre::PT_PERSPECTIVE, eye->getProjectionType());
    EXPECT_NEAR(Ogre::Math::HALF_PI, eye->getFOVy().valueRadians(), 1e-5f);
    EXPECT_NEAR(1.5f, eye->getAspectRatio(), 1e-5f);
    EXPECT_NEAR(2.0f, eye->getNearClipDistance(), 1e-3f);
    EXPECT_NEAR(500.0f, eye->getFarClipDistance(), 0.5f);
    EXPECT_EQ(m_Loader.nodes.at("Eye"), eye->getParentSceneNode());
    EXPECT_EQ(m_Loader.nodes.at("Rig"), eye->getParentSceneNode()->getParentSceneNode());
    const Ogre::Any& metadata = eye->Ogre::MovableObject::getUserObjectBindings().getUserAny("Metadata");
    EXPECT_EQ(3, Ogre::any_cast<nlohmann::json>(metadata)["group"].get<int>());

    Ogre::Camera* map = Manager()->getCamera("Map");
    EXPECT_EQ(Ogre::PT_ORTHOGRAPHIC, map->getProjectionType());
    EXPECT_NEAR(40.0f, map->getOrthoWindowWidth(), 1e-3f);
    EXPECT_NEAR(20.0f, map->getOrthoWindowHeight(), 1e-3f);
    EXPECT_NEAR(1.0f, map->getNearClipDistance(), 1e-4f);
    EXPECT_NEAR(100.0f, map->getFarClipDistance(), 1e-2f);

    // "Loose" has no parent name: its empty-name entry has no node and sorts first.
    ASSERT_EQ(1u, m_Loader.nodes.count(""));
    EXPECT_EQ(nullptr, m_Loader.GetNodeByIndex(0));
    EXPECT_EQ(Manager()->getRootSceneNode(), m_Loader.nodes.at("Loose")->getParentSceneNode());
    EXPECT_TRUE(log.Contains("SceneLoader: 3 cameras."));

    // A second load of the same cameras creates none.
    SceneFileBuilder again;
    again.AddCamera("Eye", "", SceneFileBuilder::Identity(), SceneFileBuilder::Perspective(1, 1, 1, 10));
    Load(again);
    EXPECT_TRUE(log.Contains("Already has camera: Eye"));
}

TEST_F(SceneLoaderTest, AFarPlaneBeyondSinglePrecisionBecomesInfinite)
{
    // At 1e9 from 10 the depth scale far / (far - near) rounds to exactly 1 in
    // the file's floats: the far distance cannot be recovered from it.
    SceneFileBuilder builder;
    builder.AddCamera("Sky", "", SceneFileBuilder::Identity(), SceneFileBuilder::Perspective(0.75f, 1.5f, 10, 1e9f));
    builder.AddCamera("Deep", "", SceneFileBuilder::Identity(), SceneFileBuilder::Perspective(0.75f, 1.5f, 50, 1e6f));
    Load(builder);

    Ogre::Camera* sky = Manager()->getCamera("Sky");
    EXPECT_EQ(0.0f, sky->getFarClipDistance());
    EXPECT_NEAR(10.0f, sky->getNearClipDistance(), 1e-3f);
    Ogre::Camera* deep = Manager()->getCamera("Deep");
    EXPECT_NEAR(1e6f, deep->getFarClipDistance(), 1e4f);
    EXPECT_NEAR(50.0f, deep->getNearClipDistance(), 0.5f);
    // The frustum builds from both distances without a number that is not one.
    for (Ogre::Camera* camera : {sky, deep})
    {
        const Ogre::Matrix4& projection = camera->getProjectionMatrix();
        for (int i = 0; i < 16; ++i)
            EXPECT_TRUE(std::isfinite(projection[i / 4][i % 4])) << camera->getName() << " " << i;
        for (const Ogre::Vector3& corner : camera->getWorldSpaceCorners())
            EXPECT_FALSE(corner.isNaN()) << camera->getName();
    }
}

TEST_F(SceneLoaderTest, LightsThatExcludeEntitiesTakeOneMaskBitEach)
{
    Ogre::Entity* rock = MakeEntity("Rock");
    Ogre::Entity* tree = MakeEntity("Tree");
    const uint32_t defaultMask = tree->getLightMask();
    SceneFileBuilder builder;
    builder.AddLight("Sun", "", ScenePack::Light::DIRECTIONAL, SceneFileBuilder::Identity(), {"Rock", "Ghost"});
    builder.AddLight("Moon", "", ScenePack::Light::DIRECTIONAL, SceneFileBuilder::Identity(), {"Rock"});
    ScenePack::Light& lamp =
        builder.AddLight("Lamp", "", ScenePack::Light::POINT, SceneFileBuilder::Translation(0, 2, 0));
    lamp.set_range(50);
    lamp.set_attenconst(1);
    lamp.set_attenlinear(0.5f);
    lamp.set_attenquad(0.25f);
    lamp.mutable_diffuse()->set_g(0.5f);
    ScenePack::Light& spot = builder.AddLight("Spot", "", ScenePack::Light::SPOT, SceneFileBuilder::Identity());
    spot.set_range(10);
    Load(builder);

    ASSERT_EQ(4u, m_Loader.lights.size());
    EXPECT_EQ(1u, Manager()->getLight("Sun")->getLightMask());
    EXPECT_EQ(2u, Manager()->getLight("Moon")->getLightMask());
    // The later exclusion replaces the earlier one.
    EXPECT_EQ(~2u, rock->getLightMask());
    EXPECT_EQ(defaultMask, tree->getLightMask());
    EXPECT_EQ(2, CSceneLoader::s_LightBitCounter);

    Ogre::Light* lampLight = Manager()->getLight("Lamp");
    EXPECT_EQ(Ogre::Light::LT_POINT, lampLight->getType());
    EXPECT_EQ(0xFFFFFFFFu, lampLight->getLightMask());
    EXPECT_FLOAT_EQ(0.5f, lampLight->getAttenuationLinear());
    EXPECT_FLOAT_EQ(0.5f, lampLight->getDiffuseColour().g);
    EXPECT_EQ(m_Loader.nodes.at("Lamp"), lampLight->getParentSceneNode());
    // Attenuation needs all four values.
    Ogre::Light* spotLight = Manager()->getLight("Spot");
    EXPECT_EQ(Ogre::Light::LT_SPOTLIGHT, spotLight->getType());
    EXPECT_NE(10.0f, spotLight->getAttenuationRange());
}

TEST_F(SceneLoaderTest, ATexturedQuadRendersItsTextureAtTheCentre)
{
    PublishTextures({{"paint.png", Ogre::ColourValue(1, 0.5f, 0)}, {"bright.png", Ogre::ColourValue::White}});
    SceneFileBuilder builder;
    builder.AddMaterial("Paint", {{"Diffuse", {"paint.tga"}}, {"Light", {"bright.tga"}, 1}});
    AddQuad(builder, "Quad", "Paint");
    builder.AddLight("Sun", "", ScenePack::Light::DIRECTIONAL, SceneFileBuilder::Identity(), {"Quad"});
    Load(builder);

    ASSERT_TRUE(Manager()->hasEntity("Quad"));
    Ogre::Entity* quad = Manager()->getEntity("Quad");
    EXPECT_EQ(m_Loader.nodes.at("Quad"), quad->getParentSceneNode());
    EXPECT_EQ(49, quad->getRenderQueueGroup());
    ASSERT_EQ(1u, m_Loader.meshes.size());
    EXPECT_EQ("Quad_mesh", m_Loader.meshes[0]->getName());
    EXPECT_EQ("Paint", quad->getSubEntity(0)->getMaterialName());
    EXPECT_EQ(~1u, quad->getLightMask());

    const std::vector<uint8_t> pixels = RenderOrangeAtTheCentre();
    // The corner lies outside the quad.
    EXPECT_EQ(0, pixels[0] + pixels[1] + pixels[2]);
}

// The bump templates light by the first light; a flat normal map facing a
// light that shines along the view shows the diffuse colour itself.
TEST_F(SceneLoaderTest, ABumpMappedQuadGetsTangentsAndIsLit)
{
    PublishTextures({{"paint.png", Ogre::ColourValue(1, 0.5f, 0)}, {"flat.png", Ogre::ColourValue(0.5f, 0.5f, 1)}});
    SceneFileBuilder builder;
    builder.AddMaterial("Relief", {{"Diffuse", {"paint.tga"}}, {"Bump", {"flat.tga"}}});
    AddQuad(builder, "Quad", "Relief");
    builder.AddLight("Sun", "", ScenePack::Light::DIRECTIONAL, SceneFileBuilder::Identity());
    Load(builder);

    ASSERT_EQ("Relief", Manager()->getEntity("Quad")->getSubEntity(0)->getMaterialName());
    const Ogre::VertexDeclaration* declaration = m_Loader.meshes[0]->getSubMesh(0)->vertexData->vertexDeclaration;
    EXPECT_TRUE(declaration->findElementBySemantic(Ogre::VES_TANGENT));
    EXPECT_TRUE(declaration->findElementBySemantic(Ogre::VES_BINORMAL));

    RenderOrangeAtTheCentre();
}

TEST_F(SceneLoaderTest, EntitiesAreMadeOnceForObjectsWithMeshes)
{
    SceneFileBuilder builder;
    AddQuad(builder, "Twin", "");
    builder.AddNode("Empty", "");
    Load(builder);
    EXPECT_TRUE(Manager()->hasEntity("Twin"));
    EXPECT_FALSE(Manager()->hasEntity("Empty"));

    LogCapture log;
    CSceneLoader second;
    ASSERT_TRUE(builder.Write(m_Folder + "/Again.SSS"));
    second.Load((m_Folder + "/Again.SSS").c_str(), Manager());
    EXPECT_TRUE(log.Contains("WARNING: Duplicate entity 'Twin'."));
    EXPECT_TRUE(second.meshes.empty());
}

TEST_F(SceneLoaderTest, TheThirtyThirdExcludingLightGetsNoBit)
{
    Ogre::Entity* rock = MakeEntity("Rock");
    CSceneLoader::s_LightBitCounter = 31;
    SceneFileBuilder builder;
    builder.AddLight("Last", "", ScenePack::Light::POINT, SceneFileBuilder::Identity(), {"Rock"});
    builder.AddLight("Over", "", ScenePack::Light::POINT, SceneFileBuilder::Identity(), {"Rock"});
    LogCapture log;
    Load(builder);
    EXPECT_EQ(0x80000000u, Manager()->getLight("Last")->getLightMask());
    EXPECT_EQ(0xFFFFFFFFu, Manager()->getLight("Over")->getLightMask());
    EXPECT_EQ(~0x80000000u, rock->getLightMask());
    EXPECT_TRUE(log.Contains("ERROR: Lightmask doesn't support more than 32 light sources in world"));
}

TEST_F(SceneLoaderTest, NamesAlreadyInTheSceneAreReusedOrSkipped)
{
    Ogre::SceneNode* existing = Manager()->getRootSceneNode()->createChildSceneNode("Shared");
    Manager()->createLight("Torch");
    SceneFileBuilder builder;
    builder.AddNode("Shared", "", SceneFileBuilder::Translation(9, 9, 9));
    builder.AddNode("Twice", "", SceneFileBuilder::Translation(1, 0, 0));
    builder.AddNode("Twice", "", SceneFileBuilder::Translation(2, 0, 0));
    builder.AddLight("Torch", "", ScenePack::Light::POINT, SceneFileBuilder::Identity());
    LogCapture log;
    Load(builder);

    EXPECT_EQ(existing, m_Loader.nodes.at("Shared"));
    EXPECT_EQ(Ogre::Vector3::ZERO, existing->getPosition());
    EXPECT_TRUE(log.Contains("WARNING: Duplicate node 'Shared'."));
    EXPECT_TRUE(log.Contains("Warning: Already has Twice"));
    EXPECT_FLOAT_EQ(1.0f, m_Loader.nodes.at("Twice")->getPosition().x);
    EXPECT_TRUE(log.Contains("ERROR: Ligth Torch already exists."));
    EXPECT_TRUE(m_Loader.lights.empty());
    EXPECT_EQ(0u, m_Loader.nodes.count("Torch"));
}

TEST_F(SceneLoaderTest, AMissingFileCreatesNothing)
{
    LogCapture log;
    m_Loader.Load((m_Folder + "/Absent.SSS").c_str(), Manager());
    EXPECT_TRUE(log.Contains("SceneLoader: Can't read file."));
    EXPECT_TRUE(log.Contains("SceneLoader: Done."));
    EXPECT_TRUE(m_Loader.nodes.empty());
}

struct BadFileCase
{
    const char* name;
    std::function<std::string(SceneFileBuilder&)> damage;
    const char* description;
};

void PrintTo(const BadFileCase& badCase, std::ostream* out)
{
    *out << badCase.name;
}

class SceneLoaderBadFileTest : public SceneLoaderTest, public ::testing::WithParamInterface<BadFileCase>
{
};

// Every case is a file that a download could deliver; each must end in the
// engine's exception, never in a crash or a half-read buffer.
TEST_P(SceneLoaderBadFileTest, RaisesTheEngineException)
{
    SceneFileBuilder builder;
    builder.AddNode("Base", "");
    builder.AddCamera("Eye", "Base", SceneFileBuilder::Identity(), SceneFileBuilder::Perspective(1, 1, 1, 10));
    const std::string bytes = GetParam().damage(builder);
    const std::string path = m_Folder + "/Bad.SSS";
    TestPaths::WriteTextFile(path, bytes);

    try
    {
        m_Loader.Load(path.c_str(), Manager());
        FAIL() << "no exception";
    }
    catch (const Ogre::Exception& e)
    {
        EXPECT_NE(std::string::npos, e.getDescription().find(GetParam().description)) << e.getDescription();
    }
}

const BadFileCase kBadFiles[] = {
    {"Truncated",
     [](SceneFileBuilder& builder) {
         const std::string bytes = builder.Serialize();
         return bytes.substr(0, bytes.size() - 7);
     },
     "FAILED to parse scene file."},
    {"RequiredFieldMissing",
     [](SceneFileBuilder& builder) {
         builder.GetScene().mutable_camera(0)->clear_projectionmatrix();
         return builder.Serialize();
     },
     "FAILED to parse scene file."},
    {"LengthPastTheEnd", [](SceneFileBuilder&) { return std::string("\x1a\x7f\x0a\x01", 4); },
     "FAILED to parse scene file."},
    {"ParentCycle",
     [](SceneFileBuilder& builder) {
         builder.AddNode("A", "B");
         builder.AddNode("B", "C");
         builder.AddNode("C", "A");
         return builder.Serialize();
     },
     "is its own ancestor"},
    {"OwnParent",
     [](SceneFileBuilder& builder) {
         builder.AddNode("Self", "Self");
         return builder.Serialize();
     },
     "is its own ancestor"},
    {"NoMatrixFrame",
     [](SceneFileBuilder& builder) {
         builder.AddNode("Bare", "").mutable_object()->clear_matrixframe();
         return builder.Serialize();
     },
     "has no matrix frame"},
    {"ShortMatrix",
     [](SceneFileBuilder& builder) {
         builder.AddNode("Flat", "").mutable_object()->mutable_matrixframe(0)->mutable_matrix()->mutable_values()->
             Truncate(12);
         return builder.Serialize();
     },
     "has a matrix of 12 values"},
    {"ShortProjection",
     [](SceneFileBuilder& builder) {
         builder.GetScene().mutable_camera(0)->mutable_projectionmatrix()->mutable_values()->Truncate(3);
         return builder.Serialize();
     },
     "has a matrix of 3 values"},
    {"NotANumberInAMatrix",
     [](SceneFileBuilder& builder) {
         builder.AddNode("Odd", "").mutable_object()->mutable_matrixframe(0)->mutable_matrix()->set_values(
             5, std::nanf(""));
         return builder.Serialize();
     },
     "Object 'Odd' has the matrix value nan."},
    {"InfiniteKey",
     [](SceneFileBuilder& builder) {
         Matrix key = SceneFileBuilder::Identity();
         key[13] = -std::numeric_limits<float>::infinity();
         SceneFileBuilder::AddFrame(*builder.AddNode("Flying", "").mutable_object(), 500, key);
         return builder.Serialize();
     },
     "Object 'Flying' has the matrix value -inf."},
    {"ValueTooLargeToDecompose",
     [](SceneFileBuilder& builder) {
         builder.AddNode("Vast", "", SceneFileBuilder::ScaledTranslation(1e30f, 0, 0, 0));
         return builder.Serialize();
     },
     "Object 'Vast' has the matrix value 1e+30."},
    {"InfinitePosition",
     [](SceneFileBuilder& builder) {
         std::vector<uint8_t> vertices;
         SceneFileBuilder::AppendFloats(vertices, {0, 0, 0, std::numeric_limits<float>::infinity(), 0, 0, 0, 1, 0});
         builder.AddMesh(builder.AddNode("Far", ""), "", 0x002, vertices, 3, {0, 1, 2});
         return builder.Serialize();
     },
     "Mesh Far_mesh0: vertex 1 has the position value inf."},
    // Each scale is fine alone; multiplied down the tree they would overflow
    // the bounds of what hangs below.
    {"ScalesMultiplyTooFar",
     [](SceneFileBuilder& builder) {
         builder.AddNode("A", "", SceneFileBuilder::ScaledTranslation(1e7f, 0, 0, 0));
         builder.AddNode("B", "A", SceneFileBuilder::ScaledTranslation(1e7f, 0, 0, 0));
         builder.AddNode("C", "B", SceneFileBuilder::ScaledTranslation(1e7f, 0, 0, 0));
         return builder.Serialize();
     },
     "Object 'C' reaches beyond 1e+18 units with its ancestors."},
    // A node reaches as far as its farthest frame takes it.
    {"AnimatedScaleMultipliesTooFar",
     [](SceneFileBuilder& builder) {
         ScenePack::GeomObject& grows = builder.AddNode("Grows", "");
         SceneFileBuilder::AddFrame(*grows.mutable_object(), 1000, SceneFileBuilder::ScaledTranslation(1e10f, 0, 0, 0));
         builder.AddNode("Child", "Grows", SceneFileBuilder::ScaledTranslation(1e9f, 0, 0, 0));
         return builder.Serialize();
     },
     "Object 'Child' reaches beyond 1e+18 units with its ancestors."},
    {"CameraBelowAVastNode",
     [](SceneFileBuilder& builder) {
         builder.AddNode("Vast", "", SceneFileBuilder::ScaledTranslation(1e10f, 0, 0, 0));
         builder.AddCamera("Far", "Vast", SceneFileBuilder::ScaledTranslation(1e9f, 0, 0, 0),
                           SceneFileBuilder::Perspective(1, 1, 1, 10));
         return builder.Serialize();
     },
     "Object 'Far' reaches beyond 1e+18 units with its ancestors."},
    {"NotANumberInAProjection",
     [](SceneFileBuilder& builder) {
         builder.GetScene().mutable_camera(0)->mutable_projectionmatrix()->set_values(0, std::nanf(""));
         return builder.Serialize();
     },
     "Object 'Eye' has the matrix value nan."},
    {"CameraMetadataNotJson",
     [](SceneFileBuilder& builder) {
         builder.GetScene().mutable_camera(0)->mutable_object()->set_metadata("{\"fov\": ");
         return builder.Serialize();
     },
     "Camera 'Eye' has bad metadata"},
};

INSTANTIATE_TEST_SUITE_P(Files, SceneLoaderBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFileCase>& info) { return info.param.name; });

// A loader remembers how far the nodes of its earlier files reach, frames
// the nodes do not show now included.
TEST_F(SceneLoaderTest, TheReachOfEarlierFilesCarriesOver)
{
    SceneFileBuilder first;
    ScenePack::GeomObject& grows = first.AddNode("Grows", "");
    SceneFileBuilder::AddFrame(*grows.mutable_object(), 1000, SceneFileBuilder::ScaledTranslation(1e10f, 0, 0, 0));
    Load(first);
    ASSERT_EQ(m_Loader.nodes.count("Grows"), 1u);

    SceneFileBuilder second;
    second.AddNode("Near", "Grows", SceneFileBuilder::ScaledTranslation(1e7f, 0, 0, 0));
    Load(second);
    EXPECT_EQ(m_Loader.nodes.count("Near"), 1u);

    SceneFileBuilder third;
    third.AddNode("Far", "Grows", SceneFileBuilder::ScaledTranslation(1e9f, 0, 0, 0));
    try
    {
        Load(third);
        FAIL() << "no exception";
    }
    catch (const Ogre::Exception& e)
    {
        EXPECT_NE(e.getDescription().find("Object 'Far' reaches beyond"), std::string::npos) << e.getDescription();
    }
    EXPECT_FALSE(Manager()->hasSceneNode("Far"));
}

// A camera or light below an object of its own file takes the reach of that
// object's farthest frame, not of where its node stands now: the object's
// entry is found by name after the object was given back.
TEST_F(SceneLoaderTest, CamerasAndLightsBelowAnAnimatedObjectTakeItsReach)
{
    const Matrix farther = SceneFileBuilder::ScaledTranslation(1e9f, 0, 0, 0);
    const std::function<void(SceneFileBuilder&, const std::string&, const std::string&)> children[] = {
        [&](SceneFileBuilder& builder, const std::string& name, const std::string& parent) {
            builder.AddCamera(name, parent, farther, SceneFileBuilder::Perspective(1, 1, 1, 10));
        },
        [&](SceneFileBuilder& builder, const std::string& name, const std::string& parent) {
            builder.AddLight(name, parent, ScenePack::Light::POINT, farther);
        },
    };
    for (size_t index = 0; index < std::size(children); ++index)
    {
        SCOPED_TRACE(index);
        const std::string grows = "Grows" + std::to_string(index);
        const std::string far = "Far" + std::to_string(index);
        SceneFileBuilder builder;
        SceneFileBuilder::AddFrame(*builder.AddNode(grows, "").mutable_object(), 1000,
                                   SceneFileBuilder::ScaledTranslation(1e10f, 0, 0, 0));
        children[index](builder, far, grows);
        const std::string path = m_Folder + "/" + far + ".SSS";
        ASSERT_TRUE(builder.Write(path));
        CSceneLoader loader;
        try
        {
            loader.Load(path.c_str(), Manager());
            ADD_FAILURE() << "no exception";
        }
        catch (const Ogre::Exception& e)
        {
            EXPECT_NE(e.getDescription().find("Object '" + far + "' reaches beyond"), std::string::npos)
                << e.getDescription();
        }
        EXPECT_EQ(1u, loader.nodes.count(grows));
        EXPECT_FALSE(Manager()->hasSceneNode(far));
    }
}

// A bad object part way stops the file; the nodes made before it (here the
// top of its own chain, whose object is already given back) stay in the node
// table under their names, and a later file finds them with their reach.
TEST_F(SceneLoaderTest, NodesMadeBeforeABadObjectKeepTheirNamesAndReach)
{
    SceneFileBuilder first;
    first.AddNode("Kid", "Mid");
    first.AddNode("Mid", "Top").mutable_object()->clear_matrixframe();
    ScenePack::GeomObject& top = first.AddNode("Top", "");
    SceneFileBuilder::AddFrame(*top.mutable_object(), 1000, SceneFileBuilder::ScaledTranslation(1e10f, 0, 0, 0));
    try
    {
        Load(first);
        FAIL() << "no exception";
    }
    catch (const Ogre::Exception& e)
    {
        EXPECT_EQ("Object 'Mid' has no matrix frame.", e.getDescription());
    }
    ASSERT_EQ(1u, m_Loader.nodes.size());
    ASSERT_EQ(1u, m_Loader.nodes.count("Top"));
    EXPECT_EQ(Manager()->getSceneNode("Top"), m_Loader.nodes.at("Top"));
    EXPECT_FALSE(Manager()->hasSceneNode("Mid"));

    SceneFileBuilder second;
    second.AddNode("Late", "Top", SceneFileBuilder::ScaledTranslation(1e9f, 0, 0, 0));
    try
    {
        Load(second);
        FAIL() << "no exception";
    }
    catch (const Ogre::Exception& e)
    {
        EXPECT_NE(e.getDescription().find("Object 'Late' reaches beyond"), std::string::npos) << e.getDescription();
    }
}

// A light's parent that is not there enters its name without a node; an
// object of that name in a later file still gets its node and its entity.
TEST_F(SceneLoaderTest, AnObjectNamedAfterAnEarlierMissingParentIsMade)
{
    SceneFileBuilder first;
    first.AddLight("Glow", "Lamp", ScenePack::Light::POINT, SceneFileBuilder::Identity());
    Load(first);
    ASSERT_EQ(1u, m_Loader.nodes.count("Lamp"));
    ASSERT_EQ(nullptr, m_Loader.nodes.at("Lamp"));

    SceneFileBuilder second;
    AddQuad(second, "Lamp", "");
    Load(second);
    Ogre::SceneNode* lamp = m_Loader.nodes.at("Lamp");
    ASSERT_NE(nullptr, lamp);
    EXPECT_EQ(lamp, Manager()->getEntity("Lamp")->getParentSceneNode());
}

// The scene may destroy nodes an earlier file made. A later file with an
// object of a destroyed node's name makes its node again, with its children
// below the new node, and the node table keeps no destroyed node.
TEST_F(SceneLoaderTest, ALaterFileRemakesNodesTheSceneDestroyed)
{
    SceneFileBuilder first;
    first.AddNode("Gone", "");
    first.AddNode("Dropped", "");
    first.AddNode("Stays", "");
    Load(first);
    Manager()->destroySceneNode("Gone");
    Manager()->destroySceneNode("Dropped");

    SceneFileBuilder second;
    second.AddNode("Kid", "Gone");
    second.AddNode("Gone", "", SceneFileBuilder::Translation(1, 0, 0));
    second.AddLight("Glow", "Gone", ScenePack::Light::POINT, SceneFileBuilder::Identity());
    Load(second);

    ASSERT_TRUE(Manager()->hasSceneNode("Gone"));
    Ogre::SceneNode* gone = Manager()->getSceneNode("Gone");
    EXPECT_EQ(gone, m_Loader.nodes.at("Gone"));
    EXPECT_EQ(gone, Manager()->getSceneNode("Kid")->getParentSceneNode());
    EXPECT_EQ(gone, Manager()->getLight("Glow")->getParentSceneNode()->getParentSceneNode());
    EXPECT_EQ(0u, m_Loader.nodes.count("Dropped"));
    EXPECT_EQ(Manager()->getSceneNode("Stays"), m_Loader.nodes.at("Stays"));
}

TEST_F(SceneLoaderTest, AParseFailureCreatesNothing)
{
    SceneFileBuilder builder;
    builder.AddNode("Base", "");
    const std::string bytes = builder.Serialize();
    TestPaths::WriteTextFile(m_Folder + "/Cut.SSS", bytes.substr(0, bytes.size() / 2));
    EXPECT_THROW(m_Loader.Load((m_Folder + "/Cut.SSS").c_str(), Manager()), Ogre::Exception);
    EXPECT_TRUE(m_Loader.nodes.empty());
    EXPECT_FALSE(Manager()->hasSceneNode("Base"));
}

// Deep chains listed children first; past 1024 levels the file is refused
// before OGRE's recursive node walks could overflow the stack.
TEST_F(SceneLoaderTest, HierarchiesDeeperThanTheLimitAreRefused)
{
    const auto chain = [](int depth) {
        SceneFileBuilder builder;
        for (int level = 0; level < depth; ++level)
            builder.AddNode("N" + std::to_string(level), level + 1 < depth ? "N" + std::to_string(level + 1) : "");
        return builder;
    };
    Load(chain(1024));
    ASSERT_EQ(1024u, m_Loader.nodes.size());
    EXPECT_EQ(m_Loader.nodes.at("N1"), m_Loader.nodes.at("N0")->getParentSceneNode());

    CSceneLoader second;
    ASSERT_TRUE(chain(5000).Write(m_Folder + "/Deep.SSS"));
    try
    {
        second.Load((m_Folder + "/Deep.SSS").c_str(), Manager());
        FAIL() << "no exception";
    }
    catch (const Ogre::Exception& e)
    {
        EXPECT_EQ("Object 'N0' lies deeper than 1024 levels.", e.getDescription());
    }
    EXPECT_TRUE(second.nodes.empty());
}
}
