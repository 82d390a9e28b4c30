#include "LuaEventManager.h"

#include "EventManager.h"

#include <EngineLog.h>
#include <LuaSandbox.h>
#include <LuaStackHelpers.h>
#include <util.h>

#include <OgreException.h>

#include <string>

namespace
{
const int kMaxFiringDepth = 32;

// The two lines a method writes when a script passes it a wrong argument.
void LogParameterError(const char* method, int parameter, const char* expected)
{
    LogEngineMessage(FormatString("Error: At function LuaEventManager::%s parameter(%d) is incorrect.", method, parameter));
    LogEngineMessage(FormatString("       Expected %s.", expected));
}

// The event's id, or 0 after logging that the name is no registered event.
int RegisteredEventID(EventManager& manager, const std::string& eventName)
{
    const int id = manager.GetEventID(eventName);
    if (id == 0)
        LogEngineMessage(FormatString("Error: Unregistered event(\"%s\").", eventName.c_str()));
    return id;
}
}

const LuaMethodEntry<LuaEventManager> LuaEventManager::Methods[] = {
    {"AddEventHandler", &LuaEventManager::AddEventHandler},
    {"NotifyEvent", &LuaEventManager::NotifyEvent},
    {nullptr, nullptr},
};

LuaEventManager* LuaEventManager::CreateScriptObject(lua_State* L)
{
    EventManager* manager = EventManager::getSingletonPtr();
    if (!manager)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "the event manager does not exist",
                    "LuaEventManager::CreateScriptObject");
    auto* object = new LuaEventManager(manager);
    manager->SetLuaState(L);
    return object;
}

LuaEventManager::LuaEventManager(EventManager* manager)
    : m_Manager(manager)
{
    LogEngineMessage("LuaEventManager created.");
}

LuaEventManager::~LuaEventManager()
{
    LogEngineMessage("LuaEventManager destroyed.");
}

EventManager* LuaEventManager::Manager() const
{
    return EventManager::getSingletonPtr() == m_Manager ? m_Manager : nullptr;
}

int LuaEventManager::AddEventHandler(lua_State* L)
{
    const int height = lua_gettop(L);
    std::string functionName;
    if (!PopLuaString(L, functionName))
    {
        LogParameterError("AddEventHandler", 2, "Event function name (string)");
        return 0;
    }
    std::string eventName;
    if (!PopLuaString(L, eventName))
    {
        LogParameterError("AddEventHandler", 1, "Event type (string)");
        return 0;
    }
    EventManager* manager = Manager();
    if (!manager)
        return 0;
    const int id = RegisteredEventID(*manager, eventName);
    if (id == 0)
        return 0;
    if (functionName.empty())
    {
        LogEngineMessage("Error: Empty function name. Unable to add handler.");
        return 0;
    }
    manager->AddLuaEventHandler(id, functionName);
    CheckLuaStack(L, "LuaEventManager::AddEventHandler", height - 2);
    return 0;
}

int LuaEventManager::NotifyEvent(lua_State* L)
{
    const int height = lua_gettop(L);
    std::string eventName;
    if (!PopLuaString(L, eventName))
    {
        LogParameterError("NotifyEvent", 1, "Event type (string)");
        return 0;
    }
    EventManager* manager = Manager();
    if (!manager)
        return 0;
    const int id = RegisteredEventID(*manager, eventName);
    if (id == 0)
        return 0;
    // Handlers that notify each other nest coroutines on the native stack:
    // beyond a depth no scene needs, the notification is a script error.
    if (manager->GetFiringDepth() >= kMaxFiringDepth)
        return RaiseLuaError(L, "events nested too deeply");
    manager->NotifyFromScript(id);
    CheckLuaStack(L, "LuaEventManager::NotifyEvent", height - 1);
    return 0;
}

namespace
{
// The steps after the class is registered; null (logged) on failure.
LuaEventManager* CreateAndInitialise(lua_State* L)
{
    const int height = lua_gettop(L);
    LuaEventManager* object = LuaClassBinding<LuaEventManager>::CreateObject(L);
    if (!object)
        return nullptr;
    // The registry keeps the instance until the state closes, whatever the
    // scripts do with the global: the scene holds a plain pointer to it.
    lua_pushvalue(L, -1);
    luaL_ref(L, LUA_REGISTRYINDEX);
    lua_setglobal(L, "EventManager");

    lua_getglobal(L, "InitLuaEventManager");
    if (!CreateLuaCoroutine(L))
    {
        LogLuaError(L);
        lua_settop(L, height);
        return nullptr;
    }
    lua_setglobal(L, "EventManager_Coroutine");
    lua_getglobal(L, "EventManager_Coroutine");
    ResetScriptBudget(L);
    if (!ResumeLuaCoroutine(L, 1))
    {
        LogLuaError(L);
        lua_settop(L, height);
        return nullptr;
    }
    lua_settop(L, height);
    return object;
}
}

LuaEventManager* RegisterEventManager(lua_State* L)
{
    if (!L)
    {
        LogEngineMessage("Error: Event manager was not inited bad lua_state passed.");
        return nullptr;
    }
    const int height = lua_gettop(L);
    LuaEventManager* object = nullptr;
    std::string error;
    const bool ran = RunLuaProtected(
        L,
        [L, &object] {
            LuaClassBinding<LuaEventManager>::Register(L);
            object = CreateAndInitialise(L);
        },
        error);
    if (!ran)
    {
        LogEngineMessage(FormatString("LUA: %s", error.c_str()));
        object = nullptr;
    }
    CheckLuaStack(L, "RegisterEventManager", height);
    return object;
}
