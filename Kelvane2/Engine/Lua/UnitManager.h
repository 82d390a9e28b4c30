#pragma once

#include "LuaClassBinding.h"

#include <OgrePrerequisites.h>

#include <vector>

class CUnit;
class CUnitSurface;

// The registry of a scene's units and the script object through which scripts
// create them (script class "UnitManager", the global "Manager"). Keeps the
// units in creation order; units resume their coroutines through its
// reference to coroutine.resume. One per Lua state, owned by its userdata;
// used on the thread that runs the state.
class UnitManager
{
public:
    static constexpr const char* kClassName = "UnitManager";
    static const LuaMethodEntry<UnitManager> Methods[];
    static UnitManager* CreateScriptObject(lua_State* L);

    explicit UnitManager(lua_State* L);
    ~UnitManager();
    UnitManager(const UnitManager&) = delete;
    UnitManager& operator=(const UnitManager&) = delete;

    void SetSceneManager(Ogre::SceneManager* sceneManager) { m_SceneManager = sceneManager; }
    // The controller's navigation surface; not owned.
    void SetSurface(CUnitSurface* surface) { m_Surface = surface; }

    const std::vector<CUnit*>& GetUnits() const { return m_Units; }
    CUnitSurface* GetSurface() const { return m_Surface; }
    // Registry reference of coroutine.resume; LUA_NOREF when there was none.
    int GetResumeReference() const { return m_ResumeReference; }

private:
    std::vector<CUnit*> m_Units;
    Ogre::SceneManager* m_SceneManager = nullptr;
    CUnitSurface* m_Surface = nullptr;
    lua_State* m_LuaState;
    int m_ResumeReference = LUA_NOREF;
};
