#include "lua_Scene.h"

#include "lua_GeomObject.h"
#include "lua_Proxy.h"

#include <EngineException.h>
#include <EngineLog.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cstdint>

// clang-format off
const LuaMethodEntry<lua_Scene> lua_Scene::Methods[] = {
    {"GetObject", &lua_Scene::GetObject},
    {"GetGeomObject", &lua_Scene::GetGeomObject},
    {"FillTableWithObjectNames", &lua_Scene::FillTableWithObjectNames},
    {"FillTableWithGeomObjectNames", &lua_Scene::FillTableWithGeomObjectNames},
    {"CloneUnitObject", &lua_Scene::CloneUnitObject},
    {"HasObject", &lua_Scene::HasObject},
    {nullptr, nullptr},
};
// clang-format on

lua_Scene* lua_Scene::CreateScriptObject(lua_State*)
{
    return new lua_Scene();
}

lua_Scene::~lua_Scene()
{
    if (m_OwnerProxy && m_OwnerProxy->GetMainScene() == this)
        m_OwnerProxy->SetMainScene(nullptr);
    LogEngineMessage(FormatString("lua_Scene [0x%X] deleted.",
                                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(this) & 0xFFFFFFFFu)));
    ClearObjects();
}

Ogre::SceneManager* lua_Scene::SceneManager() const
{
    if (!m_SceneManager)
        ENGINE_EXCEPT(ENGINE_ERR_INVALID_STATE, "The script scene has no scene manager.", "lua_Scene");
    return m_SceneManager;
}

bool lua_Scene::AddObject(lua_Object* object)
{
    if (std::find(m_Objects.begin(), m_Objects.end(), object) != m_Objects.end())
        return false;
    m_Objects.push_back(object);
    object->SetScene(this);
    return true;
}

void lua_Scene::RemoveObject(lua_Object* object)
{
    m_Objects.erase(std::remove(m_Objects.begin(), m_Objects.end(), object), m_Objects.end());
}

void lua_Scene::ClearObjects()
{
    for (lua_Object* object : m_Objects)
        object->SetScene(nullptr);
    m_Objects.clear();
}

void lua_Scene::DeleteLuaObject(lua_State* L, lua_Object* object)
{
    const int entrySize = lua_gettop(L);
    if (const Ogre::SceneNode* node = object->GetNode())
    {
        lua_pushnil(L);
        lua_setglobal(L, node->getName().c_str());
    }
    CheckLuaStack(L, "lua_Scene::DeleteLuaObject", entrySize);
}

template <class T>
void lua_Scene::HandOut(lua_State* L, const std::string& name)
{
    Ogre::SceneNode* node = SceneManager()->getSceneNode(name);
    T* object = LuaClassBinding<T>::CreateObject(L);
    if (!object)
    {
        lua_pushnil(L);
        return;
    }
    lua_setglobal(L, name.c_str());
    object->SetNode(node);
    object->SetSceneManager(m_SceneManager);
    AddObject(object);
    lua_getglobal(L, name.c_str());
}

int lua_Scene::GetObject(lua_State* L)
{
    std::string name;
    if (!PopLuaString(L, name))
    {
        LogEngineMessage("Error in function Scene:GetObject bad parameters");
        lua_pushnil(L);
        return 1;
    }
    for (const lua_Object* object : m_Objects)
    {
        if (object->GetNode() && object->GetNode()->getName() == name)
        {
            lua_getglobal(L, name.c_str());
            return 1;
        }
    }
    if (!name.empty() && SceneManager()->hasSceneNode(name))
    {
        HandOut<lua_Object>(L, name);
        return 1;
    }
    LogEngineMessage(FormatString("Error in function Scene:GetObject() no object with name \"%s\"", name.c_str()));
    lua_pushnil(L);
    return 1;
}

int lua_Scene::GetGeomObject(lua_State* L)
{
    std::string name;
    if (!PopLuaString(L, name))
    {
        LogEngineMessage("Error in function Scene:GetObject bad parameters");
        lua_pushnil(L);
        return 1;
    }
    for (const lua_Object* object : m_Objects)
    {
        if (!object->GetNode() || object->GetNode()->getName() != name)
            continue;
        if (object->GetType() == LuaObjectType_GeomObject)
        {
            lua_getglobal(L, name.c_str());
            return 1;
        }
        LogEngineMessage(
            FormatString("Warning. There is object and GeomObject in scene with name \"%s\"", name.c_str()));
    }
    if (!name.empty() && SceneManager()->hasSceneNode(name))
    {
        HandOut<lua_GeomObject>(L, name);
        return 1;
    }
    LogEngineMessage(FormatString("Error in function Scene:GetGeomObject() no object with name \"%s\"", name.c_str()));
    lua_pushnil(L);
    return 1;
}

bool lua_Scene::ReadFillArguments(lua_State* L, const char* method, std::string& pattern)
{
    if (!PopLuaString(L, pattern))
    {
        LogEngineMessage(FormatString("Error at function %s bad parameter 1, expected string.", method));
        return false;
    }
    if (lua_gettop(L) != 1)
    {
        lua_settop(L, 0);
        LogEngineMessage(FormatString("Error at function %s invalid parameter count.", method));
        return false;
    }
    return true;
}

int lua_Scene::FillTable(lua_State* L, const std::vector<std::string>& names, const char* stackCheckName)
{
    int index = 0;
    for (const std::string& name : names)
    {
        lua_pushinteger(L, ++index);
        lua_pushstring(L, name.c_str());
        // As the script's own t[i] = name would store it.
        lua_settable(L, 1);
    }
    lua_pop(L, 1);
    lua_pushinteger(L, index);
    CheckLuaStack(L, stackCheckName, 1);
    return 1;
}

int lua_Scene::FillTableWithObjectNames(lua_State* L)
{
    std::string pattern;
    if (!ReadFillArguments(L, "CUnit::FillTableWithObjects", pattern))
        return 0;
    std::vector<std::string> names;
    for (const Ogre::SceneNode* node : FindSceneNodes(pattern, nullptr, SceneManager()))
        names.push_back(node->getName());
    std::sort(names.begin(), names.end());
    return FillTable(L, names, "Scene::FillTableWithObjects");
}

int lua_Scene::FillTableWithGeomObjectNames(lua_State* L)
{
    std::string pattern;
    if (!ReadFillArguments(L, "Scene::FillTableWithGeomObjectNames", pattern))
        return 0;
    std::vector<std::string> names;
    for (const Ogre::Entity* entity : FindEntities(pattern, SceneManager()))
        names.push_back(entity->getName());
    return FillTable(L, names, "Scene::FillTableWithGeomObjectNames");
}

int lua_Scene::CloneUnitObject(lua_State* L)
{
    if (lua_gettop(L) >= 1 && lua_isboolean(L, -1))
        lua_pop(L, 1);
    std::string postfix;
    std::string name;
    if (!PopLuaString(L, postfix))
    {
        LogEngineMessage("Error at function Scene::CloneUnitObject bad parameter 2, expected string.");
        return 0;
    }
    if (!PopLuaString(L, name))
    {
        LogEngineMessage("Error at function Scene::CloneUnitObject bad parameter 1, expected string.");
        return 0;
    }
    Ogre::SceneManager* sceneManager = SceneManager();
    if (!sceneManager->hasEntity(name))
    {
        LogEngineMessage(
            FormatString("Error at function Scene::CloneUnitObject. Failed to find unit object %s in scene.", name.c_str()));
        return 0;
    }
    Ogre::SceneNode* node = sceneManager->getEntity(name)->getParentSceneNode();
    if (!node || !node->getParent())
        ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS, "Unit object '" + name + "' hangs on no node that can be cloned.",
                      "Scene::CloneUnitObject");
    CloneSceneNode(node, sceneManager->getRootSceneNode(), postfix, true);
    lua_pushstring(L, (name + postfix).c_str());
    return 1;
}

int lua_Scene::HasObject(lua_State* L)
{
    std::string name;
    if (!PopLuaString(L, name))
    {
        LogEngineMessage("Error in function Scene:GetObject bad parameters");
        lua_pushboolean(L, false);
        return 1;
    }
    lua_pushboolean(L, !name.empty() && SceneManager()->hasSceneNode(name));
    return 1;
}
