#include "LuaSandbox.h"

#include "ScriptPatternFunctions.h"

#include <luajit.h>

#include <algorithm>
#include <atomic>

namespace
{
// The hook runs every so many instructions and takes them off the budget.
constexpr int kHookInterval = 1000;
// What one comparison of table.sort takes off the budget: about the time the
// interpreter runs as many instructions in (a comparison is a call from C).
constexpr int64_t kSortComparisonSteps = 40;

std::atomic<size_t> g_MemoryLimit{kDefaultScriptMemoryLimit};

// What one script state may spend. It is the user value of the state's
// allocator, which counts every block against the limit and hands the work
// on to the allocator the state was made with.
//
// The limit sits in the allocator because one library call can ask for
// gigabytes (string.rep, a concatenation) before any hook runs. LuaJIT lets a
// state made by luaL_newstate change its allocator, on 64-bit builds with and
// without GC64 alike (lua_newstate with an allocator of our own works only
// with GC64), and the block sizes it passes are exact.
struct ScriptLimits
{
    lua_Alloc baseAllocator = nullptr;
    void* baseData = nullptr;
    size_t memoryLimit = 0;
    size_t memoryInUse = 0;
    size_t memoryPeak = 0;
    int64_t budget = kScriptInstructionBudget;
};

// Growth beyond the limit is refused, which the engine raises as the script
// error "not enough memory"; releasing and shrinking always go through.
void* LimitedAllocator(void* data, void* block, size_t oldSize, size_t newSize)
{
    auto* limits = static_cast<ScriptLimits*>(data);
    const size_t old = block ? oldSize : 0;
    if (newSize > old && limits->memoryInUse - old + newSize > limits->memoryLimit)
        return nullptr;
    void* result = limits->baseAllocator(limits->baseData, block, oldSize, newSize);
    if (result || newSize == 0)
    {
        limits->memoryInUse = limits->memoryInUse - old + newSize;
        limits->memoryPeak = std::max(limits->memoryPeak, limits->memoryInUse);
    }
    return result;
}

void BudgetHook(lua_State* L, lua_Debug*);

ScriptLimits* FindLimits(lua_State* L)
{
    void* data = nullptr;
    return lua_getallocf(L, &data) == LimitedAllocator ? static_cast<ScriptLimits*>(data) : nullptr;
}

// Raises the budget error located at the function of the given call level.
// From now on every instruction raises it again, so that a script that
// catches the error is stopped at its next step.
int RaiseOverBudget(lua_State* L, int level)
{
    if (ScriptLimits* limits = FindLimits(L))
        limits->budget = 0;
    lua_sethook(L, BudgetHook, LUA_MASKCOUNT, 1);
    luaL_where(L, level);
    lua_pushliteral(L, "script ran beyond its instruction budget and was stopped");
    lua_concat(L, 2);
    return lua_error(L);
}

void BudgetHook(lua_State* L, lua_Debug*)
{
    ScriptLimits* limits = FindLimits(L);
    if (!limits || (limits->budget > 0 && (limits->budget -= kHookInterval) > 0))
        return;
    RaiseOverBudget(L, 0);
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

// The comparison table.sort runs with: the script's function (upvalue) or,
// without one, "<", each comparison on the budget. The library would compare
// with "<" in C, so that a huge table sorted in one call that no instruction
// hook sees, and it calls a script's function from C, which costs far more
// than the function's few instructions.
int CountedComparison(lua_State* L)
{
    int64_t* budget = ScriptBudgetOf(L);
    // Blamed: the script's call of table.sort, above this, the library's
    // sort and the wrapper below.
    if (budget && (*budget -= kSortComparisonSteps) <= 0)
        return StopOverBudgetScript(L, 3);
    if (lua_isnil(L, lua_upvalueindex(1)))
    {
        lua_pushboolean(L, lua_lessthan(L, 1, 2));
        return 1;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_settop(L, 3);
    lua_call(L, 2, 1);
    return 1;
}

// table.sort (the library's as upvalue), comparing with CountedComparison.
int CountedSort(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    if (!lua_isnoneornil(L, 2))
        luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_settop(L, 2);
    lua_pushcclosure(L, CountedComparison, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 2, 0);
    return 0;
}

void CountTableSort(lua_State* L)
{
    lua_getglobal(L, LUA_TABLIBNAME);
    lua_getfield(L, -1, "sort");
    lua_pushcclosure(L, CountedSort, 1);
    lua_setfield(L, -2, "sort");
    lua_pop(L, 1);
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

// Runs protected: with a small memory limit even the libraries may not fit.
int OpenSandboxedLibraries(lua_State* L)
{
    luaJIT_setmode(L, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);

    OpenLibrary(L, luaopen_base, "");
    OpenLibrary(L, luaopen_table, LUA_TABLIBNAME);
    OpenLibrary(L, luaopen_string, LUA_STRLIBNAME);
    OpenLibrary(L, luaopen_math, LUA_MATHLIBNAME);
    OpenLibrary(L, luaopen_bit, LUA_BITLIBNAME);
    OpenLibrary(L, luaopen_os, LUA_OSLIBNAME);
    KeepOnlyOsClocks(L);
    ReplacePatternFunctions(L);
    CountTableSort(L);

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
    return 0;
}
}

void SetScriptMemoryLimit(size_t bytes)
{
    g_MemoryLimit = bytes ? bytes : kDefaultScriptMemoryLimit;
}

size_t GetScriptMemoryLimit()
{
    return g_MemoryLimit;
}

lua_State* NewScriptState(size_t memoryLimit)
{
    lua_State* L = luaL_newstate();
    if (!L)
        return nullptr;
    auto* limits = new ScriptLimits;
    limits->baseAllocator = lua_getallocf(L, &limits->baseData);
    limits->memoryLimit = memoryLimit;
    limits->memoryInUse =
        static_cast<size_t>(lua_gc(L, LUA_GCCOUNT, 0)) * 1024 + static_cast<size_t>(lua_gc(L, LUA_GCCOUNTB, 0));
    limits->memoryPeak = limits->memoryInUse;
    lua_setallocf(L, LimitedAllocator, limits);
    if (lua_cpcall(L, OpenSandboxedLibraries, nullptr) != 0)
    {
        CloseScriptState(L);
        return nullptr;
    }
    ResetScriptBudget(L);
    return L;
}

void CloseScriptState(lua_State* L)
{
    ScriptLimits* limits = FindLimits(L);
    // Closing releases the engine's memory arena only when it finds the
    // state's own allocator in place.
    if (limits)
        lua_setallocf(L, limits->baseAllocator, limits->baseData);
    lua_close(L);
    delete limits;
}

size_t ScriptMemoryPeak(lua_State* L)
{
    const ScriptLimits* limits = FindLimits(L);
    return limits ? limits->memoryPeak : 0;
}

void ResetScriptBudget(lua_State* L)
{
    if (ScriptLimits* limits = FindLimits(L))
        limits->budget = kScriptInstructionBudget;
    lua_sethook(L, BudgetHook, LUA_MASKCOUNT, kHookInterval);
}

int64_t* ScriptBudgetOf(lua_State* L)
{
    ScriptLimits* limits = FindLimits(L);
    return limits ? &limits->budget : nullptr;
}

int StopOverBudgetScript(lua_State* L, int level)
{
    return RaiseOverBudget(L, level);
}

bool LoadScriptChunk(lua_State* L, const char* text, size_t size, const std::string& name)
{
    const std::string chunkName = "@" + name;
    return luaL_loadbufferx(L, text, size, chunkName.c_str(), "t") == 0;
}
