#pragma once

#include "LuaStackHelpers.h"

#include <lua.hpp>

// One script method of class T: its Lua name and the member that runs it.
// Inside the member, stack index 1 holds the first explicit argument; it
// returns the number of results it pushed.
template <class T>
struct LuaMethodEntry
{
    const char* name;
    int (T::*method)(lua_State*);
};

// The full userdata of every script object: the engine object it owns and a
// registry reference to the table that keeps the fields scripts add to it.
struct LuaObjectBox
{
    void* object;
    int fieldTable;
};

// Makes the engine class T a script class: a global method table named
// T::kClassName that also constructs (T(), T:new(), T.new), a registry
// metatable of that name, and userdata objects whose methods win over the
// fields scripts add per object. Collecting the userdata deletes the object;
// closing the state therefore deletes every object still alive, newest first.
//
// T provides kClassName, a Methods table ended by an entry without name, and
// CreateScriptObject(lua_State*). Every state registers its classes itself:
// the method table reaches the lookups as an upvalue of that state, so any
// number of states live side by side.
template <class T>
class LuaClassBinding
{
public:
    static void Register(lua_State* L);

    // Creates an object the way scripts do (the method table called in
    // protected mode) and leaves its userdata on the stack. Null, with the
    // stack as before, when the call fails or answers something else.
    static T* CreateObject(lua_State* L);

    // The object of a userdata of this class at idx; null for any other value.
    static T* Test(lua_State* L, int idx);
    // As Test (idx counted from the bottom), but another value raises the
    // library's argument error for the script's argument number.
    static T* Check(lua_State* L, int idx, int argument);

private:
    static int New(lua_State* L);
    static int Thunk(lua_State* L);
    static int Index(lua_State* L);
    static int NewIndex(lua_State* L);
    static int ToString(lua_State* L);
    static int Collect(lua_State* L);
};

template <class T>
void LuaClassBinding<T>::Register(lua_State* L)
{
    lua_newtable(L);
    const int methods = lua_gettop(L);
    luaL_newmetatable(L, T::kClassName);
    const int metatable = lua_gettop(L);

    lua_pushvalue(L, methods);
    lua_setglobal(L, T::kClassName);

    // A script's getmetatable answers the method table, so the metamethods
    // below stay out of its reach.
    lua_pushvalue(L, methods);
    lua_setfield(L, metatable, "__metatable");
    lua_pushvalue(L, methods);
    lua_pushcclosure(L, Index, 1);
    lua_setfield(L, metatable, "__index");
    lua_pushcfunction(L, NewIndex);
    lua_setfield(L, metatable, "__newindex");
    lua_pushcfunction(L, ToString);
    lua_setfield(L, metatable, "__tostring");
    lua_pushcfunction(L, Collect);
    lua_setfield(L, metatable, "__gc");

    lua_newtable(L);
    lua_pushcfunction(L, New);
    lua_setfield(L, -2, "__call");
    lua_pushcfunction(L, New);
    lua_setfield(L, methods, "new");
    lua_setmetatable(L, methods);

    for (const LuaMethodEntry<T>* entry = T::Methods; entry->name; ++entry)
    {
        lua_pushlightuserdata(L, const_cast<LuaMethodEntry<T>*>(entry));
        lua_pushcclosure(L, Thunk, 1);
        lua_setfield(L, methods, entry->name);
    }
    lua_settop(L, methods - 1);
}

template <class T>
T* LuaClassBinding<T>::CreateObject(lua_State* L)
{
    lua_getglobal(L, T::kClassName);
    if (lua_pcall(L, 0, 1, 0) != 0)
    {
        LogLuaError(L);
        lua_pop(L, 1);
        return nullptr;
    }
    T* object = Test(L, -1);
    if (!object)
        lua_pop(L, 1);
    return object;
}

template <class T>
T* LuaClassBinding<T>::Test(lua_State* L, int idx)
{
    auto* box = static_cast<LuaObjectBox*>(luaL_testudata(L, idx, T::kClassName));
    return box ? static_cast<T*>(box->object) : nullptr;
}

template <class T>
T* LuaClassBinding<T>::Check(lua_State* L, int idx, int argument)
{
    const bool present = idx >= 1 && idx <= lua_gettop(L);
    auto* box = present ? static_cast<LuaObjectBox*>(luaL_testudata(L, idx, T::kClassName)) : nullptr;
    if (!box)
    {
        const char* got = present ? luaL_typename(L, idx) : "no value";
        luaL_argerror(L, argument, lua_pushfstring(L, "%s expected, got %s", T::kClassName, got));
    }
    return static_cast<T*>(box->object);
}

template <class T>
int LuaClassBinding<T>::New(lua_State* L)
{
    lua_settop(L, 0);
    // The box exists before the object, so that no failure can leave an
    // object without owner.
    auto* box = static_cast<LuaObjectBox*>(lua_newuserdata(L, sizeof(LuaObjectBox)));
    box->object = nullptr;
    box->fieldTable = LUA_NOREF;
    luaL_getmetatable(L, T::kClassName);
    lua_setmetatable(L, -2);
    lua_newtable(L);
    box->fieldTable = luaL_ref(L, LUA_REGISTRYINDEX);

    return CallRaisingScriptErrors(L, [L, box] {
        box->object = T::CreateScriptObject(MainLuaThread(L));
        lua_settop(L, 1);
        return 1;
    });
}

template <class T>
int LuaClassBinding<T>::Thunk(lua_State* L)
{
    const auto* entry = static_cast<const LuaMethodEntry<T>*>(lua_touserdata(L, lua_upvalueindex(1)));
    auto* box = static_cast<LuaObjectBox*>(luaL_checkudata(L, 1, T::kClassName));
    T* object = static_cast<T*>(box->object);
    if (!object)
        return luaL_error(L, "%s object already deleted", T::kClassName);
    lua_remove(L, 1);
    return CallRaisingScriptErrors(L, [L, object, entry] { return (object->*(entry->method))(L); });
}

template <class T>
int LuaClassBinding<T>::Index(lua_State* L)
{
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    if (!lua_isnil(L, -1))
        return 1;
    const auto* box = static_cast<const LuaObjectBox*>(lua_touserdata(L, 1));
    lua_rawgeti(L, LUA_REGISTRYINDEX, box->fieldTable);
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    return 1;
}

template <class T>
int LuaClassBinding<T>::NewIndex(lua_State* L)
{
    const auto* box = static_cast<const LuaObjectBox*>(lua_touserdata(L, 1));
    lua_rawgeti(L, LUA_REGISTRYINDEX, box->fieldTable);
    lua_pushvalue(L, 2);
    lua_pushvalue(L, 3);
    lua_rawset(L, -3);
    return 0;
}

template <class T>
int LuaClassBinding<T>::ToString(lua_State* L)
{
    const auto* box = static_cast<const LuaObjectBox*>(lua_touserdata(L, 1));
    lua_pushstring(L, FormatObjectName(T::kClassName, box->object).c_str());
    return 1;
}

template <class T>
int LuaClassBinding<T>::Collect(lua_State* L)
{
    auto* box = static_cast<LuaObjectBox*>(lua_touserdata(L, 1));
    luaL_unref(L, LUA_REGISTRYINDEX, box->fieldTable);
    box->fieldTable = LUA_NOREF;
    T* object = static_cast<T*>(box->object);
    box->object = nullptr;
    delete object;
    return 0;
}
