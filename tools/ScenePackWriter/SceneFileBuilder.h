#pragma once

#include "Scene.pb.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// Builds a scene file piece by piece. Every call returns the message it
// added, so a test can change any field afterwards (also to make a file
// inconsistent on purpose).
class SceneFileBuilder
{
public:
    // 16 values in the file's order: column by column, translation in 12..14.
    using Matrix = std::array<float, 16>;

    static Matrix Identity();
    static Matrix Translation(float x, float y, float z);
    // Translation applied after a uniform scale.
    static Matrix ScaledTranslation(float scale, float x, float y, float z);
    // Projection matrices with the layout the loader reads back: m[1][1] is
    // 1 / tan(fovY / 2), m[3][3] is 0 for perspective and 1 for orthographic.
    static Matrix Perspective(float fovY, float aspect, float nearDistance, float farDistance);
    static Matrix Orthographic(float width, float height, float nearDistance, float farDistance);
    // The frame of a camera or light at eye looking at target, with world +z
    // up: its columns are its right, up and backward axes.
    static Matrix LookingAt(const std::array<float, 3>& eye, const std::array<float, 3>& target);

    struct TextureMapSpec
    {
        std::string typeName;
        std::vector<std::string> textures;
        int texCoordChannel = 0;
        int addressModes = 0;
    };

    // A geom object: a node with one matrix frame. An empty parent leaves
    // parentName unset.
    ScenePack::GeomObject& AddNode(const std::string& name, const std::string& parent,
                                   const Matrix& matrix = Identity());
    // One more key of a node animation (times in milliseconds).
    static void AddFrame(ScenePack::ObjectProperties& object, int timeMs, const Matrix& matrix);

    // A mesh in a new mesh frame of the object. Indices are written with 16
    // bits when the vertex count allows it, else with 32.
    ScenePack::Mesh& AddMesh(ScenePack::GeomObject& object, const std::string& materialName, int vertexFormat,
                             const std::vector<uint8_t>& vertices, int numVertices,
                             const std::vector<uint32_t>& indices, int timeMs = 0);

    ScenePack::Camera& AddCamera(const std::string& name, const std::string& parent, const Matrix& matrix,
                                 const Matrix& projection, const std::string& metadataJson = std::string());
    ScenePack::Light& AddLight(const std::string& name, const std::string& parent, ScenePack::Light::Type type,
                               const Matrix& matrix, const std::vector<std::string>& excluded = {});
    ScenePack::Material& AddMaterial(const std::string& name, const std::vector<TextureMapSpec>& maps,
                                     const std::string& metadataJson = std::string());
    ScenePack::TextureImage& AddImage(const std::string& name, const std::vector<uint8_t>& bytes);

    // Byte helpers for packing vertex data.
    static void AppendFloats(std::vector<uint8_t>& bytes, std::initializer_list<float> values);
    static void AppendU32(std::vector<uint8_t>& bytes, uint32_t value);

    ScenePack::Scene& GetScene() { return m_Scene; }
    // The serialised file; AllowsPartial so that tests can leave required fields out.
    std::string Serialize() const;
    // Writes the file; false when it cannot be written.
    bool Write(const std::string& path) const;

private:
    static void FillObject(ScenePack::ObjectProperties& object, const std::string& name, const std::string& parent,
                           const Matrix& matrix);
    static void SetColour(ScenePack::Color& colour, float r, float g, float b, float a);

    ScenePack::Scene m_Scene;
};
