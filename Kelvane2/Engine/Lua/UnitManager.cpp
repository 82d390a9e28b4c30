#include "UnitManager.h"

#include <EngineLog.h>
#include <util.h>

#include <cstdint>

const LuaMethodEntry<UnitManager> UnitManager::Methods[] = {
    {nullptr, nullptr},
};

UnitManager* UnitManager::CreateScriptObject(lua_State* L)
{
    return new UnitManager(L);
}

UnitManager::UnitManager(lua_State* L)
    : m_LuaState(L)
{
    lua_getglobal(L, "coroutine");
    if (lua_istable(L, -1))
    {
        lua_getfield(L, -1, "resume");
        m_ResumeReference = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    lua_pop(L, 1);
    LogEngineMessage(FormatString("Created unit manager %lX", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this))));
}

UnitManager::~UnitManager()
{
    LogEngineMessage(FormatString("Deleting unit manager %lX", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this))));
    m_Units.clear();
    luaL_unref(m_LuaState, LUA_REGISTRYINDEX, m_ResumeReference);
    LogEngineMessage("Unit manager deleted.");
}
