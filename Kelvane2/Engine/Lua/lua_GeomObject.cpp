#include "lua_GeomObject.h"

#include "AnimationController.h"

#include <EngineException.h>
#include <EngineLog.h>
#include <EntityObject.h>
#include <MaterialCloning.h>
#include <ObjectManager.h>
#include <SceneGraphUtil.h>
#include <TruncateToInt.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreGpuProgram.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

// clang-format off
const LuaMethodEntry<lua_GeomObject> lua_GeomObject::Methods[] = {
    {"GetPosition", &lua_Object::GetPosition},
    {"SetPosition", &lua_Object::SetPosition},
    {"AddAnimation", &lua_Object::AddAnimation},
    {"StartAnimation", &lua_Object::StartAnimation},
    {"StopAnimation", &lua_Object::StopAnimation},
    {"Link", &lua_Object::Link},
    {"Unlink", &lua_Object::Unlink},
    {"Clone", &lua_GeomObject::Clone},
    {"IsVisible", &lua_GeomObject::IsVisible},
    {"SetVisible", &lua_GeomObject::SetVisible},
    {"AddMeshAnimation", &lua_GeomObject::AddMeshAnimation},
    {"AddSkeletalAnimation", &lua_GeomObject::AddSkeletalAnimation},
    {"GetName", &lua_Object::GetName},
    {"IsAnimationStarted", &lua_Object::IsAnimationStarted},
    {"StartUnblockedAnimation", &lua_Object::StartAnimation},
    {"SetStartAnimationFromParent", &lua_Object::SetStartAnimationFromParent},
    {"SetMaterial", &lua_GeomObject::SetMaterial},
    {"GetMaterialName", &lua_GeomObject::GetMaterialName},
    {"GetDistanceToUnit", &lua_Object::GetDistanceToUnit},
    {"GetEulerAngles", &lua_Object::GetEulerAngles},
    {"GetParentName", &lua_Object::GetParentName},
    {"SetEffectNameTemplate", &lua_GeomObject::SetEffectNameTemplate},
    {"SetEnableHardwareSkinning", &lua_GeomObject::SetEnableHardwareSkinning},
    {"EnableAmbient", &lua_GeomObject::EnableAmbient},
    {nullptr, nullptr},
};
// clang-format on

namespace
{
const char* const kVisibleKey = "Visible";
}

lua_GeomObject* lua_GeomObject::CreateScriptObject(lua_State*)
{
    return new lua_GeomObject();
}

lua_GeomObject::lua_GeomObject()
    : lua_Object(LuaObjectType_GeomObject)
{
}

lua_GeomObject::~lua_GeomObject()
{
    if (m_OutputDebugInfo && m_Node)
        LogEngineMessage(FormatString("\tLuaGeomObject \"%s\" deleted.", m_Node->getName().c_str()));
}

Ogre::Entity* lua_GeomObject::FindEntity() const
{
    for (Ogre::MovableObject* object : Node()->getAttachedObjects())
    {
        if (object->getName() == m_Node->getName())
        {
            if (auto* entity = dynamic_cast<Ogre::Entity*>(object))
                return entity;
        }
    }
    return nullptr;
}

void lua_GeomObject::LogGeomNameLine() const
{
    LogEngineMessage(FormatString("\tlua_GeomObject name: \"%s\"", m_Node ? m_Node->getName().c_str() : ""));
}

int lua_GeomObject::BadGeomParameter(const std::string& message) const
{
    LogEngineMessage(message);
    LogGeomNameLine();
    return 0;
}

Ogre::Entity* lua_GeomObject::EntityFor(const char* method) const
{
    Ogre::Entity* entity = FindEntity();
    if (!entity)
    {
        LogEngineMessage(FormatString("Error at function lua_GeomObject::%s, no entity found.", method));
        LogGeomNameLine();
    }
    return entity;
}

int lua_GeomObject::Clone(lua_State* L)
{
    std::string parentName;
    std::string postfix;
    if (!PopLuaString(L, parentName) || !PopLuaString(L, postfix))
        return BadParameter("Object Error: bad parameters at function lua_GeomObject::Clone");
    Ogre::SceneNode* node = Node();
    Ogre::SceneNode* parent = SceneManager()->getSceneNode(parentName);
    if (!node->getParent())
        ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS, "Node '" + node->getName() + "' has no parent to clone beside.",
                      "lua_GeomObject::Clone");
    CloneSceneNode(node, parent, postfix, true);
    return 0;
}

int lua_GeomObject::IsVisible(lua_State* L)
{
    bool visible = true;
    if (const Ogre::Entity* entity = FindEntity())
    {
        visible = entity->getVisible();
    }
    else
    {
        const Ogre::Any& stored = Node()->getUserObjectBindings().getUserAny(kVisibleKey);
        if (stored.has_value())
            visible = Ogre::any_cast<bool>(stored);
    }
    lua_pushboolean(L, visible);
    return 1;
}

int lua_GeomObject::SetVisible(lua_State* L)
{
    bool visible = false;
    if (!PopLuaBoolean(L, visible))
        return BadParameter("Object Error: bad parameters at function lua_GeomObject::SetVisible");
    Ogre::SceneNode* node = Node();
    node->setVisible(visible, true);
    node->getUserObjectBindings().setUserAny(kVisibleKey, Ogre::Any(visible));
    return 0;
}

int lua_GeomObject::AddMeshAnimation(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    float endFrame = 0.0f;
    float startFrame = 0.0f;
    std::string name;
    if (!PopLuaFloat(L, endFrame) || !PopLuaFloat(L, startFrame) || !PopLuaString(L, name))
        return BadGeomParameter("lua_GeomObject Error: bad parameters at function lua_GeomObject::AddMeshAnimation");
    Ogre::Entity* entity = EntityFor("AddMeshAnimation");
    if (!entity)
        return 0;
    ObjectManager* objects = ObjectManager::getSingletonPtr();
    if (!objects)
        ENGINE_EXCEPT(ENGINE_ERR_INVALID_STATE, "No scene objects exist.", "lua_GeomObject::AddMeshAnimation");
    AnimationController::Animation animation;
    animation.Name = name;
    animation.SceneObject = objects->GetEntityObject(entity);
    animation.StartFrame = TruncateToInt(startFrame);
    animation.EndFrame = TruncateToInt(endFrame);
    animation.Kind = AnimationController::MeshAnimation;
    m_AnimationController->AddAnimation(animation);
    CheckLuaStack(L, "lua_GeomObject::AddMeshAnimation", entrySize - 3);
    return 0;
}

int lua_GeomObject::AddSkeletalAnimation(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    float endFrame = 0.0f;
    float startFrame = 0.0f;
    std::string nodeName;
    std::string name;
    if (!PopLuaFloat(L, endFrame) || !PopLuaFloat(L, startFrame) || !PopLuaString(L, nodeName) ||
        !PopLuaString(L, name))
    {
        LogEngineMessage("lua_GeomObject Error: bad parameters at function lua_GeomObject::AddSkeletalAnimation");
        LogGeomNameLine();
        return 0;
    }
    m_AnimationController->AddAnimation(name, TruncateToInt(startFrame), TruncateToInt(endFrame), SceneManager(),
                                        nodeName);
    CheckLuaStack(L, "lua_GeomObject::AddSkeletalAnimation", entrySize - 4);
    return 0;
}

int lua_GeomObject::SetMaterial(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    float index = 0.0f;
    std::string materialName;
    if (!PopLuaFloat(L, index))
        return BadGeomParameter("lua_GeomObject Error: bad parameter 2 at function lua_GeomObject::SetMaterial expected number.");
    if (!PopLuaString(L, materialName))
        return BadGeomParameter("lua_GeomObject Error: bad parameter 1 at function lua_GeomObject::SetMaterial expected string.");
    const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(materialName);
    if (!material)
        return BadGeomParameter(FormatString("Error at function lua_GeomObject::SetMaterial, no material with name %s.",
                                      materialName.c_str()));
    Ogre::Entity* entity = EntityFor("SetMaterial");
    if (!entity)
        return 0;
    // Taken as unsigned, so a negative index is out of range.
    const auto subEntity = static_cast<uint32_t>(TruncateToInt(index));
    const size_t count = entity->getNumSubEntities();
    if (subEntity >= count)
        return BadGeomParameter(FormatString("Error at function lua_GeomObject::SetMaterial, mesh number must be in range [0, %d].",
                                      static_cast<int>(count) - 1));
    entity->getSubEntity(subEntity)->setMaterial(material);
    CheckLuaStack(L, "lua_GeomObject::SetMaterial", entrySize - 2);
    return 0;
}

int lua_GeomObject::GetMaterialName(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    float index = 0.0f;
    if (!PopLuaFloat(L, index))
        return BadGeomParameter("lua_GeomObject Error: bad parameter 1 at function lua_GeomObject::GetMaterialName expected number.");
    Ogre::Entity* entity = EntityFor("GetMaterialName");
    if (!entity)
        return 0;
    const auto subEntity = static_cast<uint32_t>(TruncateToInt(index));
    const size_t count = entity->getNumSubEntities();
    if (subEntity >= count)
    {
        LogEngineMessage(FormatString(
            "Error at function lua_GeomObject::GetMaterialName, mesh number must be in range [0, %d].",
            static_cast<int>(count) - 1));
        LogGeomNameLine();
        lua_pushstring(L, "");
    }
    else
    {
        lua_pushstring(L, entity->getSubEntity(subEntity)->getMaterialName().c_str());
    }
    CheckLuaStack(L, "lua_GeomObject::GetMaterialName", entrySize);
    return 1;
}

int lua_GeomObject::SetEffectNameTemplate(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    std::string templateName;
    if (!PopLuaString(L, templateName))
        return BadGeomParameter(
            "lua_GeomObject Error: bad parameter 1 at function lua_GeomObject::SetEffectNameTemplate expected string.");
    Ogre::Entity* entity = EntityFor("SetEffectNameTemplate");
    if (!entity)
        return 0;
    const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(templateName);
    if (!material)
        return BadGeomParameter(FormatString("Error at function lua_GeomObject::SetEffectNameTemplate, no material with name %s.",
                                      templateName.c_str()));
    const Ogre::Technique* technique = material->getNumTechniques() ? material->getTechnique(0) : nullptr;
    const Ogre::Pass* pass = technique && technique->getNumPasses() ? technique->getPass(0) : nullptr;
    if (pass && pass->hasVertexProgram() && pass->getVertexProgram()->isSkeletalAnimationIncluded())
    {
        LogEngineMessage(FormatString("lua_GeomObject::SetEffectNameTemplate: won't set material \"%s\" for enitty \"%s\".",
                                      templateName.c_str(), entity->getName().c_str()));
    }
    else
    {
        for (size_t i = 0; i < entity->getNumSubEntities(); ++i)
        {
            const Ogre::MaterialPtr& current = entity->getSubEntity(i)->getMaterial();
            const std::string currentName = current->getName();
            CloneMaterial(templateName, currentName, current->getGroup());
        }
    }
    CheckLuaStack(L, "lua_GeomObject::SetEnableHardwareSkinning", entrySize - 1);
    return 0;
}

int lua_GeomObject::SetEnableHardwareSkinning(lua_State* L)
{
    bool enable = false;
    if (!PopLuaBoolean(L, enable))
        return BadParameter("Object Error: bad parameters at function lua_GeomObject::SetEnableHardwareSkinning");
    LogEngineMessage(FormatString("lua_GeomObject::SetEnableHardwareSkinning: %s - %i", Node()->getName().c_str(),
                                  enable ? 1 : 0));
    return 0;
}

int lua_GeomObject::EnableAmbient(lua_State* L)
{
    bool b = false;
    bool a = false;
    if (!PopLuaBoolean(L, b))
        return BadParameter("Object Error: bad first parameters at function lua_GeomObject::EnableAmbient");
    if (!PopLuaBoolean(L, a))
        return BadParameter("Object Error: bad second parameters at function lua_GeomObject::EnableAmbient");
    LogEngineMessage(FormatString("lua_GeomObject::EnableAmbient: %s - %i, %i", Node()->getName().c_str(), b ? 1 : 0,
                                  a ? 1 : 0));
    return 0;
}
