// Quillstead's figures: the family and the rabbits as Lua units, the heads
// that turn to what they see, and the reflective metal and lamp glass.
#include "Cottage/Quillstead/Quillstead.h"

#include "Common/Lights/LightSystem.h"
#include "Common/Modifiers/CameraAwareTargetedHeadRotationModifier.h"
#include "Common/Skeleton/FindAttachmentBone.h"

#include <CSceneLoader.h>
#include <CUnit.h>
#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <SceneGraphUtil.h>
#include <SetNamedConstantIfExists.h>
#include <UnitController.h>
#include <UnitManager.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

namespace
{
constexpr Ogre::uint8 kLampGlassQueue = 57;

// The heads that turn: the armature's node, the node that gives its view, and whether it is a parent's.
const struct
{
    const char* armature;
    const char* view;
    bool parent;
} kHeads[] = {
    {"Daughter_armature#CC_Base_NeckTwist02", "Daughter_viewdirection_dummy", false},
    {"Son_armature#CC_Base_NeckTwist02", "Son_viewdirection_dummy", false},
    {"Father_hug_armature#Father_sit Head", "Father_hug_viewdirection_dummy", true},
    {"Father_sit_armature#Father_sit Head", "Father_sit_viewdirection_dummy", true},
    {"Mother_hug_armature#Mother_sit Head", "Mother_hug_viewdirection_dummy", true},
    {"Mother_sit_armature#Mother_sit Head", "Mother_sit_viewdirection_dummy", true},
};

Ogre::SceneNode* NodeOrNull(Ogre::SceneManager* sceneManager, const std::string& name)
{
    return sceneManager->hasSceneNode(name) ? sceneManager->getSceneNode(name) : nullptr;
}

Ogre::Pass* PassOf(const std::string& material)
{
    return FindFirstPass(Ogre::MaterialManager::getSingleton().getByName(material));
}

void SetFragmentConstant(const std::string& material, const std::string& name, const Ogre::Vector4& value)
{
    Ogre::Pass* pass = PassOf(material);
    if (pass && pass->hasFragmentProgram())
        SetNamedConstantIfExists(pass->getFragmentProgramParameters(), name, value);
}
}

void Quillstead::InitUnits()
{
    CSceneLoader loader;
    loader.Load("Rabbit.SSS", sceneManager);
    loader.Load("units.SSS", sceneManager);
    CreateUnits("Walk_surface_01.bin");

    LightSystem::MovableObjectListener* listener = m_LightSystem ? m_LightSystem->GetMovableObjectListener() : nullptr;
    for (const TUnitEntities& record : m_unitEntities)
    {
        for (Ogre::Entity* entity : record.entities)
        {
            if (entity->hasSkeleton())
                continue;
            // What a figure carries writes depth only, lit as the scene is.
            for (unsigned i = 0; i < entity->getNumSubEntities(); ++i)
            {
                const std::string material = entity->getSubEntity(i)->getMaterialName();
                CloneMaterial("DiffuseLighting", material, Ogre::RGN_DEFAULT);
                if (Ogre::Pass* pass = FindFirstPass(entity->getSubEntity(i)->getMaterial()))
                    pass->setColourWriteEnabled(false);
            }
            if (listener)
                entity->setListener(listener);
        }
    }
    InitHeadRotation();
}

void Quillstead::InitHeadRotation()
{
    std::vector<Ogre::SceneNode*> children;
    std::vector<Ogre::SceneNode*> bound;
    std::vector<bool> parents;
    for (const auto& row : kHeads)
    {
        Ogre::SceneNode* armature = NodeOrNull(sceneManager, row.armature);
        Ogre::SceneNode* view = NodeOrNull(sceneManager, row.view);
        if (!armature || !view)
            continue;
        HeadRotationBinding head;
        head.modifier = std::make_unique<CameraAwareTargetedHeadRotationModifier>(view);
        head.modifier->AddToTuningControl(&tuning, "HeadRotation");
        head.node = armature;
        head.bone = FindAttachmentBone(sceneManager, armature);
        m_heads.push_back(std::move(head));
        bound.push_back(armature);
        parents.push_back(row.parent);
        if (!row.parent)
            children.push_back(armature);
    }

    std::vector<Ogre::SceneNode*> seen = bound;
    if (m_unitController && m_unitController->GetUnitManager())
    {
        for (CUnit* unit : m_unitController->GetUnitManager()->GetUnits())
        {
            // Case-sensitive: "rabbit" alone is no look target.
            if (unit->GetName().find("Rabbit") != std::string::npos && unit->GetSceneNode())
                seen.push_back(unit->GetSceneNode());
        }
    }
    if (Ogre::SceneNode* dog = NodeOrNull(sceneManager, "Dog_sit_armature#Dog_photoHead"))
        seen.push_back(dog);

    for (size_t i = 0; i < m_heads.size(); ++i)
    {
        if (parents[i])
        {
            for (Ogre::SceneNode* child : children)
                m_heads[i].modifier->AddTarget(0, child);
        }
        for (Ogre::SceneNode* target : seen)
            m_heads[i].modifier->AddTarget(1, target);
    }
}

void Quillstead::InitReflectiveMaterials(const std::vector<std::pair<std::string, std::string>>& materials,
                                         const std::string& source)
{
    for (const auto& [name, prefix] : materials)
    {
        if (!CloneMaterial(source, name, Ogre::RGN_DEFAULT))
            continue;
        const std::string material = name;
        AddParameterLink(prefix + "SpecularFactor", [material](float factor) {
            SetFragmentConstant(material, "SpecularFactor", Ogre::Vector4(factor, factor, factor, factor));
        });
        AddParameterLink(prefix + "FresnelPow", prefix + "MinReflect", prefix + "ReflectFactor",
                         [material](float power, float minimum, float reflect) {
                             SetFragmentConstant(material, "FresnelParams", Ogre::Vector4(power, minimum, reflect, 0));
                         });
    }
}

void Quillstead::InitEnvSpecObjects()
{
    GetParameter("Metal.FresnelPow", 3.0f);
    GetParameter("Metal.MinReflect", 0.5f);
    GetParameter("Metal.ReflectFactor", 0.9f);
    // In the order of their names.
    InitReflectiveMaterials(
        {{"Bump_Doors_01", "Windows."}, {"Bump_Windows_01", "Windows."}, {"Bump_pickup_01", "Metal."}}, "Metal");

    GetParameter("LampGlass.FresnelPow", 3.0f);
    GetParameter("LampGlass.MinReflect", 0.5f);
    GetParameter("LampGlass.ReflectFactor", 0.9f);
    const std::vector<std::pair<std::string, std::string>> glass = {
        {"Glass_lamp 01", "LampGlass."}, {"Glass_lamp 02", "LampGlass."}, {"Glass_lamp 03", "LampGlass."}};
    InitReflectiveMaterials(glass, "Glass");
    const std::vector<Ogre::Entity*> entities = FindEntities(".*", sceneManager);
    for (const auto& entry : glass)
    {
        Ogre::Pass* pass = PassOf(entry.first);
        if (!pass)
            continue;
        pass->setAlphaRejectFunction(Ogre::CMPF_ALWAYS_PASS);
        pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
        for (Ogre::Entity* entity : entities)
        {
            for (unsigned i = 0; i < entity->getNumSubEntities(); ++i)
            {
                if (entity->getSubEntity(i)->getMaterialName() == entry.first)
                {
                    entity->setRenderQueueGroup(kLampGlassQueue);
                    break;
                }
            }
        }
    }
}
