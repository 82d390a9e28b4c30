#include "lua_Proxy.h"

#include "LuaCtrlValue.h"
#include "LuaSandbox.h"
#include "lua_Object.h"
#include "lua_Scene.h"

#include <CGlobalTimer.h>
#include <EngineLog.h>
#include <TuningControl.h>
#include <util.h>

#include <algorithm>

// clang-format off
const LuaMethodEntry<lua_Proxy> lua_Proxy::Methods[] = {
    {"GetScene", &lua_Proxy::GetScene},
    {"RegisterInCtrl", &lua_Proxy::RegisterInCtrl},
    {"GetTime", &lua_Proxy::GetTime},
    {"GetElapsedTime", &lua_Proxy::GetElapsedTime},
    {"GetCtrlValue", &lua_Proxy::GetCtrlValue},
    {"ValueChanged", &lua_Proxy::ValueChanged},
    {"GetSceneByName", &lua_Proxy::GetSceneByName},
    {"SendMessage", &lua_Proxy::SendMessage},
    {nullptr, nullptr},
};
// clang-format on

namespace
{
// Pushes the field of the global "Proxy" that holds an entry point.
void PushEntryPoint(lua_State* L, const char* name)
{
    lua_getglobal(L, "Proxy");
    lua_getfield(L, -1, name);
    lua_remove(L, -2);
}

// Resumes "Proxy_Coroutine" with "Proxy"; false when resume itself failed
// (logged). The results stay above base.
bool ResumeProxyCoroutine(lua_State* L, int base)
{
    lua_getglobal(L, "Proxy_Coroutine");
    lua_getglobal(L, "Proxy");
    if (ResumeLuaCoroutine(L, 2))
        return true;
    LogLuaError(L);
    lua_settop(L, base);
    return false;
}
}

lua_Proxy* lua_Proxy::CreateScriptObject(lua_State* L)
{
    return new lua_Proxy(L);
}

lua_Proxy::lua_Proxy(lua_State* L)
    : m_LuaState(L)
{
    if (const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr())
    {
        m_LastClockTime = clock->total;
        m_ClockSeen = true;
    }
}

lua_Proxy::~lua_Proxy()
{
    DeleteScene();
    m_CtrlValues.clear();
    LogEngineMessage("Lua proxy deleted.");
}

void lua_Proxy::AddNamedScene(Ogre::SceneManager* sceneManager, const std::string& name)
{
    auto scene = std::make_unique<NamedScene>();
    scene->SceneManager = sceneManager;
    scene->Name = name;
    m_NamedScenes.push_back(std::move(scene));
}

bool lua_Proxy::OnInit(lua_State* L)
{
    ResetScriptBudget(L);
    const int entrySize = lua_gettop(L);
    PushEntryPoint(L, "Init");
    if (!CreateLuaCoroutine(L))
    {
        LogLuaError(L);
        lua_settop(L, entrySize);
        return false;
    }
    lua_setglobal(L, "Proxy_Coroutine");
    if (!ResumeProxyCoroutine(L, entrySize))
        return false;
    const bool failed = LuaResumeFailed(L, entrySize);
    if (failed)
        LogLuaError(L, entrySize + 2);
    lua_settop(L, entrySize);
    return !failed;
}

void lua_Proxy::OnRender(lua_State* L)
{
    if (m_MainScene)
    {
        const std::vector<lua_Object*>& objects = m_MainScene->GetObjects();
        for (size_t i = 0; i < objects.size(); ++i)
            objects[i]->Update();
    }

    const int stackSize = lua_gettop(L);
    if (m_LastStackSize != 0x7FFFFFFF && m_LastStackSize != stackSize)
        LogEngineMessage("ERROR stack size is changing.");
    m_LastStackSize = stackSize;

    ResetScriptBudget(L);
    PushEntryPoint(L, "Render");
    // After a failure the error text becomes "Proxy_Coroutine", so that the
    // resume fails (and logs) as well.
    if (!CreateLuaCoroutine(L))
        LogLuaError(L);
    lua_setglobal(L, "Proxy_Coroutine");
    if (ResumeProxyCoroutine(L, stackSize))
    {
        if (LuaResumeFailed(L, stackSize))
            LogEngineMessage(FormatString("Proxy:Render() failed : %s", LuaValueText(L, stackSize + 2).c_str()));
        lua_settop(L, stackSize);
    }
    m_ChangedValues.clear();
}

void lua_Proxy::OnCameraChanged(lua_State* L)
{
    ResetScriptBudget(L);
    std::string error;
    const bool ran = RunLuaProtected(
        L,
        [L] {
            const int entrySize = lua_gettop(L);
            PushEntryPoint(L, "CameraChanged");
            if (lua_isnil(L, -1))
            {
                lua_settop(L, entrySize);
                return;
            }
            if (!CreateLuaCoroutine(L))
                LogLuaError(L);
            lua_setglobal(L, "Proxy_Coroutine");
            if (ResumeProxyCoroutine(L, entrySize))
            {
                if (LuaResumeFailed(L, entrySize))
                    LogLuaError(L, entrySize + 2);
                lua_settop(L, entrySize);
            }
            CheckLuaStack(L, "lua_Proxy::OnCameraChanged", entrySize);
        },
        error);
    if (!ran)
        LogEngineMessage(FormatString("LUA: %s", error.c_str()));
}

void lua_Proxy::AddChangedValue(const std::string& parameterName)
{
    if (m_ChangedValues.size() < kMaxChangedValues)
        m_ChangedValues.push_back(parameterName);
}

void lua_Proxy::UpdateCtrlValues(lua_State* L)
{
    for (const std::unique_ptr<LuaCtrlValue>& value : m_CtrlValues)
    {
        ResetScriptBudget(L);
        std::string error;
        if (!RunLuaProtected(L, [L, &value] { value->Update(L); }, error))
            LogEngineMessage(FormatString("LUA: %s", error.c_str()));
    }
}

void lua_Proxy::AddMessageListener(MessageListener* listener)
{
    m_MessageListeners.push_back(listener);
}

void lua_Proxy::RemoveMessageListener(MessageListener* listener)
{
    const auto found = std::find(m_MessageListeners.begin(), m_MessageListeners.end(), listener);
    if (found != m_MessageListeners.end())
        m_MessageListeners.erase(found);
}

void lua_Proxy::DeleteScene()
{
    if (!m_MainScene)
        return;
    lua_State* L = m_LuaState;
    const int entrySize = lua_gettop(L);
    for (lua_Object* object : m_MainScene->GetObjects())
    {
        if (object->GetType() == LuaObjectType_Object || object->GetType() == LuaObjectType_GeomObject)
            lua_Scene::DeleteLuaObject(L, object);
    }
    m_MainScene->ClearObjects();
    m_MainScene->SetOwnerProxy(nullptr);
    m_MainScene = nullptr;
    lua_pushnil(L);
    lua_setglobal(L, m_SceneName.c_str());
    CheckLuaStack(L, "lua_Proxy::DeleteScene", entrySize);
}

lua_Scene* lua_Proxy::PublishScene(lua_State* L, const std::string& globalName, Ogre::SceneManager* sceneManager)
{
    lua_Scene* scene = LuaClassBinding<lua_Scene>::CreateObject(L);
    if (!scene)
    {
        lua_pushnil(L);
        return nullptr;
    }
    lua_pushvalue(L, -1);
    lua_setglobal(L, globalName.c_str());
    scene->SetSceneManager(sceneManager);
    return scene;
}

int lua_Proxy::GetScene(lua_State* L)
{
    if (m_SceneCreated)
    {
        lua_getglobal(L, m_SceneName.c_str());
        return 1;
    }
    lua_Scene* scene = PublishScene(L, m_SceneName, m_SceneManager);
    if (scene)
    {
        scene->SetOwnerProxy(this);
        m_MainScene = scene;
        m_SceneCreated = true;
    }
    return 1;
}

int lua_Proxy::GetSceneByName(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    std::string name;
    if (!PopLuaString(L, name))
    {
        LogEngineMessage("Error: Bad parameter(1) at function lua_Proxy::GetSceneByName expected string.");
        lua_pushnil(L);
        return 1;
    }
    bool matched = false;
    for (const std::unique_ptr<NamedScene>& named : m_NamedScenes)
    {
        if (named->Name != name)
            continue;
        matched = true;
        if (named->Scene)
            lua_getglobal(L, name.c_str());
        else
            named->Scene = PublishScene(L, name, named->SceneManager);
    }
    if (!matched)
        lua_pushnil(L);
    CheckLuaStack(L, "lua_Proxy::GetSceneByName", entrySize);
    return 1;
}

int lua_Proxy::RegisterInCtrl(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    std::string functionName;
    bool callFunction = false;
    std::string parameter;
    std::string variable;
    if (!PopLuaString(L, functionName))
    {
        LogEngineMessage("Error: Bad parameter(4) at function lua_Proxy::RegisterInCtrl expected string");
        return 0;
    }
    if (!PopLuaBoolean(L, callFunction))
    {
        LogEngineMessage("Error: Bad parameter(3) at function lua_Proxy::RegisterInCtrl expected boolean");
        return 0;
    }
    if (!PopLuaString(L, parameter))
    {
        LogEngineMessage("Error: Bad parameter(2) at function lua_Proxy::RegisterInCtrl expected string");
        return 0;
    }
    if (!PopLuaString(L, variable))
    {
        LogEngineMessage("Error: Bad parameter(1) at function lua_Proxy::RegisterInCtrl expected string");
        return 0;
    }
    // A value without a tree would have nothing to read.
    if (!m_TuningControl)
    {
        LogEngineMessage("Error at function lua_Proxy::RegisterInCtrl TunningControl is not set.");
        return 0;
    }
    m_CtrlValues.push_back(std::make_unique<LuaCtrlValue>(variable, "LuaVariables." + parameter, functionName,
                                                          callFunction, m_TuningControl));
    m_CtrlValues.back()->Update(L);
    CheckLuaStack(L, "lua_Proxy::RegisterInCtrl", entrySize - 4);
    return 0;
}

int lua_Proxy::GetTime(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    if (const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr())
    {
        if (!m_ClockSeen)
        {
            m_LastClockTime = clock->total;
            m_ClockSeen = true;
        }
        m_AccumulatedTime += (clock->total - m_LastClockTime) * m_TimeFactor;
        m_LastClockTime = clock->total;
    }
    lua_pushnumber(L, static_cast<float>(m_AccumulatedTime));
    CheckLuaStack(L, "lua_Proxy::GetTime", entrySize + 1);
    return 1;
}

int lua_Proxy::GetElapsedTime(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    lua_pushnumber(L, clock ? clock->delta * m_TimeFactor : 0.0f);
    CheckLuaStack(L, "lua_Proxy::GetElapsedTime", entrySize + 1);
    return 1;
}

bool lua_Proxy::PopParameterName(lua_State* L, const char* argumentMethod, const char* method, std::string& name) const
{
    if (!PopLuaString(L, name))
    {
        LogEngineMessage(
            FormatString("Error: Bad parameter(1) at function lua_Proxy::%s expected string.", argumentMethod));
        lua_pushnil(L);
        return false;
    }
    if (!m_TuningControl)
    {
        LogEngineMessage(FormatString("Error at function lua_Proxy::%s TunningControl is not set.", method));
        lua_pushnil(L);
        return false;
    }
    return true;
}

int lua_Proxy::GetCtrlValue(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    std::string name;
    if (!PopParameterName(L, "GetLuaString", "GetCtrlValue", name))
        return 1;
    lua_pushnumber(L, m_TuningControl->GetParameterRecord(name).Value);
    CheckLuaStack(L, "lua_Proxy::GetCtrlValue", entrySize);
    return 1;
}

int lua_Proxy::ValueChanged(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    std::string name;
    if (!PopParameterName(L, "ValueChanged", "ValueChanged", name))
        return 1;
    const bool changed = std::find(m_ChangedValues.begin(), m_ChangedValues.end(), name) != m_ChangedValues.end();
    lua_pushboolean(L, changed);
    CheckLuaStack(L, "lua_Proxy::ValueChanged", entrySize);
    return 1;
}

int lua_Proxy::SendMessage(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    std::string message;
    if (!PopLuaString(L, message))
    {
        LogEngineMessage("Error: Bad parameter(1) at function lua_Proxy::SendMessage expected string.");
        return 0;
    }
    CheckLuaStack(L, "lua_Proxy::SendMessage", entrySize - 1);
    // A copy: a listener may remove itself while it hears the message.
    const std::vector<MessageListener*> listeners = m_MessageListeners;
    for (MessageListener* listener : listeners)
        listener->OnMessage(message);
    return 0;
}
