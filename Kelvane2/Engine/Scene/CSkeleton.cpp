#include "CSkeleton.h"

#include "CSkeletonManager.h"
#include "EngineException.h"
#include "EngineLog.h"
#include "SceneGraphUtil.h"
#include "util.h"

#include "Scene.pb.h"

#include <OgreBone.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSkeletonManager.h>

#include <algorithm>
#include <set>

namespace
{
const char* const kRootBoneName = "Root_bone";
const char* const kSkeletonGroup = "General";
// Vertices name their bones in one byte; 255 marks an unused slot.
constexpr int kMaxBoneIndex = 254;
// Nodes this close to the scene root never become gap bones.
constexpr size_t kMinGapDepth = 3;

size_t DepthOf(const Ogre::Node* node)
{
    size_t depth = 0;
    for (; node; node = node->getParent())
        ++depth;
    return depth;
}

void SetUserString(Ogre::Node* node, const char* key, const std::string& value)
{
    node->getUserObjectBindings().setUserAny(key, Ogre::Any(value));
}

// The transform of node relative to the entity's node; the identity when the
// two share no ancestor.
Ogre::Affine3 RelativeToEntity(Ogre::Node* node, Ogre::Node* entityNode)
{
    if (!entityNode || !FindCommonParent(entityNode, node))
        return Ogre::Affine3::IDENTITY;
    return entityNode->_getFullTransform().inverse() * node->_getFullTransform();
}
}

CSkeleton::CSkeleton(std::string meshName)
    : name(std::move(meshName))
{
}

void CSkeleton::RegisterBones(const ScenePack::Mesh& mesh, const std::string& meshName)
{
    CSkeletonManager* manager = CSkeletonManager::getSingletonPtr();
    if (!manager)
        ENGINE_EXCEPT(ENGINE_ERR_INVALID_STATE,
                      FormatString("No skeleton manager for the bones of %s.", meshName.c_str()),
                      "CSkeleton::RegisterBones");
    for (const ScenePack::Bone& bone : mesh.bone())
    {
        if (bone.index() < 0 || bone.index() > kMaxBoneIndex)
            ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS,
                          FormatString("Bone %s of %s has the index %d.", bone.name().c_str(), meshName.c_str(),
                                       bone.index()),
                          "CSkeleton::RegisterBones");
    }
    CSkeleton* skeleton = manager->GetOrCreate(meshName);
    for (const ScenePack::Bone& bone : mesh.bone())
    {
        const size_t index = static_cast<size_t>(bone.index());
        if (skeleton->boneSlots.size() < index + 1)
            skeleton->boneSlots.resize(index + 1);
        skeleton->boneSlots[index] = BoneSlot{bone.name(), nullptr, nullptr};
    }
}

void CSkeleton::CheckSlots(Ogre::SceneManager* sceneManager) const
{
    const char* const source = "CSkeleton::Build";
    if (Ogre::SkeletonManager::getSingleton().resourceExists(name, kSkeletonGroup))
        ENGINE_EXCEPT(ENGINE_ERR_DUPLICATE_ITEM, FormatString("The skeleton %s exists already.", name.c_str()), source);
    std::set<std::string> names{kRootBoneName};
    for (size_t i = 0; i < boneSlots.size(); ++i)
    {
        const std::string& boneName = boneSlots[i].name;
        if (boneName.empty())
            ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS, FormatString("%s: bone slot %zu has no name.", name.c_str(), i),
                          source);
        if (!names.insert(boneName).second)
            ENGINE_EXCEPT(ENGINE_ERR_DUPLICATE_ITEM,
                          FormatString("%s: the bone name %s is used twice.", name.c_str(), boneName.c_str()), source);
        if (!sceneManager->hasSceneNode(boneName))
            ENGINE_EXCEPT(ENGINE_ERR_ITEM_NOT_FOUND,
                          FormatString("%s: no scene node for the bone %s.", name.c_str(), boneName.c_str()), source);
    }
}

void CSkeleton::Build(Ogre::SceneManager* sceneManager)
{
    CheckSlots(sceneManager);
    skeleton = Ogre::SkeletonManager::getSingleton().create(name, kSkeletonGroup, true);
    try
    {
        const std::string entityName = name.size() >= 5 ? name.substr(0, name.size() - 5) : std::string();
        Ogre::SceneNode* entityNode = sceneManager->getSceneNode(entityName, false);

        m_Table.clear();
        m_NextHandle = static_cast<Ogre::ushort>(boneSlots.size());
        Ogre::Bone* rootBone = skeleton->createBone(kRootBoneName, m_NextHandle++);
        CreateBones(sceneManager);
        Ogre::SceneNode* topNode = FillGaps(entityNode);
        LinkBones(rootBone, topNode, entityNode, entityName);

        skeleton->load();
        skeleton->getRootBones();
        skeleton->setBindingPose();
    }
    catch (...)
    {
        Ogre::SkeletonManager::getSingleton().remove(skeleton);
        skeleton.reset();
        for (BoneSlot& slot : boneSlots)
        {
            slot.node = nullptr;
            slot.bone = nullptr;
        }
        throw;
    }
}

void CSkeleton::CreateBones(Ogre::SceneManager* sceneManager)
{
    for (size_t i = 0; i < boneSlots.size(); ++i)
    {
        BoneSlot& slot = boneSlots[i];
        slot.bone = skeleton->createBone(slot.name, static_cast<Ogre::ushort>(i));
        slot.node = sceneManager->getSceneNode(slot.name);
        m_Table[slot.name] = {slot.node, slot.bone};
    }
}

std::vector<CSkeleton::MissingBone> CSkeleton::FindMissingBones(const BoneTable& table) const
{
    std::vector<MissingBone> missing;
    for (const auto& entry : table)
    {
        const Ogre::Node* parent = entry.second.first->getParent();
        if (parent && table.find(parent->getName()) == table.end())
            missing.emplace_back(entry.first, DepthOf(parent));
    }
    std::stable_sort(missing.begin(), missing.end(),
                     [](const MissingBone& a, const MissingBone& b) { return a.second > b.second; });
    return missing;
}

Ogre::SceneNode* CSkeleton::FillGaps(Ogre::SceneNode* entityNode)
{
    std::vector<MissingBone> missing = FindMissingBones(m_Table);
    while (!missing.empty())
    {
        Ogre::SceneNode* gapNode = nullptr;
        for (const MissingBone& entry : missing)
        {
            Ogre::SceneNode* node = m_Table[entry.first].first;
            if (entry.second >= kMinGapDepth && node->getParent() != FindCommonParent(node, entityNode))
            {
                gapNode = node->getParentSceneNode();
                break;
            }
        }
        if (!gapNode)
            break;
        m_Table[gapNode->getName()] = {gapNode, skeleton->createBone(gapNode->getName(), m_NextHandle++)};
        LogEngineMessage(FormatString("%s: created bone %s.", name.c_str(), gapNode->getName().c_str()));
        missing = FindMissingBones(m_Table);
    }
    if (missing.size() == 1)
        return m_Table[missing.front().first].first;
    if (missing.size() > 1)
        LogEngineMessage(FormatString("WARNING: Couldn't recreate all missing bones for %s.", name.c_str()));
    return nullptr;
}

void CSkeleton::LinkBones(Ogre::Bone* rootBone, Ogre::SceneNode* topNode, Ogre::SceneNode* entityNode,
                          const std::string& entityName)
{
    for (const auto& entry : m_Table)
    {
        Ogre::SceneNode* node = entry.second.first;
        Ogre::Bone* bone = entry.second.second;
        Ogre::SceneNode* parent = node->getParentSceneNode();
        auto parentBone = parent ? m_Table.find(parent->getName()) : m_Table.end();
        if (parentBone != m_Table.end())
        {
            parentBone->second.second->addChild(bone);
        }
        else if (!topNode || node == topNode)
        {
            rootBone->addChild(bone);
            if (parent)
            {
                SetUserString(parent, "BoneName", kRootBoneName);
                SetUserString(parent, "EntityName", entityName);
                Ogre::Vector3 position, scale;
                Ogre::Quaternion orientation;
                RelativeToEntity(parent, entityNode).decomposition(position, scale, orientation);
                rootBone->setPosition(position);
                rootBone->setOrientation(orientation);
                rootBone->setScale(scale);
            }
        }
        SetUserString(node, "BoneName", bone->getName());
        bone->setPosition(node->getPosition());
        bone->setOrientation(node->getOrientation());
        bone->setScale(node->getScale());
    }
}
