#pragma once

#include <LuaClassBinding.h>

#include <lua.hpp>

class EventManager;

// The script side of the EventManager: the Lua class "LuaEventManager",
// whose one instance RegisterEventManager publishes as the global
// "EventManager". Scripts call EventManager:AddEventHandler(eventType,
// functionName) and EventManager:NotifyEvent(eventType); mistakes are logged
// and the script goes on.
class LuaEventManager
{
public:
    static constexpr const char* kClassName = "LuaEventManager";
    static const LuaMethodEntry<LuaEventManager> Methods[];
    // Needs the EventManager; makes its Lua state the one the script runs on.
    static LuaEventManager* CreateScriptObject(lua_State* L);

    explicit LuaEventManager(EventManager* manager);
    ~LuaEventManager();
    LuaEventManager(const LuaEventManager&) = delete;
    LuaEventManager& operator=(const LuaEventManager&) = delete;

    int AddEventHandler(lua_State* L);
    int NotifyEvent(lua_State* L);

private:
    // The manager, while it is the one that exists: a script may outlive it.
    EventManager* Manager() const;

    EventManager* m_Manager;
};

// Registers the class on the scene's state, publishes the instance as
// "EventManager" and runs the script's InitLuaEventManager once as the
// coroutine "EventManager_Coroutine". Null (logged) when the state is null
// or the function cannot be run. The EventManager must exist.
LuaEventManager* RegisterEventManager(lua_State* L);
