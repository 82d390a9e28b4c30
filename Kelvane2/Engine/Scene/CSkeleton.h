#pragma once

#include <OgrePrerequisites.h>
#include <OgreSkeleton.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ScenePack
{
class Mesh;
}

// The skeleton of one skinned scene mesh, rebuilt from the scene nodes that
// carry its bones' names. Slot i of the scene file's bone table becomes the
// bone with handle i; "Root_bone" (the next handle) places the skeleton
// relative to the entity's node, and nodes that sit between two bones in the
// node tree become bones of their own. The node layout at build time is the
// binding pose.
class CSkeleton
{
public:
    struct BoneSlot
    {
        std::string name;
        Ogre::SceneNode* node = nullptr;
        Ogre::Bone* bone = nullptr;
    };

    // Bone name to the node it was made from and the bone.
    using BoneTable = std::map<std::string, std::pair<Ogre::SceneNode*, Ogre::Bone*>>;
    using MissingBone = std::pair<std::string, size_t>;

    explicit CSkeleton(std::string meshName);

    // Enters the mesh block's bones into the slots of the skeleton of meshName
    // (created on first use). Needs the skeleton manager.
    static void RegisterBones(const ScenePack::Mesh& mesh, const std::string& meshName);

    // Creates and loads the OGRE skeleton of this name from the scene nodes of
    // sceneManager. A skeleton of that name in OGRE already, an unnamed slot or
    // a bone without node raises the engine exception and creates nothing.
    void Build(Ogre::SceneManager* sceneManager);

    std::vector<BoneSlot> boneSlots;
    std::string name;
    Ogre::SkeletonPtr skeleton;

private:
    void CheckSlots(Ogre::SceneManager* sceneManager) const;
    void CreateBones(Ogre::SceneManager* sceneManager);
    // Entries whose node's parent is no bone, with the depth of that parent
    // (the root node has depth 1); deepest first.
    std::vector<MissingBone> FindMissingBones(const BoneTable& table) const;
    // Gives bones to the nodes between bones; answers the one node left whose
    // parent is no bone, or null.
    Ogre::SceneNode* FillGaps(Ogre::SceneNode* entityNode);
    void LinkBones(Ogre::Bone* rootBone, Ogre::SceneNode* topNode, Ogre::SceneNode* entityNode,
                   const std::string& entityName);

    BoneTable m_Table;
    Ogre::ushort m_NextHandle = 0;
};
