#pragma once

#include "LuaClassBinding.h"

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class CPath;
class CUnit;
class CUnitSurface;
struct SimpleCollision;

// The registry of a scene's units and the script object through which scripts
// create them (script class "UnitManager", the global "Manager"). Keeps the
// units in creation order, named custom paths, and, while UnitAltCollisionMode
// is on, settles predicted meetings of units. Units resume their coroutines
// through its reference to coroutine.resume. One per Lua state, owned by its
// userdata; used on the thread that runs the state.
// Split by concern: UnitManager.cpp (units), UnitManagerCollisions.cpp
// (the collision pass), UnitManagerPaths.cpp (custom paths).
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

    // Null, logged, when the node or entity is missing or the name is taken.
    CUnit* CreateUnit(const std::string& dummyName, const std::string& meshName, const std::string& unitName,
                      const std::string& functionName, lua_State* L);
    CUnit* FindUnit(const std::string& name) const;
    // Drops the unit from the list and its global; a unit the scripts own
    // stays with its userdata, any other is deleted.
    void DestroyUnit(CUnit* unit);
    // Called by a unit that goes: forgets it and its meetings.
    void RemoveUnit(CUnit* unit);
    CUnit* CloneUnit(const std::string& name, const std::string& postfix, const std::string& functionName,
                     lua_State* L);
    bool CloneUnitHierarchy(const std::string& name, const std::string& postfix);
    // Whether a unit of the list other than unit stands closer to the position
    // on the ground than the two radii.
    static bool IsPositionOccupied(const std::vector<CUnit*>& units, const Ogre::Vector3& position,
                                   const CUnit* unit);

    // The collision pass of a frame: new meetings, then each one settled;
    // the controller runs it while UnitAltCollisionMode is on.
    void UpdateCollisions();
    void FindCollisions();
    // True when the meeting is over and leaves the list.
    bool ProcessCollision(SimpleCollision& collision);
    const std::vector<std::shared_ptr<SimpleCollision>>& GetCollisions() const { return m_Collisions; }

    CPath* FindCustomPath(const std::string& name) const;

    // Script methods.
    int AddUnit(lua_State* L);
    int SetUsageFrustumCulling(lua_State* L);
    int SetBoundingBoxScale(lua_State* L);
    int OutputDebugInfo(lua_State* L);
    int Clone(lua_State* L);
    int GetUnit(lua_State* L);
    int AddCustomPathPoint(lua_State* L);
    int BuildCustomPath(lua_State* L);
    int RebuildCustomPath(lua_State* L);
    int SetPathLoop(lua_State* L);
    int GetCustomPathLength(lua_State* L);
    int AddNodesToCollectionByPosition(lua_State* L);
    int AddNodesToCollectionByBoundingBox(lua_State* L);
    int ReversePathPoints(lua_State* L);
    int SetCloneUnitMeshes(lua_State* L);
    int DeleteUnit(lua_State* L);

private:
    float AdvanceClock();
    void FinishCollision(SimpleCollision& collision);
    // The shared steps of BuildCustomPath and RebuildCustomPath.
    void BuildNamedPath(lua_State* L, const char* method, bool reuse);
    // The path a builder fills: the registered one when reusing, else a new one.
    std::unique_ptr<CPath> TakePath(const std::string& name, bool reuse);
    // Registers a built path, or logs the failure and drops it.
    void StorePath(const std::string& name, std::unique_ptr<CPath> path, bool built, const char* failure);
    void BuildCustomPathPoints(const std::string& name, bool reuse);
    void BuildCustomPathPolyline(const std::string& name, bool reuse);
    void BuildCustomPathPointsSurface(const std::string& name, bool reuse);
    void BuildCustomPathFilletRect(const std::string& name, bool reuse);

    std::vector<CUnit*> m_Units;
    Ogre::SceneManager* m_SceneManager = nullptr;
    CUnitSurface* m_Surface = nullptr;
    int m_UnitCounter = 1;
    lua_State* m_LuaState;
    int m_ResumeReference = LUA_NOREF;
    std::vector<std::shared_ptr<SimpleCollision>> m_Collisions;
    double m_ClockLastEngineTime = 0.0;
    float m_ClockTime = 0.0f;
    float m_ClockSpeed = 1.0f;
    bool m_ClockStarted = false;
    std::map<std::string, std::unique_ptr<CPath>> m_CustomPaths;
    std::vector<Ogre::Vector3> m_PendingPathPoints;
    bool m_OutputDebugInfo = false;
    bool m_CloneUnitMeshes = true;
};
