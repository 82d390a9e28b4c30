#include "LuaSandbox.h"

#include <luajit.h>

namespace
{
// The hook runs every so many instructions and takes them off the budget.
constexpr int kHookInterval = 1000;

// Its address keys the budget in the registry.
const char kBudgetKey = 0;

int64_t* FindBudget(lua_State* L)
{
    lua_pushlightuserdata(L, const_cast<char*>(&kBudgetKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* budget = static_cast<int64_t*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return budget;
}

void BudgetHook(lua_State* L, lua_Debug*)
{
    int64_t* budget = FindBudget(L);
    if (!budget || (*budget > 0 && (*budget -= kHookInterval) > 0))
        return;
    // From now on every instruction raises the error again, so that a
    // script that catches it is stopped at its next step.
    *budget = 0;
    lua_sethook(L, BudgetHook, LUA_MASKCOUNT, 1);
    luaL_where(L, 0);
    lua_pushliteral(L, "script ran beyond its instruction budget and was stopped");
    lua_concat(L, 2);
    lua_error(L);
}

// load and loadstring with the mode forced to text.
int TextOnlyLoad(lua_State* L)
{
    lua_settop(L, 4);
    lua_pushliteral(L, "t");
    lua_replace(L, 3);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 4, LUA_MULTRET);
    return lua_gettop(L);
}

void OpenLibrary(lua_State* L, lua_CFunction opener, const char* name)
{
    lua_pushcfunction(L, opener);
    lua_pushstring(L, name);
    lua_call(L, 1, 0);
}

void KeepOnlyOsClocks(lua_State* L)
{
    lua_getglobal(L, LUA_OSLIBNAME);
    lua_createtable(L, 0, 3);
    for (const char* name : {"time", "clock", "date"})
    {
        lua_getfield(L, -2, name);
        lua_setfield(L, -2, name);
    }
    lua_setglobal(L, LUA_OSLIBNAME);
    lua_pop(L, 1);
}
}

void OpenSandboxedLibraries(lua_State* L)
{
    luaJIT_setmode(L, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);

    OpenLibrary(L, luaopen_base, "");
    OpenLibrary(L, luaopen_table, LUA_TABLIBNAME);
    OpenLibrary(L, luaopen_string, LUA_STRLIBNAME);
    OpenLibrary(L, luaopen_math, LUA_MATHLIBNAME);
    OpenLibrary(L, luaopen_bit, LUA_BITLIBNAME);
    OpenLibrary(L, luaopen_os, LUA_OSLIBNAME);
    KeepOnlyOsClocks(L);

    // newproxy would let scripts give userdata finalisers of their own, which
    // the collector may run where nothing catches their errors.
    for (const char* name : {"dofile", "loadfile", "newproxy"})
    {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    lua_getglobal(L, "load");
    for (const char* name : {"load", "loadstring"})
    {
        lua_pushvalue(L, -1);
        lua_pushcclosure(L, TextOnlyLoad, 1);
        lua_setglobal(L, name);
    }
    lua_pop(L, 1);

    lua_pushlightuserdata(L, const_cast<char*>(&kBudgetKey));
    *static_cast<int64_t*>(lua_newuserdata(L, sizeof(int64_t))) = kScriptInstructionBudget;
    lua_rawset(L, LUA_REGISTRYINDEX);
    ResetScriptBudget(L);
}

void ResetScriptBudget(lua_State* L)
{
    if (int64_t* budget = FindBudget(L))
        *budget = kScriptInstructionBudget;
    lua_sethook(L, BudgetHook, LUA_MASKCOUNT, kHookInterval);
}

bool LoadScriptChunk(lua_State* L, const char* text, size_t size, const std::string& name)
{
    const std::string chunkName = "@" + name;
    return luaL_loadbufferx(L, text, size, chunkName.c_str(), "t") == 0;
}
