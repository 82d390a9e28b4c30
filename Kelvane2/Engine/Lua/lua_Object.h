#pragma once

#include "LuaClassBinding.h"

#include <OgrePrerequisites.h>

#include <cstdint>
#include <memory>
#include <string>

class AnimationController;
class lua_Scene;

enum LuaObjectType : int32_t
{
    LuaObjectType_Object = 1,
    LuaObjectType_GeomObject = 2,
};

// The script object of a scene node (script class "lua_Object"). A lua_Scene
// hands it out once per node and publishes it as the global named after the
// node. It moves, rotates, scales, links and clones the node and plays the
// node's animations through an AnimationController of its own. Owned by its
// userdata; the node belongs to the scene manager. The scene that lists the
// object and the object tell each other when they go. Used on the thread that
// runs the scene's scripts.
class lua_Object
{
public:
    static constexpr const char* kClassName = "lua_Object";
    static const LuaMethodEntry<lua_Object> Methods[];
    static lua_Object* CreateScriptObject(lua_State* L);

    lua_Object();
    virtual ~lua_Object();
    lua_Object(const lua_Object&) = delete;
    lua_Object& operator=(const lua_Object&) = delete;

    // Per-frame hook, run before the script's Proxy.Render.
    virtual void Update();

    void SetNode(Ogre::SceneNode* node) { m_Node = node; }
    Ogre::SceneNode* GetNode() const { return m_Node; }
    void SetSceneManager(Ogre::SceneManager* sceneManager) { m_SceneManager = sceneManager; }
    LuaObjectType GetType() const { return m_Type; }
    AnimationController& GetAnimationController() { return *m_AnimationController; }
    void SetScene(lua_Scene* scene) { m_Scene = scene; }

    // The node's world rotation as the angles GetEulerAngles answers.
    static Ogre::Vector3 WorldEulerAngles(Ogre::SceneNode* node);

    // Script methods of both object classes.
    int GetPosition(lua_State* L);
    int SetPosition(lua_State* L);
    int AddAnimation(lua_State* L);
    int StartAnimation(lua_State* L);
    int StopAnimation(lua_State* L);
    int Link(lua_State* L);
    int Unlink(lua_State* L);
    int GetName(lua_State* L);
    int IsAnimationStarted(lua_State* L);
    int SetStartAnimationFromParent(lua_State* L);
    int GetDistanceToUnit(lua_State* L);
    int GetEulerAngles(lua_State* L);
    int GetParentName(lua_State* L);

    // Script methods of lua_Object only.
    int Clone(lua_State* L);
    int OutputDebugInfo(lua_State* L);
    int SetBoundingBoxSize(lua_State* L);
    int GetDistanceToCamera(lua_State* L);
    int SetAnimationSpeed(lua_State* L);
    int PrintHierarchyToLog(lua_State* L);
    int SetMatrixFromObject(lua_State* L);
    int SetMatrixFromObjectAbs(lua_State* L);
    int RotateX(lua_State* L);
    int RotateY(lua_State* L);
    int RotateZ(lua_State* L);
    int RotateParentZ(lua_State* L);
    int SetScale(lua_State* L);
    int SetVisible(lua_State* L);

protected:
    explicit lua_Object(LuaObjectType type);

    // The wrapped node; an object a script made itself has none, which is a
    // script error.
    Ogre::SceneNode* Node() const;
    Ogre::SceneManager* SceneManager() const;
    // The object-name line that follows an error line.
    void LogNameLine() const;
    // A script method's answer to a bad parameter: the error line, the name
    // line, and no values returned.
    int BadParameter(const std::string& message) const;

    bool m_OutputDebugInfo = false;
    float m_BoundingBoxSize = 50.0f;
    Ogre::SceneNode* m_Node = nullptr;
    Ogre::SceneManager* m_SceneManager = nullptr;
    std::unique_ptr<AnimationController> m_AnimationController;
    LuaObjectType m_Type;
    lua_Scene* m_Scene = nullptr;

private:
    // Reads the angle of a rotation method and turns the node about its own axis.
    int Rotate(lua_State* L, const char* name, const Ogre::Vector3& axis);
    // Reads the object argument of SetMatrixFromObject(Abs) and copies its transform.
    int CopyTransform(lua_State* L, const char* name, bool world);
};
