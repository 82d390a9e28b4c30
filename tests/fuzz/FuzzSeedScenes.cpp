#include "FuzzSeedScenes.h"

#include <MeshBytesWriter.h>
#include <SceneFileBuilder.h>
#include <TangentFileWriter.h>

#include <Kelvane2/Engine/Scene/TextureFileWriter.h>

#include <array>
#include <limits>

namespace FuzzSeedScenes
{
namespace
{
constexpr uint32_t kStatic = 0x112;
constexpr uint32_t kColoured = 0x152;
constexpr uint32_t kSkinned = 0x111C;
const std::vector<uint32_t> kQuadIndices{0, 1, 2, 0, 2, 3};

std::vector<WriterVertex> Quad(float x = 0.0f)
{
    std::vector<WriterVertex> vertices(4);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (size_t i = 0; i < 4; ++i)
    {
        vertices[i].position = {corners[i][0] + x, corners[i][1], 0.0f};
        vertices[i].normal = {0.0f, 0.0f, 1.0f};
        vertices[i].textureSets = {{(corners[i][0] + 1) / 2, (corners[i][1] + 1) / 2}};
    }
    return vertices;
}

SceneFileBuilder::Matrix WithValue(SceneFileBuilder::Matrix matrix, size_t index, float value)
{
    matrix[index] = value;
    return matrix;
}

std::string NodesAndAnimation()
{
    SceneFileBuilder builder;
    builder.AddNode("Leaf", "Branch", SceneFileBuilder::Translation(0, 0, 3));
    builder.AddNode("Branch", "Trunk", SceneFileBuilder::ScaledTranslation(2, 0, 2, 0));
    ScenePack::GeomObject& trunk = builder.AddNode("Trunk", "Scene Root", SceneFileBuilder::Translation(1, 0, 0));
    SceneFileBuilder::AddFrame(*trunk.mutable_object(), 1000, SceneFileBuilder::Translation(4, 0, 0));
    trunk.mutable_object()->set_animtimestart(100);
    trunk.mutable_object()->set_animtimeend(900);
    return builder.Serialize();
}

std::string CamerasAndLights()
{
    SceneFileBuilder builder;
    builder.AddNode("Rig", "", SceneFileBuilder::Translation(0, 5, 0));
    MeshBytesWriter::AddMeshFrame(builder.AddNode("Lit", ""), 0, "", kStatic, Quad(), kQuadIndices);
    builder.AddCamera("Eye", "Rig", SceneFileBuilder::Identity(), SceneFileBuilder::Perspective(1.5f, 1.5f, 2, 500),
                      R"({"group": 3})");
    builder.AddCamera("Map", "", SceneFileBuilder::Identity(), SceneFileBuilder::Orthographic(8, 6, 1, 50));
    builder.AddLight("Sun", "", ScenePack::Light::DIRECTIONAL, SceneFileBuilder::Identity(), {"Lit"});
    ScenePack::Light& lamp = builder.AddLight("Lamp", "Rig", ScenePack::Light::POINT, SceneFileBuilder::Identity());
    lamp.set_range(10);
    lamp.set_attenconst(1);
    lamp.set_attenlinear(0.1f);
    lamp.set_attenquad(0.01f);
    return builder.Serialize();
}

std::string MaterialsAndMeshes()
{
    SceneFileBuilder builder;
    builder.AddMaterial("Stone", {{"Diffuse", {"stone.tga"}}, {"Light", {"stone_lm.png"}}});
    builder.AddMaterial("Flicker", {{"Diffuse", {"frame1.tga", "frame2.tga"}}}, R"({"DiffuseMixMode": "Multiply"})");
    builder.AddImage("frame1.tga", {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 32, 8, 255, 0, 0, 255});
    MeshBytesWriter::AddMeshFrame(builder.AddNode("Wall", ""), 0, "Stone", kStatic, Quad(), kQuadIndices);
    ScenePack::GeomObject& pair = builder.AddNode("Pair", "");
    MeshBytesWriter::AddMeshFrame(pair, 0, "Flicker", kColoured, Quad(), kQuadIndices);
    MeshBytesWriter::FillMesh(*pair.mutable_meshframe(0)->add_mesh(), "Stone", kStatic, Quad(3), kQuadIndices);
    ScenePack::GeomObject& wave = builder.AddNode("Wave", "");
    MeshBytesWriter::AddMeshFrame(wave, 0, "", kStatic, Quad(), kQuadIndices);
    MeshBytesWriter::AddMeshFrame(wave, 1000, "", kStatic, Quad(1), kQuadIndices);
    return builder.Serialize();
}

std::string SkinnedMesh()
{
    SceneFileBuilder builder;
    builder.AddNode("Hips", "Body");
    builder.AddNode("Spine", "Hips", SceneFileBuilder::Translation(0, 1, 0));
    std::vector<WriterVertex> vertices = Quad();
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        vertices[i].bones = {uint8_t(i % 2), 255, 255, 255};
        vertices[i].weights = {1.0f, 0.0f, 0.0f};
    }
    ScenePack::Mesh& block =
        MeshBytesWriter::AddMeshFrame(builder.AddNode("Body", ""), 0, "", kSkinned, vertices, kQuadIndices);
    for (const char* name : {"Hips", "Spine"})
    {
        ScenePack::Bone* bone = block.add_bone();
        bone->set_name(name);
        bone->set_index(block.bone_size() - 1);
    }
    return builder.Serialize();
}

// The file of 93 bytes that stopped the program in OGRE's assertions: one
// object whose matrix flattens its x axis.
std::string FlatMatrix()
{
    SceneFileBuilder builder;
    builder.AddNode("Flat", "", {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    return builder.Serialize();
}

// Values that are no numbers reached OGRE's node and stopped the program.
std::string NotANumberInAMatrix()
{
    SceneFileBuilder builder;
    builder.AddNode("Odd", "", WithValue(SceneFileBuilder::Identity(), 5, std::numeric_limits<float>::quiet_NaN()));
    return builder.Serialize();
}

// A second sub-mesh that claims one vertex and holds no bytes: the first
// sub-mesh's buffers were left behind.
std::string SecondSubMeshWithoutBytes()
{
    SceneFileBuilder builder;
    ScenePack::GeomObject& object = builder.AddNode("Cut", "");
    MeshBytesWriter::AddMeshFrame(object, 0, "", kStatic, Quad(), kQuadIndices);
    ScenePack::Mesh* second = object.mutable_meshframe(0)->add_mesh();
    MeshBytesWriter::FillMesh(*second, "", kStatic, Quad(), kQuadIndices);
    second->set_numvertices(1);
    second->set_vertices(std::string());
    return builder.Serialize();
}

// A vertex at infinity: the entity's world bounds came out as no numbers,
// and OGRE stopped in its assertion while updating the node tree.
std::string InfinitePosition()
{
    std::vector<WriterVertex> vertices = Quad();
    vertices[2].position[0] = std::numeric_limits<float>::infinity();
    SceneFileBuilder builder;
    MeshBytesWriter::AddMeshFrame(builder.AddNode("Far", ""), 0, "", kStatic, vertices, kQuadIndices);
    return builder.Serialize();
}

std::string LongTextureName()
{
    SceneFileBuilder builder;
    builder.AddMaterial("Long", {{"Diffuse", {std::string(30000, 'a') + ".tga"}}});
    return builder.Serialize();
}

// A wall whose material shows an image the file carries, which the loader
// decodes as it makes the material.
std::string WallWithEmbeddedImage(const std::string& name, const std::vector<uint8_t>& bytes)
{
    SceneFileBuilder builder;
    builder.AddMaterial("Embedded", {{"Diffuse", {name}}});
    builder.AddImage(name, bytes);
    MeshBytesWriter::AddMeshFrame(builder.AddNode("Wall", ""), 0, "Embedded", kStatic, Quad(), kQuadIndices);
    return builder.Serialize();
}

// A DDS image whose pixel format no decoder knows: the engine's decoder threw
// after allocating, and its allocation was lost.
std::string UnknownPixelFormat()
{
    return WallWithEmbeddedImage("moss.dds", TextureFileWriter::Dds(8, 8, 2, "ZZZ1"));
}

// A DDS image of 1.3 KB whose header claims a volume 16,777,215 slices deep:
// the decoder asked for 4.9 GB and the program ended on std::bad_alloc.
std::string EndlessVolume()
{
    std::vector<uint8_t> bytes = TextureFileWriter::Dds(8, 8, 1, "DXT1");
    TextureFileWriter::PutU32(bytes, 8, 0x1 | 0x2 | 0x4 | 0x1000 | 0x20000 | 0x80000 | 0x800000);
    TextureFileWriter::PutU32(bytes, 24, 16777215);
    TextureFileWriter::PutU32(bytes, 112, 0x200000);
    bytes.resize(1300, 0x55);
    return WallWithEmbeddedImage("deep.dds", bytes);
}

// A KTX image whose level claims more bytes than its size has: the decoder
// copied them past the end of its buffer.
std::string OversizedKtxLevel()
{
    std::vector<uint8_t> bytes = TextureFileWriter::Ktx(16, 16, 1);
    TextureFileWriter::PutU32(bytes, 64, 1024);
    bytes.resize(68 + 1024, 0x55);
    return WallWithEmbeddedImage("water.ktx", bytes);
}

TangentFileRecord Record(const std::string& name, const std::vector<WriterVertex>& vertices)
{
    return {name, MeshBytesWriter::PackVertices(kStatic, vertices), {0, 1, 2, 0, 2, 3},
            std::vector<std::array<float, 3>>(vertices.size(), {1, 0, 0}),
            std::vector<std::array<float, 3>>(vertices.size(), {0, 1, 0})};
}

std::string Companion(std::vector<TangentFileRecord> records)
{
    TangentFileWriter writer;
    for (TangentFileRecord& record : records)
        writer.Add(std::move(record));
    return writer.Bytes();
}
}

NamedFiles SceneSeeds()
{
    return {{"nodes-and-animation", NodesAndAnimation()},
            {"cameras-and-lights", CamerasAndLights()},
            {"materials-and-meshes", MaterialsAndMeshes()},
            {"skinned-mesh", SkinnedMesh()}};
}

NamedFiles SceneReproducers()
{
    return {{"flat-matrix", FlatMatrix()},
            {"not-a-number-in-a-matrix", NotANumberInAMatrix()},
            {"second-sub-mesh-without-bytes", SecondSubMeshWithoutBytes()},
            {"infinite-position", InfinitePosition()},
            {"long-texture-name", LongTextureName()},
            {"dds-of-an-unknown-pixel-format", UnknownPixelFormat()},
            {"dds-volume-deeper-than-its-bytes", EndlessVolume()},
            {"ktx-level-larger-than-its-size", OversizedKtxLevel()}};
}

std::string TangentScene()
{
    SceneFileBuilder builder;
    MeshBytesWriter::AddMeshFrame(builder.AddNode("Quad", ""), 0, "", kStatic, Quad(), kQuadIndices);
    ScenePack::GeomObject& pair = builder.AddNode("Pair", "");
    MeshBytesWriter::AddMeshFrame(pair, 0, "", kStatic, Quad(), kQuadIndices);
    MeshBytesWriter::FillMesh(*pair.mutable_meshframe(0)->add_mesh(), "", kStatic, Quad(3), kQuadIndices);
    return builder.Serialize();
}

NamedFiles TangentSeeds()
{
    return {{"one-record", Companion({Record("Quad_mesh0", Quad())})},
            {"three-records",
             Companion({Record("Quad_mesh0", Quad()), Record("Pair_mesh0", Quad()), Record("Pair_mesh1", Quad(3))})}};
}

NamedFiles TangentReproducers()
{
    TangentFileRecord noIndices = Record("Quad_mesh0", Quad());
    noIndices.indices.clear();
    std::vector<WriterVertex> far = Quad();
    far[1].position[1] = -std::numeric_limits<float>::infinity();
    return {{"record-of-five-bytes", Companion({Record("Quad_mesh0", Quad())}).substr(0, 4 + 5)},
            {"record-without-indices", Companion({noIndices})},
            {"record-with-a-vertex-at-infinity", Companion({Record("Quad_mesh0", far)})}};
}
}
