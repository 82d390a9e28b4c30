#include "UnitManager.h"

#include "CPath.h"
#include "CUnit.h"
#include "CUnitSurface.h"
#include "SimpleCollision.h"
#include "UnitGeometry.h"
#include "UnitNameCounts.h"

#include <EngineLog.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cstdint>

// clang-format off
const LuaMethodEntry<UnitManager> UnitManager::Methods[] = {
    {"AddUnit", &UnitManager::AddUnit},
    {"SetUsageFrustumCulling", &UnitManager::SetUsageFrustumCulling},
    {"SetBoundingBoxScale", &UnitManager::SetBoundingBoxScale},
    {"OutputDebugInfo", &UnitManager::OutputDebugInfo},
    {"Clone", &UnitManager::Clone},
    {"GetUnit", &UnitManager::GetUnit},
    {"AddCustomPathPoint", &UnitManager::AddCustomPathPoint},
    {"BuildCustomPath", &UnitManager::BuildCustomPath},
    {"RebuildCustomPath", &UnitManager::RebuildCustomPath},
    {"SetPathLoop", &UnitManager::SetPathLoop},
    {"GetCustomPathLength", &UnitManager::GetCustomPathLength},
    {"AddNodesToCollectionByPosition", &UnitManager::AddNodesToCollectionByPosition},
    {"AddNodesToCollectionByBoundingBox", &UnitManager::AddNodesToCollectionByBoundingBox},
    {"ReversePathPoints", &UnitManager::ReversePathPoints},
    {"SetCloneUnitMeshes", &UnitManager::SetCloneUnitMeshes},
    {"DeleteUnit", &UnitManager::DeleteUnit},
    {nullptr, nullptr},
};
// clang-format on

namespace
{
unsigned long AddressOf(const void* object)
{
    return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(object));
}
}

UnitManager* UnitManager::CreateScriptObject(lua_State* L)
{
    return new UnitManager(L);
}

UnitManager::UnitManager(lua_State* L)
    : m_LuaState(L)
{
    lua_getglobal(L, "coroutine");
    if (lua_istable(L, -1))
    {
        lua_getfield(L, -1, "resume");
        m_ResumeReference = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    lua_pop(L, 1);
    AdvanceClock();
    LogEngineMessage(FormatString("Created unit manager %lX", AddressOf(this)));
}

UnitManager::~UnitManager()
{
    LogEngineMessage(FormatString("Deleting unit manager %lX", AddressOf(this)));
    const std::vector<CUnit*> units = m_Units;
    for (CUnit* unit : units)
        DestroyUnit(unit);
    m_Units.clear();
    m_Collisions.clear();
    m_CustomPaths.clear();
    luaL_unref(m_LuaState, LUA_REGISTRYINDEX, m_ResumeReference);
    LogEngineMessage("Unit manager deleted.");
}

CUnit* UnitManager::FindUnit(const std::string& name) const
{
    for (CUnit* unit : m_Units)
    {
        if (unit->GetName() == name)
            return unit;
    }
    return nullptr;
}

bool UnitManager::IsPositionOccupied(const std::vector<CUnit*>& units, const Ogre::Vector3& position,
                                     const CUnit* unit)
{
    return std::any_of(units.begin(), units.end(), [&](const CUnit* other) {
        return other && other != unit &&
               GroundDistance(other->GetPosition(), position) < unit->GetRadius() + other->GetRadius();
    });
}

CUnit* UnitManager::CreateUnit(const std::string& dummyName, const std::string& meshName,
                               const std::string& unitName, const std::string& functionName, lua_State* L)
{
    if (!m_SceneManager || !m_SceneManager->hasSceneNode(dummyName))
    {
        LogEngineMessage(FormatString("Error while adding unit. Unit dummy name \"%s\" is incorrect", dummyName.c_str()));
        return nullptr;
    }
    if (!m_SceneManager->hasEntity(meshName))
    {
        LogEngineMessage(FormatString("Error while adding unit. Unit mesh name \"%s\" is incorrect", meshName.c_str()));
        return nullptr;
    }
    if (FindUnit(unitName))
    {
        LogEngineMessage(FormatString("Error while adding unit. Unit with name \"%s\" already exist.", unitName.c_str()));
        return nullptr;
    }
    CUnit* unit = LuaClassBinding<CUnit>::CreateObject(L);
    if (!unit)
        return nullptr;
    lua_setglobal(L, unitName.c_str());
    lua_getglobal(L, unitName.c_str());
    unit->SetScriptReference(luaL_ref(L, LUA_REGISTRYINDEX));

    Ogre::SceneNode* node = m_SceneManager->getSceneNode(dummyName);
    unit->SetSceneNode(node);
    unit->SetPosition(node->getPosition());
    unit->SetEntity(m_SceneManager->getEntity(meshName));
    unit->SetName(unitName);
    unit->SetSceneManager(m_SceneManager);
    unit->SetSurface(m_Surface);
    if (m_Surface)
        unit->SetZChangeSpeed((m_Surface->GetCellWidth() + m_Surface->GetCellHeight()) * 0.5f);
    unit->SetIndex(m_UnitCounter++);
    unit->SetOwner(this);
    unit->CreateCoroutine(L, functionName);
    m_Units.push_back(unit);
    std::stable_sort(m_Units.begin(), m_Units.end(),
                     [](const CUnit* a, const CUnit* b) { return a->GetIndex() < b->GetIndex(); });
    return unit;
}

void UnitManager::DestroyUnit(CUnit* unit)
{
    RemoveUnit(unit);
    unit->SetOwner(nullptr);
    // The unit stays with its userdata, which its registry reference keeps,
    // until the state closes.
    lua_State* L = m_LuaState;
    const int stackSize = lua_gettop(L);
    lua_pushnil(L);
    lua_setglobal(L, unit->GetName().c_str());
    CheckLuaStack(L, "UnitManager::DeleteUnit", stackSize);
}

void UnitManager::RemoveUnit(CUnit* unit)
{
    const auto found = std::find(m_Units.begin(), m_Units.end(), unit);
    if (found != m_Units.end())
        m_Units.erase(found);
    m_Collisions.erase(std::remove_if(m_Collisions.begin(), m_Collisions.end(),
                                      [unit](const std::shared_ptr<SimpleCollision>& collision) {
                                          return collision->A == unit || collision->B == unit;
                                      }),
                       m_Collisions.end());
}

bool UnitManager::CloneUnitHierarchy(const std::string& name, const std::string& postfix)
{
    const CUnit* source = FindUnit(name);
    if (!source)
    {
        LogEngineMessage(FormatString("Error at function UnitManager::CloneUnitHierarchy no unit with name %s.",
                                      name.c_str()));
        return false;
    }
    if (postfix.empty())
    {
        LogEngineMessage(
            "Error at function UnitManager::CloneUnitHierarchy bad clone name postfix (postfix is empty string).");
        return false;
    }
    if (FindUnit(name + postfix))
    {
        LogEngineMessage(FormatString(
            "Error at function UnitManager::CloneUnitHierarchy bad clone name postfix (unit with name %s already exist).",
            (name + postfix).c_str()));
        return false;
    }
    Ogre::SceneNode* node = source->GetSceneNode();
    if (!node || !node->getParent())
        return false;
    CloneSceneNode(node, node->getParent(), postfix, false);
    return true;
}

CUnit* UnitManager::CloneUnit(const std::string& name, const std::string& postfix, const std::string& functionName,
                              lua_State* L)
{
    const CUnit* source = FindUnit(name);
    const char* failure = nullptr;
    std::string detail;
    if (!source)
    {
        failure = "Error at function UnitManager::Clone no unit with name %s.";
        detail = name;
    }
    else if (postfix.empty())
    {
        failure = "Error at function UnitManager::Clone bad clone name postfix (postfix is empty string).";
    }
    else if (functionName.empty())
    {
        failure = "Error at function UnitManager::Clone bad AI function name (AI function name is empty string).";
    }
    else if (FindUnit(name + postfix))
    {
        failure = "Error at function UnitManager::Clone bad clone name postfix (unit with name %s already exist).";
        detail = name + postfix;
    }
    if (failure)
    {
        LogEngineMessage(FormatString(failure, detail.c_str()));
        return nullptr;
    }
    if (!CloneUnitHierarchy(name, postfix))
        return nullptr;
    const std::string meshName = source->GetEntity() ? source->GetEntity()->getName() : std::string();
    CUnit* clone = CreateUnit(source->GetSceneNode()->getName() + postfix, meshName + postfix, name + postfix,
                              functionName, L);
    if (clone)
        clone->CopyParameters(*source);
    return clone;
}

int UnitManager::AddUnit(lua_State* L)
{
    std::string functionName;
    std::string unitName;
    std::string meshName;
    std::string dummyName;
    if (!PopLuaString(L, functionName) || !PopLuaString(L, unitName) || !PopLuaString(L, meshName) ||
        !PopLuaString(L, dummyName))
    {
        LogEngineMessage("Units Error: bad parameters at function UnitManager::AddUnit");
        return 0;
    }
    const int copies = UnitNameCounts[unitName]++;
    CUnit* unit = nullptr;
    bool parts = true;
    if (copies > 0)
    {
        // A further unit of the name walks a copy of the dummy and its mesh.
        const std::string suffix = FormatString("_%02i", copies);
        if (!m_SceneManager || !m_SceneManager->hasSceneNode(dummyName) ||
            !m_SceneManager->getSceneNode(dummyName)->getParent())
        {
            LogEngineMessage(
                FormatString("Error while adding unit. Unit dummy name \"%s\" is incorrect", dummyName.c_str()));
            parts = false;
        }
        else if (!m_SceneManager->hasEntity(meshName) || !m_SceneManager->getEntity(meshName)->getParentSceneNode())
        {
            LogEngineMessage(
                FormatString("Error while adding unit. Unit mesh name \"%s\" is incorrect", meshName.c_str()));
            parts = false;
        }
        else
        {
            Ogre::SceneNode* dummy = m_SceneManager->getSceneNode(dummyName);
            Ogre::SceneNode* meshNode = m_SceneManager->getEntity(meshName)->getParentSceneNode();
            CloneSceneNode(dummy, dummy->getParent(), suffix, false);
            if (!m_SceneManager->hasEntity(meshName + suffix) && meshNode->getParent())
                CloneSceneNode(meshNode, meshNode->getParent(), suffix, false);
            meshName += suffix;
            dummyName += suffix;
            unitName = "_" + meshName;
        }
    }
    if (parts)
        unit = CreateUnit(dummyName, meshName, unitName, functionName, L);
    if (unit)
        lua_rawgeti(L, LUA_REGISTRYINDEX, unit->GetScriptReference());
    else
        lua_pushnil(L);
    return 1;
}

int UnitManager::SetUsageFrustumCulling(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    bool use = false;
    if (!PopLuaBoolean(L, use))
    {
        LogEngineMessage("Error at function UnitManager::SetUsageFrustumCulling() bad parameter 1, boolean expected.");
        return 0;
    }
    for (CUnit* unit : m_Units)
        unit->SetUseFrustumCulling(use);
    CheckLuaStack(L, "UnitManager::SetUsageFrustumCulling", entrySize - 1);
    return 0;
}

int UnitManager::SetBoundingBoxScale(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    float scale = 0.0f;
    if (!PopLuaFloat(L, scale))
    {
        LogEngineMessage("Error at function UnitManager::SetBoundingBoxScale() bad parameter 1 number expected.");
        return 0;
    }
    for (CUnit* unit : m_Units)
        unit->SetBoundingBoxScale(scale);
    CheckLuaStack(L, "UnitManager::SetBoundingBoxScale", entrySize - 1);
    return 0;
}

int UnitManager::OutputDebugInfo(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    if (!PopLuaBoolean(L, m_OutputDebugInfo))
    {
        LogEngineMessage("Error at function UnitManager::OutputDebugInfo() bad parameter 1 boolean expected.");
        return 0;
    }
    for (CUnit* unit : m_Units)
        unit->SetOutputDebugInfo(m_OutputDebugInfo);
    CheckLuaStack(L, "UnitManager::OutputDebugInfo", entrySize - 1);
    return 0;
}

int UnitManager::Clone(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    std::string names[3];
    for (int parameter = 3; parameter >= 1; --parameter)
    {
        if (!PopLuaString(L, names[parameter - 1]))
        {
            LogEngineMessage(FormatString("Error at function UnitManager::Clone() bad parameter %d string expected.",
                                          parameter));
            lua_pushboolean(L, false);
            return 1;
        }
    }
    const bool cloned = CloneUnit(names[0], names[1], names[2], L) != nullptr;
    lua_pushboolean(L, cloned);
    CheckLuaStack(L, "UnitManager::Clone", entrySize - 3 + 1);
    return 1;
}

int UnitManager::GetUnit(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    std::string name;
    if (!PopLuaString(L, name))
    {
        LogEngineMessage("Error at function UnitManager::GetUnit bad parameter 1 expected string.");
        lua_pushnil(L);
        return 1;
    }
    if (FindUnit(name))
    {
        lua_getglobal(L, name.c_str());
    }
    else
    {
        LogEngineMessage(FormatString("Error at function UnitManager::GetUnit no unit with name %s.", name.c_str()));
        lua_pushnil(L);
    }
    CheckLuaStack(L, "UnitManager::GetUnit", entrySize);
    return 1;
}

int UnitManager::AddNodesToCollectionByPosition(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    float radius = 0.0f;
    Ogre::Vector3 point;
    std::string name;
    if (!PopLuaFloat(L, radius) || !PopLuaFloat(L, point.z) || !PopLuaFloat(L, point.y) ||
        !PopLuaFloat(L, point.x) || !PopLuaString(L, name) || !m_Surface)
        return 0;
    NodeCollection* collection = m_Surface->AddNodeCollection(name);
    for (const std::shared_ptr<NetNode>& node : m_Surface->GetNodeList())
    {
        if (node->Position.distance(point) <= radius)
            collection->Nodes.push_back(node.get());
    }
    CheckLuaStack(L, "UnitManager::AddNodesToCollectionByPosition", entrySize - 5);
    return 0;
}

int UnitManager::AddNodesToCollectionByBoundingBox(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    std::string objectName;
    std::string name;
    if (!PopLuaString(L, objectName) || !PopLuaString(L, name))
        return 0;
    if (!m_SceneManager || !m_SceneManager->hasEntity(objectName))
    {
        LogEngineMessage(FormatString("Error at UnitManager::AddNodesToCollectionByBoundingBox, no geom object with name %s.",
                                      objectName.c_str()));
        return 0;
    }
    if (m_Surface)
        m_Surface->AddNodeCollection(name);
    LogEngineMessage("NodeCollection::AddNodes(Ogre::Entity* _pAreaBoundingBox) not implemented.");
    CheckLuaStack(L, "UnitManager::AddNodesToCollectionByBoundingBox", entrySize - 2);
    return 0;
}

int UnitManager::SetCloneUnitMeshes(lua_State* L)
{
    if (!PopLuaBoolean(L, m_CloneUnitMeshes))
        LogEngineMessage("Error at function UnitManager::SetCloneUnitMeshes bad parameter 1, boolean expected.");
    return 0;
}

int UnitManager::DeleteUnit(lua_State* L)
{
    std::string name;
    PopLuaString(L, name);
    if (CUnit* unit = FindUnit(name))
        DestroyUnit(unit);
    else
        LogEngineMessage(FormatString("Error while deleting unit. No unit with name. \"%s\"", name.c_str()));
    return 0;
}
