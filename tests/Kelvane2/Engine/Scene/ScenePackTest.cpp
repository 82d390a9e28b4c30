#include "SceneFileParser.h"

#include "EngineException.h"
#include "Scene.pb.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <cstring>

#include <sys/mman.h>

namespace
{
// Encodes protobuf wire data by field number, independent of the generated
// classes, so a renumbered schema field shows up as a parse difference.
class Wire
{
public:
    Wire& Varint(uint32_t field, uint64_t value)
    {
        Key(field, 0);
        Raw(value);
        return *this;
    }

    Wire& Float(uint32_t field, float value)
    {
        Key(field, 5);
        char bytes[4];
        std::memcpy(bytes, &value, 4);
        m_Bytes.append(bytes, 4);
        return *this;
    }

    Wire& Bytes(uint32_t field, const std::string& bytes)
    {
        Key(field, 2);
        Raw(bytes.size());
        m_Bytes += bytes;
        return *this;
    }

    Wire& Message(uint32_t field, const Wire& inner) { return Bytes(field, inner.m_Bytes); }

    Wire& Colour(uint32_t field, float r, float g, float b, float a)
    {
        return Message(field, Wire().Float(1, r).Float(2, g).Float(3, b).Float(4, a));
    }

    // A Matrix with values 0..15, unpacked or packed.
    Wire& Matrix(uint32_t field, bool packed)
    {
        Wire matrix;
        if (packed)
        {
            Wire values;
            for (int i = 0; i < 16; ++i)
            {
                const float value = static_cast<float>(i);
                char bytes[4];
                std::memcpy(bytes, &value, 4);
                values.m_Bytes.append(bytes, 4);
            }
            matrix.Bytes(1, values.m_Bytes);
        }
        else
        {
            for (int i = 0; i < 16; ++i)
                matrix.Float(1, static_cast<float>(i));
        }
        return Message(field, matrix);
    }

    Wire& Object(uint32_t field, const std::string& name) { return Message(field, Wire().Bytes(1, name)); }

    const std::string& Data() const { return m_Bytes; }

private:
    void Key(uint32_t field, uint32_t type) { Raw((field << 3) | type); }

    void Raw(uint64_t value)
    {
        do
        {
            const uint8_t low = value & 0x7F;
            value >>= 7;
            m_Bytes += static_cast<char>(value ? (low | 0x80) : low);
        } while (value);
    }

    std::string m_Bytes;
};

// A material with only its required fields; power and twoSided are 1.
Wire RequiredMaterial(const std::string& name, bool withPower = true)
{
    Wire material;
    material.Bytes(1, name).Colour(2, 1, 1, 1, 1).Colour(3, 1, 1, 1, 1).Colour(4, 1, 1, 1, 1).Colour(5, 1, 1, 1, 1);
    if (withPower)
        material.Float(6, 1);
    return material.Varint(7, 1);
}

// A light with only its required fields.
Wire RequiredLight(const std::string& name, uint64_t type)
{
    return Wire().Object(1, name).Varint(2, type).Colour(3, 1, 1, 1, 1).Colour(4, 1, 1, 1, 1).Colour(5, 0, 0, 0, 1);
}

ScenePack::Scene Parse(const std::string& bytes)
{
    ScenePack::Scene scene;
    ParseSceneFile(scene, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return scene;
}

// Empty when the block is refused as the loader expects, else what went wrong.
std::string RefusalProblem(const uint8_t* data, uint64_t size)
{
    ScenePack::Scene scene;
    try
    {
        ParseSceneFile(scene, data, size);
    }
    catch (const Ogre::Exception& e)
    {
        if (GetEngineErrorCode(e) != ENGINE_ERR_CANNOT_WRITE_TO_FILE)
            return "code " + std::to_string(GetEngineErrorCode(e));
        return e.getDescription() == "FAILED to parse scene file." ? "" : e.getDescription();
    }
    return "parsed";
}

std::string RefusalProblem(const std::string& bytes)
{
    return RefusalProblem(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void SetColour(ScenePack::Color* colour, float r, float g, float b, float a)
{
    colour->set_r(r);
    colour->set_g(g);
    colour->set_b(b);
    colour->set_a(a);
}

void SetObject(ScenePack::ObjectProperties* object, const std::string& name, int frames)
{
    object->set_name(name);
    object->set_parentname("Scene Root");
    object->set_animtimestart(0);
    object->set_animtimeend(1000 * frames);
    object->set_metadata("{\"fov\": [0.5, 0.9]}");
    for (int frame = 0; frame < frames; ++frame)
    {
        ScenePack::MatrixFrame* key = object->add_matrixframe();
        key->set_time(1000 * frame);
        for (int i = 0; i < 16; ++i)
            key->mutable_matrix()->add_values(i % 5 == 0 ? 1.0f : 0.0f);
    }
}

// A scene that sets every field of every message of the schema.
ScenePack::Scene MakeFullScene()
{
    ScenePack::Scene scene;
    ScenePack::TextureImage* image = scene.add_textureimage();
    image->set_name("Stone.dds");
    image->set_data(std::string("DDS \0\x01\xff", 7));

    ScenePack::Material* material = scene.add_material();
    material->set_name("Stone");
    SetColour(material->mutable_diffuse(), 1.0f, 0.5f, 0.25f, 1.0f);
    SetColour(material->mutable_ambient(), 0.1f, 0.1f, 0.1f, 1.0f);
    SetColour(material->mutable_specular(), 0.9f, 0.9f, 0.9f, 0.5f);
    SetColour(material->mutable_emissive(), 0.0f, 0.2f, 0.0f, 1.0f);
    material->set_power(32.0f);
    material->set_twosided(true);
    material->set_alpharef(0x180);
    material->set_metadata("mix=0.5");
    ScenePack::TextureMap* map = material->add_texturemap();
    map->set_typename_("Diffuse");
    map->set_addressmodes(0x24);
    map->set_texcoordchannel(1);
    map->set_width(256);
    map->set_height(128);
    map->add_texture("Stone.dds");
    map->add_texture("Stone2.dds");
    map->set_metadata("frames");

    ScenePack::GeomObject* geom = scene.add_geomobject();
    SetObject(geom->mutable_object(), "Mill", 2);
    ScenePack::MeshFrame* frame = geom->add_meshframe();
    frame->set_time(40);
    ScenePack::Mesh* mesh = frame->add_mesh();
    mesh->set_materialname("Stone");
    mesh->set_vertexformat(0x112);
    mesh->set_numvertices(3);
    mesh->set_vertices(std::string(3 * 24, '\x7f'));
    mesh->set_numindices(3);
    mesh->set_indices(std::string("\0\0\1\0\2\0", 6));
    mesh->set_metadata("wheel");
    ScenePack::Bone* bone = mesh->add_bone();
    bone->set_name("Axle");
    bone->set_index(2);

    ScenePack::Light* light = scene.add_light();
    SetObject(light->mutable_object(), "Lamp", 1);
    light->set_type(ScenePack::Light::SPOT);
    SetColour(light->mutable_diffuse(), 1, 1, 0.8f, 1);
    SetColour(light->mutable_specular(), 1, 1, 1, 1);
    SetColour(light->mutable_ambient(), 0, 0, 0, 1);
    light->set_range(50);
    light->set_falloff(1);
    light->set_attenconst(1);
    light->set_attenlinear(0.1f);
    light->set_attenquad(0.01f);
    light->set_theta(0.3f);
    light->set_phi(0.6f);
    light->add_excludedobject("Mill");

    ScenePack::Camera* camera = scene.add_camera();
    SetObject(camera->mutable_object(), "Camera01", 3);
    for (int i = 0; i < 16; ++i)
        camera->mutable_projectionmatrix()->add_values(static_cast<float>(i));

    SetColour(scene.mutable_environment()->mutable_ambient(), 0.2f, 0.2f, 0.3f, 1);
    scene.mutable_environment()->add_ambientexcludedobject("Sky");
    scene.set_metadata("exported");
    return scene;
}
}

TEST(ScenePack, EveryMessageRoundTripsThroughTheParser)
{
    const ScenePack::Scene scene = MakeFullScene();
    ASSERT_TRUE(scene.IsInitialized());
    const ScenePack::Scene parsed = Parse(scene.SerializeAsString());
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(parsed, scene)) << parsed.DebugString();

    EXPECT_EQ(parsed.light(0).type(), ScenePack::Light::SPOT);
    EXPECT_TRUE(parsed.material(0).has_alpharef());
    EXPECT_EQ(parsed.geomobject(0).meshframe(0).mesh(0).bone(0).name(), "Axle");
    EXPECT_EQ(parsed.textureimage(0).data().size(), 7u);
}

TEST(ScenePack, FieldsAreReadByTheirFileNumbers)
{
    Wire file;
    file.Message(1, Wire().Bytes(1, "Stone.dds").Bytes(2, "pixels"));
    file.Message(2, Wire()
                        .Bytes(1, "Stone")
                        .Colour(2, 1, 0, 0, 1)
                        .Colour(3, 0, 1, 0, 1)
                        .Colour(4, 0, 0, 1, 1)
                        .Colour(5, 0.5f, 0, 0, 1)
                        .Float(6, 8)
                        .Varint(7, 1)
                        .Varint(8, 200)
                        .Message(9, Wire().Bytes(1, "Bump").Varint(2, 0x18).Varint(3, 1).Varint(4, 64).Varint(5, 32)
                                        .Bytes(6, "a.dds").Bytes(6, "b.dds").Bytes(7, "tm"))
                        .Bytes(10, "meta"));
    Wire object;
    object.Bytes(1, "Node").Bytes(2, "Parent").Varint(3, 10).Varint(4, 990).Bytes(6, "{}");
    object.Message(5, Wire().Varint(1, 0).Matrix(2, false)).Message(5, Wire().Varint(1, 990).Matrix(2, true));
    Wire mesh;
    mesh.Bytes(1, "Stone").Varint(2, 0x12).Varint(3, 1).Bytes(4, std::string(12, '\0')).Varint(5, 3)
        .Bytes(6, std::string(6, '\0')).Message(7, Wire().Bytes(1, "Bone01").Varint(2, 4)).Bytes(8, "m");
    // Number 2 of a geom object is not assigned: set aside.
    file.Message(3, Wire().Message(1, object).Varint(2, 77).Message(3, Wire().Varint(1, 40).Message(2, mesh)));
    file.Message(4, RequiredLight("Lamp", 2)
                        .Float(6, 100)
                        .Float(7, 2)
                        .Float(8, 1)
                        .Float(9, 0.5f)
                        .Float(10, 0.25f)
                        .Float(11, 0.1f)
                        .Float(12, 0.2f)
                        .Bytes(13, "Node"));
    file.Message(5, Wire().Object(1, "Camera01").Matrix(2, false));
    file.Message(6, Wire().Colour(1, 0.1f, 0.2f, 0.3f, 1).Bytes(2, "Sky"));
    file.Bytes(7, "scene metadata");

    const ScenePack::Scene scene = Parse(file.Data());
    EXPECT_EQ(scene.textureimage(0).data(), "pixels");

    const ScenePack::Material& material = scene.material(0);
    EXPECT_EQ(material.emissive().r(), 0.5f);
    EXPECT_EQ(material.specular().b(), 1.0f);
    EXPECT_EQ(material.power(), 8.0f);
    EXPECT_TRUE(material.twosided());
    EXPECT_EQ(material.alpharef(), 200);
    EXPECT_EQ(material.metadata(), "meta");
    const ScenePack::TextureMap& map = material.texturemap(0);
    EXPECT_EQ(map.typename_(), "Bump");
    EXPECT_EQ(map.addressmodes(), 0x18);
    EXPECT_EQ(map.texcoordchannel(), 1);
    EXPECT_EQ(map.height(), 32);
    ASSERT_EQ(map.texture_size(), 2);
    EXPECT_EQ(map.texture(1), "b.dds");

    const ScenePack::GeomObject& geom = scene.geomobject(0);
    EXPECT_EQ(geom.object().parentname(), "Parent");
    EXPECT_EQ(geom.object().animtimeend(), 990);
    ASSERT_EQ(geom.object().matrixframe_size(), 2);
    EXPECT_EQ(geom.object().matrixframe(1).time(), 990);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(geom.object().matrixframe(0).matrix().values(i), static_cast<float>(i));
        EXPECT_EQ(geom.object().matrixframe(1).matrix().values(i), static_cast<float>(i));
    }
    EXPECT_EQ(geom.object().metadata(), "{}");
    const ScenePack::Mesh& parsedMesh = geom.meshframe(0).mesh(0);
    EXPECT_EQ(geom.meshframe(0).time(), 40);
    EXPECT_EQ(parsedMesh.vertexformat(), 0x12);
    EXPECT_EQ(parsedMesh.numindices(), 3);
    EXPECT_EQ(parsedMesh.bone(0).index(), 4);
    EXPECT_EQ(parsedMesh.metadata(), "m");

    const ScenePack::Light& light = scene.light(0);
    EXPECT_EQ(light.type(), ScenePack::Light::DIRECTIONAL);
    EXPECT_EQ(light.range(), 100.0f);
    EXPECT_EQ(light.attenquad(), 0.25f);
    EXPECT_EQ(light.phi(), 0.2f);
    EXPECT_EQ(light.excludedobject(0), "Node");

    EXPECT_EQ(scene.camera(0).projectionmatrix().values(15), 15.0f);
    EXPECT_EQ(scene.environment().ambient().b(), 0.3f);
    EXPECT_EQ(scene.environment().ambientexcludedobject(0), "Sky");
    EXPECT_EQ(scene.metadata(), "scene metadata");
}

TEST(ScenePack, WritesMatrixValuesUnpacked)
{
    ScenePack::Matrix matrix;
    matrix.add_values(1.0f);
    matrix.add_values(2.0f);
    const std::string bytes = matrix.SerializeAsString();
    ASSERT_EQ(bytes.size(), 10u);
    EXPECT_EQ(bytes[0], '\x0D');
    EXPECT_EQ(bytes[5], '\x0D');
}

TEST(ScenePack, AbsentFieldsReadAsTheirDefaults)
{
    EXPECT_EQ(Parse("").ByteSizeLong(), 0u);

    Wire file;
    file.Message(2, RequiredMaterial("Plain").Message(9, Wire().Bytes(1, "Diffuse").Varint(3, 0)));
    file.Message(4, RequiredLight("Lamp", 0).Float(6, 10).Float(8, 1).Float(9, 0));
    const ScenePack::Scene scene = Parse(file.Data());
    EXPECT_FALSE(scene.material(0).has_alpharef());
    EXPECT_EQ(scene.material(0).texturemap(0).addressmodes(), 0);
    const ScenePack::Light& light = scene.light(0);
    EXPECT_EQ(light.type(), ScenePack::Light::POINT);
    EXPECT_TRUE(light.has_range() && light.has_attenconst() && light.has_attenlinear());
    EXPECT_FALSE(light.has_attenquad());
}

TEST(ScenePack, MalformedFilesAreRefused)
{
    const auto material = [](bool withPower) { return Wire().Message(2, RequiredMaterial("M", withPower)).Data(); };
    const auto light = [](uint64_t type) { return Wire().Message(4, RequiredLight("L", type)).Data(); };
    const std::string boneWithoutIndex =
        Wire()
            .Message(3, Wire().Object(1, "G").Message(
                            3, Wire().Varint(1, 0).Message(2, Wire().Varint(3, 0).Bytes(4, "").Message(
                                                                  7, Wire().Bytes(1, "B")))))
            .Data();
    const std::string good = material(true);

    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const Case refused[] = {
        {"material without power", material(false)},
        {"light type 3", light(3)},
        {"bone without index, four levels down", boneWithoutIndex},
        {"cut inside a field", good.substr(0, good.size() - 3)},
        {"length past the end", std::string("\x3A\x10short", 7)},
        {"stray end-group tag", good + "\x0C"},
        {"garbage", std::string(8, '\xFF')},
    };
    EXPECT_EQ(RefusalProblem(good), "parsed");
    EXPECT_EQ(RefusalProblem(light(2)), "parsed");
    for (const Case& c : refused)
        EXPECT_EQ(RefusalProblem(c.bytes), "") << c.what;
}

TEST(ScenePack, FilesOverTheSizeLimitAreRefused)
{
    // A valid encoding one byte over the limit: metadata whose bytes are the
    // untouched (zero) pages of the mapping.
    const size_t size = kMaxSceneFileSize + 1;
    void* block = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    std::string prefix = "\x3A";
    uint64_t length = size - 6;
    for (int i = 0; i < 4; ++i, length >>= 7)
        prefix += static_cast<char>((length & 0x7F) | 0x80);
    prefix += static_cast<char>(length);
    ASSERT_EQ(prefix.size(), 6u);
    std::memcpy(block, prefix.data(), prefix.size());

    EXPECT_EQ(RefusalProblem(static_cast<const uint8_t*>(block), size), "");
    ::munmap(block, size);
}
