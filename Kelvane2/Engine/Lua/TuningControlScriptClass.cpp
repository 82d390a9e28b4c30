#include "TuningControlScriptClass.h"

#include "LuaStackHelpers.h"

#include <TuningControl.h>

void TuningControlScriptClass::Register(lua_State* L, TuningControl* tuningControl)
{
    lua_createtable(L, 0, 2);
    const int methods = lua_gettop(L);
    lua_pushcfunction(L, Get);
    lua_setfield(L, methods, "Get");
    lua_pushcfunction(L, AddParameterLink);
    lua_setfield(L, methods, "AddParameterLink");
    lua_pushvalue(L, methods);
    lua_setglobal(L, kClassName);

    luaL_newmetatable(L, kClassName);
    lua_pushvalue(L, methods);
    lua_setfield(L, -2, "__index");
    lua_pushvalue(L, methods);
    lua_setfield(L, -2, "__metatable");

    if (tuningControl)
    {
        *static_cast<TuningControl**>(lua_newuserdata(L, sizeof(TuningControl*))) = tuningControl;
        lua_pushvalue(L, -2);
        lua_setmetatable(L, -2);
    }
    else
    {
        lua_pushnil(L);
    }
    lua_setglobal(L, "Ctrl");
    lua_settop(L, methods - 1);
}

TuningControl* TuningControlScriptClass::CheckCall(lua_State* L, int valueType, const char* signature)
{
    auto* object = lua_gettop(L) == 3 ? static_cast<TuningControl**>(luaL_testudata(L, 1, kClassName)) : nullptr;
    const bool typesMatch =
        object && lua_type(L, 2) == LUA_TSTRING && (valueType == LUA_TNONE || lua_type(L, 3) == valueType);
    if (!typesMatch)
        luaL_error(L, "no matching overload of %s", signature);
    return *object;
}

int TuningControlScriptClass::Get(lua_State* L)
{
    TuningControl* tuning = CheckCall(L, LUA_TNUMBER, "TuningControl:Get(string name, number default)");
    // The default may become the parameter's value, which scenes hand on to the engine.
    const float value = tuning->GetParameter(lua_tostring(L, 2), CheckLuaFloat(L, 3, 3)).Value;
    lua_pushnumber(L, value);
    return 1;
}

int TuningControlScriptClass::AddParameterLink(lua_State* L)
{
    TuningControl* tuning = CheckCall(L, LUA_TNONE, "TuningControl:AddParameterLink(string name, function f)");
    const float value = tuning->GetParameter(lua_tostring(L, 2), 0.0f).Value;
    if (lua_isnil(L, 3))
        return luaL_error(L, "call to an empty function in TuningControl:AddParameterLink");
    lua_pushvalue(L, 3);
    lua_pushnumber(L, value);
    if (lua_pcall(L, 1, 1, 0) != 0)
        return lua_error(L);
    return 0;
}
