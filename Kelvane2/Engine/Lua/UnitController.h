#pragma once

#include "CUnitSurface.h"

#include <OgrePrerequisites.h>

#include <lua.hpp>

#include <string>
#include <vector>

class TuningControl;
class UnitManager;
class lua_Proxy;

// The scripting host of one script of a scene: owns a sandboxed Lua state
// (LuaSandbox.h: the memory limit of the program's settings, an instruction
// budget per entry call) with the script classes, runs "UnitUtil.lua" and the scene's script, builds the
// units' navigation surface from values the script sets, runs Proxy.Init and
// Manager.Init and then, every frame, the units and Proxy.Render. A script
// error is logged with its file, line and context lines; it never stops the
// scene. A scene may own several controllers; they share nothing but
// UnitAltCollisionMode. Runs on the scene's load thread while the scene is
// made, then on the render thread under the host's frame mutex.
class UnitController
{
public:
    struct AdditionalScene
    {
        std::string Name;
        Ogre::SceneManager* SceneManager = nullptr;
    };

    UnitController();
    ~UnitController();
    UnitController(const UnitController&) = delete;
    UnitController& operator=(const UnitController&) = delete;

    // Optional, before InitLuaState: the units' own scene manager (default:
    // the scene's), the object the surface lies on (default: the script's
    // "UnitSurface"), whether to build the surface at all, and scenes that
    // scripts reach by name.
    void SetUnitSceneManager(Ogre::SceneManager* sceneManager) { m_UnitSceneManager = sceneManager; }
    void SetSurfaceObject(Ogre::Entity* entity) { m_SurfaceObject = entity; }
    void SetBuildSurface(bool buildSurface) { m_BuildSurface = buildSurface; }
    void AddAdditionalScene(const std::string& name, Ogre::SceneManager* sceneManager);

    // Makes the state and runs the scripts; IsInitialized tells whether all
    // of it went through. The tuning tree may be null.
    void InitLuaState(Ogre::SceneManager* sceneManager, TuningControl* tuningControl, const std::string& scriptName,
                      const std::string& surfaceFileName);
    // One frame; nothing while not initialised.
    void Update();
    // Gives the material of every unit's first sub-entity that ambient colour
    // in all its passes. Materials are shared: whatever else uses them changes too.
    void SetUnitsAmbient(const Ogre::ColourValue& colour);
    // Tells the scripts the scene's camera changed; nothing without a state.
    void OnCameraChanged() const;

    lua_State* GetLuaState() const { return m_LuaState; }
    UnitManager* GetUnitManager() const { return m_UnitManager; }
    lua_Proxy* GetLuaProxy() const { return m_LuaProxy; }
    bool IsInitialized() const { return m_Initialized; }
    CUnitSurface& GetSurface() { return m_Surface; }

private:
    // Seeds the state's generator and makes its classes, objects and globals;
    // false when an object cannot be made.
    bool CreateScriptObjects(TuningControl* tuningControl);
    // Creates the object of class T as a script would, publishes it as the
    // global and keeps it alive until the state closes, whatever the scripts
    // do with the global.
    template <class T>
    T* CreateGlobalObject(const char* globalName);
    // Runs the scripts and entry points; true when all of them went through.
    bool RunScripts();
    bool InitRegularNet(lua_State* L);
    bool RunManagerInit();
    void DeleteUnitManager();
    void DeleteLuaProxy();
    std::string ScriptText() const;

    // Runs a script file of the resources; errors are logged with their
    // context lines. destination, when given, gets the NUL-terminated text.
    static bool RunLuaFiles(lua_State* L, const std::string& fileName, std::vector<char>* destination);

    static int ToLog(lua_State* L);
    static int DebugBreak(lua_State* L);
    static int DofileFromStorage(lua_State* L);

    Ogre::SceneManager* m_SceneManager = nullptr;
    Ogre::SceneManager* m_UnitSceneManager = nullptr;
    CUnitSurface m_Surface;
    lua_State* m_LuaState = nullptr;
    UnitManager* m_UnitManager = nullptr;
    lua_Proxy* m_LuaProxy = nullptr;
    bool m_Initialized = false;
    std::vector<char> m_ScriptText;
    std::string m_ScriptName;
    std::string m_SurfaceFileName;
    Ogre::Entity* m_SurfaceObject = nullptr;
    std::vector<AdditionalScene> m_AdditionalScenes;
    bool m_BuildSurface = true;
};
