#pragma once

#include <OgreMaterial.h>
#include <OgreMesh.h>
#include <OgrePrerequisites.h>
#include <OgreTexture.h>
#include <OgreVector.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ScenePack
{
class Camera;
class GeomObject;
class Light;
class Material;
class Mesh;
class MeshFrame;
class ObjectProperties;
class Scene;
class TextureImage;
class TextureMap;
}

// Turns one scene file into nodes, animations, entities, cameras and lights
// of an OGRE scene. Everything created belongs to OGRE's managers; the loader
// keeps references only, so destroying it destroys nothing of the scene.
//
// The methods are spread over several sources by concern: the node tree,
// cameras and lights (CSceneLoader.cpp), materials and textures
// (CSceneLoaderMaterials.cpp), meshes and the tangent companion file
// (CSceneLoaderMeshes.cpp).
class CSceneLoader
{
public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        // Asked for meshes whose material does not say whether it needs tangents.
        virtual bool NeedsTangents(const std::string& meshName) = 0;
    };

    // Precomputed tangent data of one sub-mesh, from the companion file.
    struct TangentRecord
    {
        std::vector<uint8_t> vertices;
        std::vector<uint16_t> indices;
        std::vector<Ogre::Vector3> tangents;
        std::vector<Ogre::Vector3> binormals;
    };

    using ImageTable = std::map<std::string, const ScenePack::TextureImage*>;
    // An object of the file and its node; inNodes tells that nodes has its name.
    struct ObjectEntry
    {
        ScenePack::GeomObject* object = nullptr;
        Ogre::SceneNode* node = nullptr;
        bool inNodes = false;
    };
    // The first object of each name; the names are the scene message's own.
    using ObjectTable = std::unordered_map<std::string_view, ObjectEntry>;

    CSceneLoader();
    virtual ~CSceneLoader();

    // Tries the supported compressed formats, then ".tga", ".png", ".jpg" for
    // the name's base; resolved gets the first that exists in any group.
    virtual bool ResolveTextureName(const std::string& name, std::string& resolved);

    void SetResourceGroup(const std::string& group);
    void Load(const char* fileName, Ogre::SceneManager* sceneManager);

    // The node of the index-th entry of nodes in key order; null past the end
    // and for names entered without a node.
    Ogre::SceneNode* GetNodeByIndex(size_t index) const;

    // Makes the texture available (created, loaded on first use); resolved is
    // the name to use. False when no file for it exists or creating it failed.
    bool LoadTexture(const std::string& name, std::string& resolved);

    Ogre::TexturePtr CreateEmbeddedTexture(const ScenePack::TextureImage& image);
    void CreateMaterial(const ScenePack::Material& material, const ImageTable& images);
    std::string GetTemplateMaterialName(const std::vector<std::string>& typeNames) const;

    Ogre::MeshPtr CreateMesh(const std::string& meshName, const ScenePack::MeshFrame& frame,
                             Ogre::SceneManager* sceneManager);
    Ogre::MeshPtr CreateMorphMesh(const std::string& meshName, const ScenePack::GeomObject& object);

    Delegate* delegate = nullptr;
    std::map<std::string, Ogre::SceneNode*> nodes;
    std::vector<Ogre::MeshPtr> meshes;
    std::vector<Ogre::MaterialPtr> materials;
    std::vector<Ogre::Light*> lights;
    std::string resourceGroup;

    // Number of lights that received a light-mask bit; the scene application
    // resets it when it ends so bits stay unique within one scene.
    static int s_LightBitCounter;

private:
    struct TypeNameRow
    {
        const char* typeName;
        unsigned bit;
        const char* unitName;
    };

    void BuildScene(ScenePack::Scene& scene, Ogre::SceneManager* sceneManager);
    Ogre::SceneNode* CreateNodeForObject(Ogre::SceneManager* sceneManager, ObjectTable& objects, ObjectEntry& start);
    Ogre::SceneNode* CreateSceneNode(Ogre::SceneManager* sceneManager, Ogre::SceneNode* parent,
                                     const ScenePack::ObjectProperties& properties);
    Ogre::SceneNode* CreateCamera(Ogre::SceneManager* sceneManager, Ogre::SceneNode* parent,
                                  const ScenePack::Camera& camera);
    void CreateEntity(Ogre::SceneManager* sceneManager, Ogre::SceneNode* parent, const ScenePack::GeomObject& object);
    Ogre::SceneNode* CreateLight(Ogre::SceneManager* sceneManager, Ogre::SceneNode* parent,
                                 const ScenePack::Light& light);

    // The texture unit a map of this type fills.
    std::string UnitNameFor(const std::string& typeName) const;
    // One texture of a map: from the resources, else embedded. False (and
    // logged) when neither has it; frame then holds the name unchanged.
    bool FindTextureFrame(const std::string& name, const ImageTable& images, std::string& frame);
    void FillTextureUnit(Ogre::TextureUnitState& unit, const ScenePack::TextureMap& map, const ImageTable& images);

    Ogre::SubMesh* BuildSubMesh(const std::string& name, Ogre::Mesh* mesh, const ScenePack::Mesh& source,
                                Ogre::Vector3& boundsMin, Ogre::Vector3& boundsMax, std::vector<uint8_t>& skinData);
    Ogre::SubMesh* BuildMorphSubMesh(const std::string& name, Ogre::Mesh* mesh, const ScenePack::Mesh& source,
                                     Ogre::Vector3& boundsMin, Ogre::Vector3& boundsMax);
    bool FindTangents(const std::string& subMeshName);
    bool GenerateTangents(const ScenePack::Mesh& source);
    void LoadTangentFile();
    // Raises the engine exception unless the work buffers hold whole vertices of
    // stride bytes with a tangent and binormal each and indices below their count.
    void CheckWorkBuffers(const std::string& name, size_t stride) const;

    // Scratch buffers of the sub-mesh that is being given tangents.
    std::vector<uint8_t> m_WorkVertices;
    // 32-bit: a tangent-bearing sub-mesh may have more than 65535 vertices.
    std::vector<uint32_t> m_WorkIndices;
    std::vector<Ogre::Vector3> m_WorkTangents;
    std::vector<Ogre::Vector3> m_WorkBinormals;
    std::map<std::string, TangentRecord> m_TangentRecords;
    std::string m_CompanionFileName;
    // The chain of ancestors CreateNodeForObject is building; kept for its storage.
    std::vector<ObjectEntry*> m_Chain;
    std::vector<TypeNameRow> m_TypeNames;
    std::map<unsigned, std::string> m_TemplateWords;
    std::vector<std::string> m_TextureExtensions;
};
