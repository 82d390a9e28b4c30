#include "UnitController.h"

#include "CUnit.h"
#include "LuaClassBinding.h"
#include "LuaSandbox.h"
#include "ReportLuaError.h"
#include "SurfaceObjectHash.h"
#include "TuningControlScriptClass.h"
#include "UnitManager.h"
#include "lua_GeomObject.h"
#include "lua_Proxy.h"
#include "lua_Scene.h"

#include <EngineLog.h>
#include <MeshUtil.h>
#include <RandomGenerators.h>
#include <TFile.h>
#include <TruncateToInt.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>

namespace
{
// A number global truncated toward zero; 0 when the global is not a number.
int IntegerGlobal(lua_State* L, const char* name)
{
    lua_getglobal(L, name);
    const int value = lua_isnumber(L, -1) ? TruncateToInt(static_cast<float>(lua_tonumber(L, -1))) : 0;
    lua_pop(L, 1);
    return value;
}
}

UnitController::UnitController() = default;

UnitController::~UnitController()
{
    if (m_LuaState)
    {
        if (m_Initialized)
        {
            std::string error;
            if (!RunLuaProtected(
                    m_LuaState,
                    [this] {
                        DeleteUnitManager();
                        DeleteLuaProxy();
                    },
                    error))
                LogEngineMessage(FormatString("LUA: %s", error.c_str()));
        }
        // Closing deletes every script object still alive, newest first; a
        // controller that never got initialised closes its state as well.
        CloseScriptState(m_LuaState);
    }
    LogEngineMessage("Unit controller deleted.");
    m_Surface.Clear();
}

void UnitController::AddAdditionalScene(const std::string& name, Ogre::SceneManager* sceneManager)
{
    m_AdditionalScenes.push_back({name, sceneManager});
}

void UnitController::InitLuaState(Ogre::SceneManager* sceneManager, TuningControl* tuningControl,
                                  const std::string& scriptName, const std::string& surfaceFileName)
{
    m_SceneManager = sceneManager;
    if (!m_UnitSceneManager)
        m_UnitSceneManager = sceneManager;
    m_ScriptName = scriptName;
    m_SurfaceFileName = surfaceFileName;
    m_Initialized = false;
    m_LuaState = NewScriptState();
    if (!m_LuaState)
        return;

    // Any step may run out of the state's memory, and once scripts ran, even
    // a global lookup may fail (a script can give the globals a metatable),
    // so the rest runs protected.
    bool ran = false;
    std::string error;
    if (!RunLuaProtected(
            m_LuaState, [this, tuningControl, &ran] { ran = CreateScriptObjects(tuningControl) && RunScripts(); },
            error))
        LogEngineMessage(FormatString("LUA: %s", error.c_str()));
    m_Initialized = ran;
}

bool UnitController::CreateScriptObjects(TuningControl* tuningControl)
{
    lua_State* L = m_LuaState;
    const int stackSize = lua_gettop(L);
    RememberMainLuaThread(L);
    // From the engine's generator, so that a seeded run repeats.
    lua_getglobal(L, "math");
    lua_getfield(L, -1, "randomseed");
    lua_remove(L, -2);
    lua_pushinteger(L, static_cast<lua_Integer>(SharedRandom()()));
    lua_pcall(L, 1, 0, 0);
    CheckLuaStack(L, "InitLuaState", stackSize);

    LuaClassBinding<lua_Proxy>::Register(L);
    m_LuaProxy = CreateGlobalObject<lua_Proxy>("Proxy");
    LuaClassBinding<lua_Scene>::Register(L);
    LuaClassBinding<lua_Object>::Register(L);
    LuaClassBinding<lua_GeomObject>::Register(L);
    if (!m_LuaProxy)
        return false;
    m_LuaProxy->SetSceneManager(m_SceneManager);
    m_LuaProxy->SetTuningControl(tuningControl);

    TuningControlScriptClass::Register(L, tuningControl);
    for (const AdditionalScene& scene : m_AdditionalScenes)
        m_LuaProxy->AddNamedScene(scene.SceneManager, scene.Name);

    LuaClassBinding<CUnit>::Register(L);
    LuaClassBinding<UnitManager>::Register(L);
    m_UnitManager = CreateGlobalObject<UnitManager>("Manager");
    if (!m_UnitManager)
        return false;
    m_UnitManager->SetSceneManager(m_UnitSceneManager);
    m_UnitManager->SetSurface(&m_Surface);

    lua_register(L, "_ToLog", ToLog);
    lua_register(L, "_DebugBreak", DebugBreak);
    lua_register(L, "dofileFromStorage", DofileFromStorage);
    return true;
}

template <class T>
T* UnitController::CreateGlobalObject(const char* globalName)
{
    lua_State* L = m_LuaState;
    T* object = LuaClassBinding<T>::CreateObject(L);
    if (!object)
        return nullptr;
    // The controller keeps plain pointers to these objects: the registry
    // holds them until the state closes, even if a script drops the global.
    lua_pushvalue(L, -1);
    luaL_ref(L, LUA_REGISTRYINDEX);
    lua_setglobal(L, globalName);
    return object;
}

bool UnitController::RunScripts()
{
    lua_State* L = m_LuaState;
    ResetScriptBudget(L);
    if (!RunLuaFiles(L, "UnitUtil.lua", nullptr))
        return false;
    ResetScriptBudget(L);
    if (!RunLuaFiles(L, m_ScriptName, &m_ScriptText))
        return false;
    if (!m_LuaProxy->OnInit(L))
        return false;
    if (m_BuildSurface)
        InitRegularNet(L);
    return RunManagerInit();
}

std::string UnitController::ScriptText() const
{
    return m_ScriptText.empty() ? std::string() : std::string(m_ScriptText.data(), m_ScriptText.size() - 1);
}

bool UnitController::RunLuaFiles(lua_State* L, const std::string& fileName, std::vector<char>* destination)
{
    const TFile file(fileName, true);
    if (!file.data)
    {
        LogEngineMessage(
            FormatString("Error at UnitController::RunLuaFiles failed to open file '%s'", fileName.c_str()));
        return false;
    }
    const auto size = static_cast<size_t>(file.size);
    std::vector<char> text(file.data, file.data + size);
    text.push_back('\0');
    if (destination)
        *destination = text;
    if (!LoadScriptChunk(L, text.data(), size, fileName) || lua_pcall(L, 0, LUA_MULTRET, 0) != 0)
    {
        ReportLuaError(fileName, std::string(text.data(), size), LuaValueText(L, -1));
        return false;
    }
    return true;
}

bool UnitController::InitRegularNet(lua_State* L)
{
    if (m_SurfaceObject)
    {
        lua_pushstring(L, m_SurfaceObject->getName().c_str());
        lua_setglobal(L, "UnitSurface");
    }
    else
    {
        lua_getglobal(L, "UnitSurface");
        if (lua_type(L, -1) == LUA_TSTRING)
        {
            const std::string name = lua_tostring(L, -1);
            if (m_SceneManager && m_SceneManager->hasEntity(name))
                m_SurfaceObject = m_SceneManager->getEntity(name);
        }
        lua_pop(L, 1);
    }
    if (m_SurfaceObject)
        m_SurfaceObject->setVisible(false);

    lua_getglobal(L, "LoadSurface");
    const bool loadSurface = lua_isboolean(L, -1) && lua_toboolean(L, -1);
    lua_pop(L, 1);
    if (loadSurface)
    {
        const SurfaceObjectHash hash = m_SurfaceObject ? SurfaceObjectHash::Of(m_SurfaceObject) : SurfaceObjectHash();
        if (m_Surface.Load(m_SurfaceFileName, hash))
        {
            m_Surface.LinkNodes();
            m_Surface.GetRandomNodePosition();
            m_Surface.SetValid(true);
            return true;
        }
    }

    int widthCells = IntegerGlobal(L, "WidthCells");
    int heightCells = IntegerGlobal(L, "HeightCells");
    if (!m_SurfaceObject)
    {
        LogEngineMessage("Error while initializing units. \"UnitSurface\" was not set.");
        LogEngineMessage("\tSet value like UnitSurface = \"Plane01\";.");
        return false;
    }
    if (widthCells < 1 || heightCells < 1)
    {
        lua_getglobal(L, "CellSize");
        const float cellSize = lua_isnumber(L, -1) ? static_cast<float>(lua_tonumber(L, -1)) : 10.0f;
        lua_pop(L, 1);
        if (cellSize > 0.0f)
        {
            const Ogre::Vector3 maximum = GetMeshWorldMax(m_SurfaceObject);
            const Ogre::Vector3 minimum = GetMeshWorldMin(m_SurfaceObject);
            widthCells = TruncateToInt(1.0f / cellSize * (maximum.x - minimum.x));
            heightCells = TruncateToInt(1.0f / cellSize * (maximum.y - minimum.y));
        }
    }
    if (CUnitSurface::NodeCount(widthCells, heightCells) > CUnitSurface::kMaxNodes)
    {
        LogEngineMessage(FormatString("Error in %s: a surface of %d x %d cells has more than %lld nodes; the units "
                                      "have no surface.",
                                      m_ScriptName.c_str(), widthCells, heightCells, CUnitSurface::kMaxNodes));
        return false;
    }
    LogEngineMessage(
        FormatString("Generating surface %s at UnitController::InitRegularNet.", m_SurfaceFileName.c_str()));
    return m_Surface.Generate(m_SurfaceObject, widthCells, heightCells);
}

bool UnitController::RunManagerInit()
{
    lua_State* L = m_LuaState;
    ResetScriptBudget(L);
    const int stackSize = lua_gettop(L);
    lua_getglobal(L, "Manager");
    lua_getfield(L, -1, "Init");
    lua_remove(L, -2);
    if (!CreateLuaCoroutine(L))
    {
        LogLuaError(L);
        lua_settop(L, stackSize);
        return false;
    }
    lua_setglobal(L, "Manager_Coroutine");
    lua_getglobal(L, "Manager_Coroutine");
    lua_getglobal(L, "Manager");
    if (!ResumeLuaCoroutine(L, 2))
    {
        LogLuaError(L);
        lua_settop(L, stackSize);
        return false;
    }
    const bool failed = LuaResumeFailed(L, stackSize);
    if (failed)
    {
        LogEngineMessage("Error in UnitManager:Init()");
        ReportLuaError(m_ScriptName, ScriptText(), LuaValueText(L, stackSize + 2));
    }
    lua_settop(L, stackSize);
    return !failed;
}

void UnitController::SetUnitsAmbient(const Ogre::ColourValue& colour)
{
    if (!m_UnitManager)
        return;
    for (CUnit* unit : m_UnitManager->GetUnits())
    {
        Ogre::Entity* entity = unit ? unit->GetEntity() : nullptr;
        if (!entity || entity->getNumSubEntities() == 0)
            continue;
        if (const Ogre::MaterialPtr& material = entity->getSubEntity(0)->getMaterial())
            material->setAmbient(colour);
    }
}

void UnitController::OnCameraChanged() const
{
    if (m_LuaState)
        lua_Proxy::OnCameraChanged(m_LuaState);
}

void UnitController::Update()
{
    if (!m_Initialized)
        return;
    std::string error;
    const bool ran = RunLuaProtected(
        m_LuaState,
        [this] {
            lua_State* L = m_LuaState;
            const int stackSize = lua_gettop(L);
            if (UnitAltCollisionMode)
                m_UnitManager->UpdateCollisions();
            // A coroutine may add or delete units: the frame runs the units of
            // its start that are still the manager's.
            const std::vector<CUnit*> units = m_UnitManager->GetUnits();
            for (CUnit* unit : units)
            {
                if (unit->GetOwner())
                    unit->Update(L);
            }
            if (lua_gettop(L) != stackSize)
            {
                LogEngineMessage("ERROR: Function UnitManager:Update stack size error.");
                LogEngineMessage(
                    FormatString("       Stack size before %d after %d", stackSize, lua_gettop(L)));
            }
            m_LuaProxy->OnRender(L);
        },
        error);
    if (!ran)
        LogEngineMessage(FormatString("LUA: %s", error.c_str()));
}

void UnitController::DeleteUnitManager()
{
    lua_State* L = m_LuaState;
    ResetScriptBudget(L);
    const int stackSize = lua_gettop(L);
    lua_getglobal(L, UnitManager::kClassName);
    lua_getfield(L, -1, "Destroy");
    lua_remove(L, -2);
    if (lua_isfunction(L, -1))
    {
        if (!CreateLuaCoroutine(L))
        {
            LogEngineMessage(FormatString("[lua] Manager_Coroutine_Destroy = coroutine.create(UnitManager::Destroy): %s",
                                          LuaValueText(L, -1).c_str()));
            lua_settop(L, stackSize);
            return;
        }
        lua_setglobal(L, "Manager_Coroutine_Destroy");
        lua_getglobal(L, "Manager_Coroutine_Destroy");
        lua_getglobal(L, "Manager");
        if (!ResumeLuaCoroutine(L, 2))
        {
            LogEngineMessage(FormatString("[lua] coroutine.resume(Manager_Coroutine_Destroy, Manager): %s",
                                          LuaValueText(L, -1).c_str()));
            lua_settop(L, stackSize);
            return;
        }
        if (LuaResumeFailed(L, stackSize))
        {
            LogEngineMessage("Error in UnitManager:Destroy()");
            ReportLuaError(m_ScriptName, ScriptText(), LuaValueText(L, stackSize + 2));
            lua_settop(L, stackSize);
            return;
        }
    }
    lua_settop(L, stackSize);
    lua_pushnil(L);
    lua_setglobal(L, "Manager");
    CheckLuaStack(L, "UnitController::DeleteUnitManager", stackSize);
}

void UnitController::DeleteLuaProxy()
{
    lua_State* L = m_LuaState;
    const int stackSize = lua_gettop(L);
    lua_pushnil(L);
    lua_setglobal(L, "Proxy");
    CheckLuaStack(L, "UnitController::DeleteLuaProxy", stackSize);
}

int UnitController::ToLog(lua_State* L)
{
    if (lua_gettop(L) < 1)
        return 0;
    // Logged as it is: the text is no format.
    LogEngineMessage(LuaValueText(L, -1));
    LogEngineMessage("");
    lua_pop(L, 1);
    return 0;
}

int UnitController::DebugBreak(lua_State*)
{
    return 0;
}

int UnitController::DofileFromStorage(lua_State* L)
{
    std::string name;
    if (PopLuaString(L, name))
        RunLuaFiles(L, name, nullptr);
    return 0;
}
