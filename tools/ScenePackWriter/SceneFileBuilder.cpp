#include "SceneFileBuilder.h"

#include "KitVectors.h"

#include <cmath>
#include <cstring>
#include <fstream>

namespace
{
constexpr int kMaxShortIndexVertices = 65535;

// Row r, column k of a matrix goes to value 4k + r.
void Put(SceneFileBuilder::Matrix& matrix, int row, int column, float value)
{
    matrix[static_cast<size_t>(column * 4 + row)] = value;
}
}

SceneFileBuilder::Matrix SceneFileBuilder::Identity()
{
    return ScaledTranslation(1, 0, 0, 0);
}

SceneFileBuilder::Matrix SceneFileBuilder::Translation(float x, float y, float z)
{
    return ScaledTranslation(1, x, y, z);
}

SceneFileBuilder::Matrix SceneFileBuilder::ScaledTranslation(float scale, float x, float y, float z)
{
    Matrix matrix{};
    Put(matrix, 0, 0, scale);
    Put(matrix, 1, 1, scale);
    Put(matrix, 2, 2, scale);
    Put(matrix, 3, 3, 1);
    Put(matrix, 0, 3, x);
    Put(matrix, 1, 3, y);
    Put(matrix, 2, 3, z);
    return matrix;
}

SceneFileBuilder::Matrix SceneFileBuilder::Perspective(float fovY, float aspect, float nearDistance,
                                                       float farDistance)
{
    const float yScale = 1 / std::tan(fovY / 2);
    Matrix matrix{};
    Put(matrix, 0, 0, yScale / aspect);
    Put(matrix, 1, 1, yScale);
    Put(matrix, 2, 2, farDistance / (farDistance - nearDistance));
    Put(matrix, 2, 3, -nearDistance * farDistance / (farDistance - nearDistance));
    Put(matrix, 3, 2, 1);
    return matrix;
}

SceneFileBuilder::Matrix SceneFileBuilder::LookingAt(const std::array<float, 3>& eye,
                                                    const std::array<float, 3>& target)
{
    using namespace KitVectors;
    const std::array<float, 3> forward = Normalised(Sub(target, eye));
    const std::array<float, 3> right = Normalised(Cross(forward, {0.0f, 0.0f, 1.0f}));
    const std::array<float, 3> up = Cross(right, forward);
    return {right[0],    right[1],    right[2],    0.0f, up[0],  up[1],  up[2],  0.0f,
            -forward[0], -forward[1], -forward[2], 0.0f, eye[0], eye[1], eye[2], 1.0f};
}

SceneFileBuilder::Matrix SceneFileBuilder::Orthographic(float width, float height, float nearDistance,
                                                        float farDistance)
{
    Matrix matrix{};
    Put(matrix, 0, 0, 2 / width);
    Put(matrix, 1, 1, 2 / height);
    Put(matrix, 2, 2, 1 / (farDistance - nearDistance));
    Put(matrix, 2, 3, -nearDistance / (farDistance - nearDistance));
    Put(matrix, 3, 3, 1);
    return matrix;
}

void SceneFileBuilder::FillObject(ScenePack::ObjectProperties& object, const std::string& name,
                                  const std::string& parent, const Matrix& matrix)
{
    object.set_name(name);
    if (!parent.empty())
        object.set_parentname(parent);
    AddFrame(object, 0, matrix);
}

void SceneFileBuilder::SetColour(ScenePack::Color& colour, float r, float g, float b, float a)
{
    colour.set_r(r);
    colour.set_g(g);
    colour.set_b(b);
    colour.set_a(a);
}

ScenePack::GeomObject& SceneFileBuilder::AddNode(const std::string& name, const std::string& parent,
                                                 const Matrix& matrix)
{
    ScenePack::GeomObject* object = m_Scene.add_geomobject();
    FillObject(*object->mutable_object(), name, parent, matrix);
    return *object;
}

void SceneFileBuilder::AddFrame(ScenePack::ObjectProperties& object, int timeMs, const Matrix& matrix)
{
    ScenePack::MatrixFrame* frame = object.add_matrixframe();
    frame->set_time(timeMs);
    for (float value : matrix)
        frame->mutable_matrix()->add_values(value);
}

ScenePack::Mesh& SceneFileBuilder::AddMesh(ScenePack::GeomObject& object, const std::string& materialName,
                                           int vertexFormat, const std::vector<uint8_t>& vertices, int numVertices,
                                           const std::vector<uint32_t>& indices, int timeMs)
{
    ScenePack::MeshFrame* frame = object.add_meshframe();
    frame->set_time(timeMs);
    ScenePack::Mesh* mesh = frame->add_mesh();
    if (!materialName.empty())
        mesh->set_materialname(materialName);
    mesh->set_vertexformat(vertexFormat);
    mesh->set_numvertices(numVertices);
    mesh->set_vertices(vertices.data(), vertices.size());
    mesh->set_numindices(static_cast<int>(indices.size()));
    std::string indexBytes;
    const bool shortIndices = numVertices <= kMaxShortIndexVertices;
    indexBytes.reserve(indices.size() * (shortIndices ? 2 : 4));
    for (uint32_t index : indices)
    {
        const uint16_t shortIndex = static_cast<uint16_t>(index);
        indexBytes.append(shortIndices ? reinterpret_cast<const char*>(&shortIndex)
                                       : reinterpret_cast<const char*>(&index),
                          shortIndices ? 2 : 4);
    }
    mesh->set_indices(indexBytes);
    return *mesh;
}

ScenePack::Camera& SceneFileBuilder::AddCamera(const std::string& name, const std::string& parent,
                                               const Matrix& matrix, const Matrix& projection,
                                               const std::string& metadataJson)
{
    ScenePack::Camera* camera = m_Scene.add_camera();
    FillObject(*camera->mutable_object(), name, parent, matrix);
    if (!metadataJson.empty())
        camera->mutable_object()->set_metadata(metadataJson);
    for (float value : projection)
        camera->mutable_projectionmatrix()->add_values(value);
    return *camera;
}

ScenePack::Light& SceneFileBuilder::AddLight(const std::string& name, const std::string& parent,
                                             ScenePack::Light::Type type, const Matrix& matrix,
                                             const std::vector<std::string>& excluded)
{
    ScenePack::Light* light = m_Scene.add_light();
    FillObject(*light->mutable_object(), name, parent, matrix);
    light->set_type(type);
    SetColour(*light->mutable_diffuse(), 1, 1, 1, 1);
    SetColour(*light->mutable_specular(), 0, 0, 0, 1);
    SetColour(*light->mutable_ambient(), 0, 0, 0, 1);
    for (const std::string& name : excluded)
        light->add_excludedobject(name);
    return *light;
}

ScenePack::Material& SceneFileBuilder::AddMaterial(const std::string& name, const std::vector<TextureMapSpec>& maps,
                                                   const std::string& metadataJson)
{
    ScenePack::Material* material = m_Scene.add_material();
    material->set_name(name);
    SetColour(*material->mutable_diffuse(), 1, 1, 1, 1);
    SetColour(*material->mutable_ambient(), 1, 1, 1, 1);
    SetColour(*material->mutable_specular(), 0, 0, 0, 1);
    SetColour(*material->mutable_emissive(), 0, 0, 0, 1);
    material->set_power(0);
    material->set_twosided(false);
    for (const TextureMapSpec& spec : maps)
    {
        ScenePack::TextureMap* map = material->add_texturemap();
        map->set_typename_(spec.typeName);
        map->set_texcoordchannel(spec.texCoordChannel);
        map->set_addressmodes(spec.addressModes);
        for (const std::string& texture : spec.textures)
            map->add_texture(texture);
    }
    if (!metadataJson.empty())
        material->set_metadata(metadataJson);
    return *material;
}

ScenePack::TextureImage& SceneFileBuilder::AddImage(const std::string& name, const std::vector<uint8_t>& bytes)
{
    ScenePack::TextureImage* image = m_Scene.add_textureimage();
    image->set_name(name);
    image->set_data(bytes.data(), bytes.size());
    return *image;
}

std::string SceneFileBuilder::Serialize() const
{
    std::string bytes;
    m_Scene.SerializePartialToString(&bytes);
    return bytes;
}

bool SceneFileBuilder::Write(const std::string& path) const
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    const std::string bytes = Serialize();
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

void SceneFileBuilder::AppendFloats(std::vector<uint8_t>& bytes, std::initializer_list<float> values)
{
    for (float value : values)
    {
        uint8_t raw[sizeof(float)];
        std::memcpy(raw, &value, sizeof(float));
        bytes.insert(bytes.end(), raw, raw + sizeof(float));
    }
}

void SceneFileBuilder::AppendU32(std::vector<uint8_t>& bytes, uint32_t value)
{
    uint8_t raw[sizeof(value)];
    std::memcpy(raw, &value, sizeof(value));
    bytes.insert(bytes.end(), raw, raw + sizeof(value));
}
