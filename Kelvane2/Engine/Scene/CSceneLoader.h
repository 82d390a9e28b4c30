#pragma once

#include <OgreMaterial.h>
#include <OgreMesh.h>
#include <OgrePrerequisites.h>
#include <OgreTexture.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

#include "SceneObjectTable.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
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

    CSceneLoader();
    virtual ~CSceneLoader();

    // Tries the supported compressed formats, then ".tga", ".png", ".jpg" for
    // the name's base; resolved gets the first that exists in any group.
    virtual bool FindTextureImage(const std::string& name, std::string& resolved);
    // The compressed texture formats' extensions the render system takes, in
    // the order they are tried.
    const std::vector<std::string>& GetTextureExtensions() const { return m_TextureExtensions; }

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

    // One matrix frame of a node, decomposed.
    struct FrameTransform
    {
        Ogre::Vector3 position;
        Ogre::Vector3 scale;
        Ogre::Quaternion orientation;
    };

    // A node that an object of the file made or found, under the object's
    // name. Sorted by the name's first eight bytes (a big-endian number) and
    // then by the name, so that most comparisons need not reach the name,
    // which lies elsewhere in memory.
    struct NamedNode
    {
        uint64_t leading = 0;
        std::string_view name;
        Ogre::SceneNode* node = nullptr;

        bool operator<(const NamedNode& other) const
        {
            return leading != other.leading ? leading < other.leading : name < other.name;
        }
    };

    void BuildScene(ScenePack::Scene& scene, Ogre::SceneManager* sceneManager, SceneObjectTable& objects);
    Ogre::SceneNode* CreateNodeForObject(Ogre::SceneManager* sceneManager, SceneObjectTable::Entry& start,
                                         SceneObjectTable& objects);
    // The node of an object under parent, whose reach is above; made tells
    // whether it was made, or found made already under the object's name, and
    // reach is then the new node's.
    Ogre::SceneNode* CreateSceneNode(Ogre::SceneManager* sceneManager, Ogre::SceneNode* parent,
                                     const SceneNodeReach& above, const ScenePack::ObjectProperties& properties,
                                     SceneNodeReach& reach, bool& made);
    // CreateSceneNode for a camera or light; the reach of a node it makes is kept.
    Ogre::SceneNode* CreateNodeOfCameraOrLight(Ogre::SceneManager* sceneManager, Ogre::SceneNode* parent,
                                               const SceneNodeReach& above,
                                               const ScenePack::ObjectProperties& properties);
    // The reach of a node this loader made, else of the node as it stands.
    SceneNodeReach ReachOf(const Ogre::Node* node) const;
    // The reach of the parent of a camera or light, found by its name.
    SceneNodeReach ParentReach(SceneObjectTable& objects, const std::string& parentName,
                               const Ogre::SceneNode* parent) const;
    // Takes the nodes the scene destroyed since the last file out of nodes
    // and the kept ones: a node counts only while the scene manager holds
    // that very node under its name, as a new node may take a gone one's memory.
    void ForgetDestroyedNodes(Ogre::SceneManager* sceneManager);
    // Enters the nodes this file's objects made into nodes, in name order.
    void EnterMadeNodes();
    // Keeps the nodes this file made with their reach, for the files after it.
    void KeepMadeNodes(SceneObjectTable& objects);
    // Gives back the mesh frames of the object whose entity was made last.
    void ReleaseSpentMeshFrames();
    Ogre::SceneNode* CreateCamera(Ogre::SceneManager* sceneManager, Ogre::SceneNode* parent,
                                  const SceneNodeReach& above, const ScenePack::Camera& camera);
    void CreateEntity(Ogre::SceneManager* sceneManager, Ogre::SceneNode* parent, const ScenePack::GeomObject& object);
    Ogre::SceneNode* CreateLight(Ogre::SceneManager* sceneManager, Ogre::SceneNode* parent,
                                 const SceneNodeReach& above, const ScenePack::Light& light);

    // The texture unit a map of this type fills.
    std::string UnitNameFor(const std::string& typeName) const;
    // Whether a map of this type chooses no template and keeps its texture
    // on a unit of its own that the loader adds when the template has none.
    bool IsCarriedMap(const std::string& typeName) const;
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
    // stride bytes with a tangent and binormal each, indices below their count
    // and positions (at that offset) the scene can place.
    void CheckWorkBuffers(const std::string& name, size_t stride, int position) const;

    // Scratch buffers of the sub-mesh that is being given tangents.
    std::vector<uint8_t> m_WorkVertices;
    // 32-bit: a tangent-bearing sub-mesh may have more than 65535 vertices.
    std::vector<uint32_t> m_WorkIndices;
    std::vector<Ogre::Vector3> m_WorkTangents;
    std::vector<Ogre::Vector3> m_WorkBinormals;
    std::map<std::string, TangentRecord> m_TangentRecords;
    // The nodes earlier files made with their reach; sorted by node while a
    // file is built.
    std::vector<SceneObjectTable::Entry> m_MadeNodes;
    // Of the file being loaded: the names and nodes its objects made or
    // found, and the nodes of its cameras and lights with their reach.
    std::vector<NamedNode> m_ObjectNodes;
    std::vector<SceneObjectTable::Entry> m_OtherNodes;
    std::string m_CompanionFileName;
    // The chain of ancestors CreateNodeForObject is building; kept for its storage.
    std::vector<SceneObjectTable::Entry*> m_Chain;
    // The decomposed frames of the node being made; kept for its storage.
    std::vector<FrameTransform> m_Frames;
    // The object whose entity was made last: its mesh frames are given back
    // right before the next mesh's first buffer is made.
    ScenePack::GeomObject* m_SpentMeshFrames = nullptr;
    std::vector<TypeNameRow> m_TypeNames;
    std::map<unsigned, std::string> m_TemplateWords;
    std::vector<std::string> m_TextureExtensions;
};
