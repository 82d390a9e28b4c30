#include "LuaStackHelpers.h"

#include <EngineLog.h>
#include <util.h>

#include <OgreVector.h>

#include <cmath>
#include <cstdint>
#include <limits>

bool PopLuaFloat(lua_State* L, float& value)
{
    if (lua_gettop(L) < 1 || !lua_isnumber(L, -1))
        return false;
    // The binding removed the receiver: the script counts it as argument 1.
    value = CheckLuaFloat(L, -1, lua_gettop(L) + 1);
    lua_pop(L, 1);
    return true;
}

float CheckLuaFloat(lua_State* L, int idx, int argument)
{
    const double number = lua_tonumber(L, idx);
    if (std::isnan(number) || std::isinf(number))
        luaL_argerror(L, argument, "finite number expected");
    if (std::fabs(number) > std::numeric_limits<float>::max())
        luaL_argerror(L, argument, "number too large");
    return static_cast<float>(number);
}

bool PopLuaString(lua_State* L, std::string& value)
{
    if (lua_gettop(L) < 1 || !lua_isstring(L, -1))
        return false;
    size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    value.assign(text, length);
    lua_pop(L, 1);
    return true;
}

bool PopLuaBoolean(lua_State* L, bool& value)
{
    if (lua_gettop(L) < 1 || !lua_isboolean(L, -1))
        return false;
    value = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return true;
}

void CheckLuaStack(lua_State* L, const char* name, int expected)
{
    const int current = lua_gettop(L);
    if (current == expected)
        return;
    LogEngineMessage(FormatString("Error: Stack size error at function \"%s\".", name));
    LogEngineMessage(FormatString("       Correct stack size: %d, current size: %d.", expected, current));
}

void CheckLuaStackSize(lua_State* L, const char* errorLine, int expected)
{
    const int current = lua_gettop(L);
    if (current == expected)
        return;
    LogEngineMessage(errorLine);
    LogEngineMessage(FormatString("       Stack size before %d after %d", expected, current));
}

void PushVectorTable(lua_State* L, const Ogre::Vector3& vector)
{
    lua_createtable(L, 3, 0);
    for (int i = 0; i < 3; ++i)
    {
        lua_pushnumber(L, vector[i]);
        lua_rawseti(L, -2, i + 1);
    }
    lua_getglobal(L, "Vector");
    if (lua_istable(L, -1))
        lua_setmetatable(L, -2);
    else
        lua_pop(L, 1);
}

void LogLuaError(lua_State* L, int idx)
{
    LogEngineMessage(FormatString("LUA: %s", LuaValueText(L, idx).c_str()));
}

int RaiseLuaError(lua_State* L, const std::string& text)
{
    luaL_where(L, 1);
    lua_pushlstring(L, text.data(), text.size());
    lua_concat(L, 2);
    return lua_error(L);
}

namespace
{
// Its address keys the main thread in the registry.
const char kMainThreadKey = 0;

void PushCoroutineFunction(lua_State* L, const char* name)
{
    lua_getglobal(L, "coroutine");
    lua_getfield(L, -1, name);
    lua_remove(L, -2);
}

int CallProtectedBody(lua_State* L)
{
    const auto* body = static_cast<const std::function<void()>*>(lua_touserdata(L, 1));
    lua_settop(L, 0);
    return CallRaisingScriptErrors(L, [body] {
        (*body)();
        return 0;
    });
}
}

bool RunLuaProtected(lua_State* L, const std::function<void()>& body, std::string& error)
{
    const int top = lua_gettop(L);
    if (lua_cpcall(L, CallProtectedBody, const_cast<std::function<void()>*>(&body)) == 0)
        return true;
    error = LuaValueText(L, -1);
    lua_settop(L, top);
    return false;
}

void RememberMainLuaThread(lua_State* L)
{
    lua_pushlightuserdata(L, const_cast<char*>(&kMainThreadKey));
    lua_pushthread(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

lua_State* MainLuaThread(lua_State* L)
{
    lua_pushlightuserdata(L, const_cast<char*>(&kMainThreadKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_State* main = lua_tothread(L, -1);
    lua_pop(L, 1);
    return main ? main : L;
}

bool CreateLuaCoroutine(lua_State* L)
{
    PushCoroutineFunction(L, "create");
    lua_insert(L, -2);
    return lua_pcall(L, 1, 1, 0) == 0;
}

bool ResumeLuaCoroutine(lua_State* L, int argumentCount)
{
    PushCoroutineFunction(L, "resume");
    lua_insert(L, -1 - argumentCount);
    return lua_pcall(L, argumentCount, LUA_MULTRET, 0) == 0;
}

bool LuaResumeFailed(lua_State* L, int base)
{
    return lua_gettop(L) - base == 2 && lua_isboolean(L, base + 1) && !lua_toboolean(L, base + 1);
}

std::string FormatObjectName(const char* className, const void* object)
{
    return FormatString("%s (%016llX)", className,
                        static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(object)));
}

std::string LuaValueText(lua_State* L, int idx)
{
    switch (lua_type(L, idx))
    {
    case LUA_TSTRING:
    case LUA_TNUMBER:
    {
        size_t length = 0;
        // A copy, so that converting a number leaves the stack as it was.
        lua_pushvalue(L, idx);
        const char* text = lua_tolstring(L, -1, &length);
        std::string result(text, length);
        lua_pop(L, 1);
        return result;
    }
    case LUA_TNIL:
        return "nil";
    case LUA_TBOOLEAN:
        return lua_toboolean(L, idx) ? "true" : "false";
    default:
        return luaL_typename(L, idx);
    }
}
