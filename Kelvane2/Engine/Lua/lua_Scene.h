#pragma once

#include "LuaClassBinding.h"

#include <OgrePrerequisites.h>

#include <string>
#include <vector>

class lua_Object;
class lua_Proxy;

// The script object of one scene manager (script class "lua_Scene"): the main
// scene, which the proxy publishes as "MainScene", or a named scene. Hands out
// one script object per node (lua_Object, or lua_GeomObject for a node with a
// geometry entity of its name), each published as the global named after its
// node, and lists them for the per-frame hooks. Owned by its userdata; the
// objects belong to theirs, and each side tells the other when it goes. Used
// on the thread that runs the scene's scripts.
class lua_Scene
{
public:
    static constexpr const char* kClassName = "lua_Scene";
    static const LuaMethodEntry<lua_Scene> Methods[];
    static lua_Scene* CreateScriptObject(lua_State* L);

    lua_Scene() = default;
    // Detaches the scene from the proxy whose main scene it is and from its objects.
    ~lua_Scene();
    lua_Scene(const lua_Scene&) = delete;
    lua_Scene& operator=(const lua_Scene&) = delete;

    void SetSceneManager(Ogre::SceneManager* sceneManager) { m_SceneManager = sceneManager; }
    void SetOwnerProxy(lua_Proxy* proxy) { m_OwnerProxy = proxy; }

    // Appends the object unless it is listed; false when it was.
    bool AddObject(lua_Object* object);
    // Forgets an object that goes.
    void RemoveObject(lua_Object* object);
    // Forgets every object.
    void ClearObjects();
    const std::vector<lua_Object*>& GetObjects() const { return m_Objects; }
    // Clears the global named after the object's node.
    static void DeleteLuaObject(lua_State* L, lua_Object* object);

    int GetObject(lua_State* L);
    int GetGeomObject(lua_State* L);
    int FillTableWithObjectNames(lua_State* L);
    int FillTableWithGeomObjectNames(lua_State* L);
    int CloneUnitObject(lua_State* L);
    int HasObject(lua_State* L);

private:
    Ogre::SceneManager* SceneManager() const;
    // Creates the script object of class T for the node of that name, publishes
    // it as the global of that name, lists it and pushes it; pushes nil when
    // the object cannot be made.
    template <class T>
    void HandOut(lua_State* L, const std::string& name);
    // The pattern and table arguments of the FillTable methods; false when
    // they are bad (logged, stack emptied where the count is wrong).
    bool ReadFillArguments(lua_State* L, const char* method, std::string& pattern);
    // Stores the names at table[1], table[2], ... of the table left on the
    // stack, pops it and pushes their count.
    static int FillTable(lua_State* L, const std::vector<std::string>& names, const char* stackCheckName);

    Ogre::SceneManager* m_SceneManager = nullptr;
    lua_Proxy* m_OwnerProxy = nullptr;
    std::vector<lua_Object*> m_Objects;
};
