#include "lua_Object.h"

#include "AnimationController.h"
#include "CUnit.h"
#include "lua_Scene.h"
#include "UnitGeometry.h"

#include <EngineException.h>
#include <EngineLog.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>

#include <cmath>

namespace
{
const float kRadiansPerDegree = 0.017453292f;

// The node's world transform, as a node keeps it relative to another parent.
struct WorldTransform
{
    explicit WorldTransform(const Ogre::SceneNode* node)
        : Position(node->_getDerivedPosition())
        , Orientation(node->_getDerivedOrientation())
        , Scale(node->_getDerivedScale())
    {
    }

    Ogre::Vector3 Position;
    Ogre::Quaternion Orientation;
    Ogre::Vector3 Scale;
};

void Detach(Ogre::SceneNode* node)
{
    if (Ogre::Node* parent = node->getParent())
        parent->removeChild(node);
}

bool IsAncestorOf(const Ogre::Node* ancestor, const Ogre::Node* node)
{
    for (; node; node = node->getParent())
    {
        if (node == ancestor)
            return true;
    }
    return false;
}
}

// clang-format off
const LuaMethodEntry<lua_Object> lua_Object::Methods[] = {
    {"GetPosition", &lua_Object::GetPosition},
    {"SetPosition", &lua_Object::SetPosition},
    {"AddAnimation", &lua_Object::AddAnimation},
    {"StartAnimation", &lua_Object::StartAnimation},
    {"StopAnimation", &lua_Object::StopAnimation},
    {"Link", &lua_Object::Link},
    {"Unlink", &lua_Object::Unlink},
    {"Clone", &lua_Object::Clone},
    {"GetName", &lua_Object::GetName},
    {"IsAnimationStarted", &lua_Object::IsAnimationStarted},
    {"StartUnblockedAnimation", &lua_Object::StartAnimation},
    {"OutputDebugInfo", &lua_Object::OutputDebugInfo},
    {"SetBoundingBoxSize", &lua_Object::SetBoundingBoxSize},
    {"SetStartAnimationFromParent", &lua_Object::SetStartAnimationFromParent},
    {"GetDistanceToUnit", &lua_Object::GetDistanceToUnit},
    {"GetDistanceToCamera", &lua_Object::GetDistanceToCamera},
    {"SetAnimationSpeed", &lua_Object::SetAnimationSpeed},
    {"PrintHierarchyToLog", &lua_Object::PrintHierarchyToLog},
    {"SetMatrixFromObject", &lua_Object::SetMatrixFromObject},
    {"SetMatrixFromObjectAbs", &lua_Object::SetMatrixFromObjectAbs},
    {"RotateX", &lua_Object::RotateX},
    {"RotateY", &lua_Object::RotateY},
    {"RotateZ", &lua_Object::RotateZ},
    {"RotateParentZ", &lua_Object::RotateParentZ},
    {"SetScale", &lua_Object::SetScale},
    {"GetEulerAngles", &lua_Object::GetEulerAngles},
    {"GetParentName", &lua_Object::GetParentName},
    {"SetVisible", &lua_Object::SetVisible},
    {nullptr, nullptr},
};
// clang-format on

lua_Object* lua_Object::CreateScriptObject(lua_State*)
{
    return new lua_Object();
}

lua_Object::lua_Object()
    : lua_Object(LuaObjectType_Object)
{
}

lua_Object::lua_Object(LuaObjectType type)
    : m_AnimationController(std::make_unique<AnimationController>())
    , m_Type(type)
{
}

lua_Object::~lua_Object()
{
    if (m_Scene)
        m_Scene->RemoveObject(this);
}

void lua_Object::Update()
{
}

Ogre::SceneNode* lua_Object::Node() const
{
    if (!m_Node)
        ENGINE_EXCEPT(ENGINE_ERR_INVALID_STATE, "The script object has no scene node.", "lua_Object");
    return m_Node;
}

Ogre::SceneManager* lua_Object::SceneManager() const
{
    if (!m_SceneManager)
        ENGINE_EXCEPT(ENGINE_ERR_INVALID_STATE, "The script object has no scene.", "lua_Object");
    return m_SceneManager;
}

void lua_Object::LogNameLine() const
{
    LogEngineMessage(FormatString("\tObject name: \"%s\"", m_Node ? m_Node->getName().c_str() : ""));
}

int lua_Object::BadParameter(const std::string& message) const
{
    LogEngineMessage(message);
    LogNameLine();
    return 0;
}

int lua_Object::GetPosition(lua_State* L)
{
    PushVectorTable(L, Node()->_getDerivedPosition());
    return 1;
}

int lua_Object::SetPosition(lua_State* L)
{
    float z = 0.0f;
    float y = 0.0f;
    float x = 0.0f;
    if (!PopLuaFloat(L, z) || !PopLuaFloat(L, y) || !PopLuaFloat(L, x))
        return BadParameter("Object Error: bad parameters at function Object::SetPosition");
    Node()->translate(x, y, z, Ogre::Node::TS_PARENT);
    return 0;
}

int lua_Object::AddAnimation(lua_State* L)
{
    m_AnimationController->AddAnimation(L, Node());
    return 0;
}

int lua_Object::StartAnimation(lua_State* L)
{
    m_AnimationController->Start(L);
    return 0;
}

int lua_Object::StopAnimation(lua_State* L)
{
    m_AnimationController->Stop(L);
    return 0;
}

int lua_Object::Link(lua_State* L)
{
    const int top = lua_gettop(L);
    lua_Object* child = LuaClassBinding<lua_Object>::Check(L, top, top + 1);
    lua_pop(L, 1);
    if (!child)
    {
        LogEngineMessage("lua_Object::Link wrong argument passed");
        return 0;
    }
    Ogre::SceneNode* childNode = child->m_Node;
    if (!childNode)
    {
        LogEngineMessage("lua_Object::Link lua_Object does not have attached Object");
        return 0;
    }
    Ogre::SceneNode* node = Node();
    if (childNode == node)
    {
        LogEngineMessage(FormatString("lua_Object::Link \xE2\x80\x93 Error: linking object to itself (%s).",
                                      node->getName().c_str()));
        return 0;
    }
    if (IsAncestorOf(childNode, node))
        ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS,
                      "Node '" + childNode->getName() + "' cannot hang below its own descendant '" +
                          node->getName() + "'.",
                      "lua_Object::Link");

    const WorldTransform childWorld(childNode);
    Detach(childNode);
    node->addChild(childNode);
    const WorldTransform parent(node);
    // The offset is the plain world difference, as scenes were built with it.
    childNode->setPosition(childWorld.Position - parent.Position);
    childNode->setOrientation(parent.Orientation.Inverse() * childWorld.Orientation);
    childNode->setScale(childWorld.Scale / parent.Scale);
    return 0;
}

int lua_Object::Unlink(lua_State* L)
{
    const int top = lua_gettop(L);
    lua_Object* child = LuaClassBinding<lua_Object>::Check(L, top, top + 1);
    lua_pop(L, 1);
    if (!child)
    {
        LogEngineMessage("lua_Object::Unlink wrong argument passed");
        return 0;
    }
    Ogre::SceneNode* childNode = child->m_Node;
    if (!childNode)
    {
        LogEngineMessage("lua_Object::Unlink lua_Object does not have attached Object");
        return 0;
    }
    const WorldTransform world(childNode);
    Ogre::SceneNode* root = SceneManager()->getRootSceneNode();
    Detach(childNode);
    root->addChild(childNode);
    childNode->setPosition(world.Position);
    childNode->setOrientation(world.Orientation);
    childNode->setScale(world.Scale);
    return 0;
}

int lua_Object::GetName(lua_State* L)
{
    lua_pushstring(L, Node()->getName().c_str());
    return 1;
}

int lua_Object::IsAnimationStarted(lua_State* L)
{
    std::string name;
    if (!PopLuaString(L, name))
    {
        LogEngineMessage("Object Error: bad parameter(1) at function lua_Object::IsAnimationStarted. expected string");
        LogNameLine();
        lua_pushboolean(L, false);
        return 1;
    }
    lua_pushboolean(L, m_AnimationController->IsAnimationStarted(name));
    return 1;
}

int lua_Object::SetStartAnimationFromParent(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    bool b = false;
    bool a = false;
    if (!PopLuaBoolean(L, b))
        return BadParameter("Error at function lua_Object::SetStartAnimationFromParent bad parameter 2 expected boolean.");
    if (!PopLuaBoolean(L, a))
        return BadParameter("Error at function lua_Object::SetStartAnimationFromParent bad parameter 1 expected boolean.");
    CheckLuaStack(L, "lua_Object::SetStartAnimationFromParent", entrySize - 2);
    ObjectManager* objects = ObjectManager::getSingletonPtr();
    if (!objects)
        ENGINE_EXCEPT(ENGINE_ERR_INVALID_STATE, "No scene objects exist.", "lua_Object::SetStartAnimationFromParent");
    objects->GetNodeObject(Node())->SetStartAnimationFromParent(a, b);
    return 0;
}

int lua_Object::GetDistanceToUnit(lua_State* L)
{
    const int top = lua_gettop(L);
    if (top < 1 || !lua_isuserdata(L, top))
    {
        LogEngineMessage("Error at function lua_Object::GetDistanceToUnit bad parameter 1, expected unit.");
        LogNameLine();
        lua_pushnumber(L, 0);
        return 1;
    }
    const CUnit* unit = LuaClassBinding<CUnit>::Check(L, top, top + 1);
    lua_pop(L, 1);
    const float distance = unit ? unit->GetPosition().distance(Node()->getPosition()) : 0.0f;
    lua_pushnumber(L, distance);
    CheckLuaStack(L, "lua_Object::GetDistanceToUnit", top);
    return 1;
}

Ogre::Vector3 lua_Object::WorldEulerAngles(Ogre::SceneNode* node)
{
    const Ogre::Matrix4& m = node->_getFullTransform();
    const float a = std::asin(m[2][1]);
    float b = 0.0f;
    float c = 0.0f;
    if (a > -kHalfPi && a < kHalfPi)
    {
        b = std::atan2(-m[0][1], m[1][1]);
        c = std::atan2(-m[2][0], m[2][2]);
    }
    else if (a >= kHalfPi)
    {
        b = std::atan2(m[0][2], m[0][0]);
    }
    else
    {
        b = -std::atan2(m[0][2], m[0][0]);
    }
    return Ogre::Vector3(a, b, c);
}

int lua_Object::GetEulerAngles(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    PushVectorTable(L, WorldEulerAngles(Node()));
    CheckLuaStack(L, "lua_Object::GetEulerAngles", entrySize + 1);
    return 1;
}

int lua_Object::GetParentName(lua_State* L)
{
    const Ogre::Node* parent = Node()->getParent();
    lua_pushstring(L, parent ? parent->getName().c_str() : "");
    return 1;
}

int lua_Object::Clone(lua_State* L)
{
    std::string postfix;
    if (!PopLuaString(L, postfix))
        return BadParameter("Object Error: bad parameters at function lua_Object::Clone");
    Ogre::SceneNode* node = Node();
    if (!node->getParent())
        ENGINE_EXCEPT(ENGINE_ERR_INVALIDPARAMS, "Node '" + node->getName() + "' has no parent to clone beside.",
                      "lua_Object::Clone");
    CloneSceneNode(node, SceneManager()->getRootSceneNode(), postfix, false);
    return 0;
}

int lua_Object::OutputDebugInfo(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    bool flag = false;
    if (!PopLuaBoolean(L, flag))
        return BadParameter("Object Error: bad parameters at function lua_Object::OutputDebugInfo");
    m_OutputDebugInfo = flag;
    CheckLuaStack(L, "lua_Object::OutputDebugInfo", entrySize - 1);
    return 0;
}

int lua_Object::SetBoundingBoxSize(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    float size = 0.0f;
    if (!PopLuaFloat(L, size))
        return BadParameter("Object Error: bad parameters at function lua_Object::SetBoundingBoxSize");
    m_BoundingBoxSize = size;
    CheckLuaStack(L, "lua_Object::SetBoundingBoxSize", entrySize - 1);
    return 0;
}

int lua_Object::GetDistanceToCamera(lua_State* L)
{
    float distance = 0.0f;
    const Ogre::Viewport* viewport = SceneManager()->getCurrentViewport();
    if (const Ogre::Camera* camera = viewport ? viewport->getCamera() : nullptr)
        distance = camera->getDerivedPosition().distance(Node()->_getDerivedPosition());
    lua_pushnumber(L, distance);
    return 1;
}

int lua_Object::SetAnimationSpeed(lua_State* L)
{
    float speed = 0.0f;
    std::string name;
    if (!PopLuaFloat(L, speed))
        return BadParameter("Error: bad parameter(2) at function lua_Object::SetAnimationSpeeed. expected number");
    if (!PopLuaString(L, name))
        return BadParameter("Error: bad parameter(1) at function lua_Object::SetAnimationSpeeed. expected string");
    m_AnimationController->SetAnimationSpeed(name, speed);
    return 0;
}

int lua_Object::PrintHierarchyToLog(lua_State*)
{
    return 0;
}

int lua_Object::CopyTransform(lua_State* L, const char* name, bool world)
{
    const int top = lua_gettop(L);
    const lua_Object* other = LuaClassBinding<lua_Object>::Check(L, top, top + 1);
    lua_pop(L, 1);
    Ogre::SceneNode* node = Node();
    if (const Ogre::SceneNode* otherNode = other ? other->m_Node : nullptr)
    {
        if (world)
        {
            const WorldTransform transform(otherNode);
            node->setPosition(transform.Position);
            node->setOrientation(transform.Orientation);
            node->setScale(transform.Scale);
        }
        else
        {
            node->setPosition(otherNode->getPosition());
            node->setOrientation(otherNode->getOrientation());
            node->setScale(otherNode->getScale());
        }
    }
    CheckLuaStack(L, name, top - 1);
    return 0;
}

int lua_Object::SetMatrixFromObject(lua_State* L)
{
    return CopyTransform(L, "lua_Object::SetMatrixFromObject", false);
}

int lua_Object::SetMatrixFromObjectAbs(lua_State* L)
{
    return CopyTransform(L, "lua_Object::SetMatrixFromObjectAbs", true);
}

int lua_Object::Rotate(lua_State* L, const char* name, const Ogre::Vector3& axis)
{
    const int entrySize = lua_gettop(L);
    float degrees = 0.0f;
    if (!PopLuaFloat(L, degrees))
        return BadParameter(FormatString("Object Error: bad parameter (1) at function %s expected number", name));
    Node()->rotate(Ogre::Quaternion(Ogre::Radian(degrees * kRadiansPerDegree), axis), Ogre::Node::TS_LOCAL);
    CheckLuaStack(L, name, entrySize - 1);
    return 0;
}

int lua_Object::RotateX(lua_State* L)
{
    return Rotate(L, "lua_Object::RotateX", Ogre::Vector3::UNIT_X);
}

int lua_Object::RotateY(lua_State* L)
{
    return Rotate(L, "lua_Object::RotateY", Ogre::Vector3::UNIT_Y);
}

int lua_Object::RotateZ(lua_State* L)
{
    return Rotate(L, "lua_Object::RotateZ", Ogre::Vector3::UNIT_Z);
}

int lua_Object::RotateParentZ(lua_State* L)
{
    return Rotate(L, "lua_Object::RotateParentZ", Ogre::Vector3::UNIT_Z);
}

int lua_Object::SetScale(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    float scale = 0.0f;
    if (!PopLuaFloat(L, scale))
        return BadParameter("Object Error: bad parameter (1) at function lua_Object::SetScale expected number");
    Node()->setScale(scale, scale, scale);
    CheckLuaStack(L, "lua_Object::SetScale", entrySize - 1);
    return 0;
}

int lua_Object::SetVisible(lua_State* L)
{
    bool visible = false;
    if (!PopLuaBoolean(L, visible))
        return BadParameter("Object Error: bad parameters at function lua_Object::SetVisible");
    Node()->setVisible(visible, true);
    return 0;
}
