#include "LuaCtrlValue.h"

#include "LuaStackHelpers.h"

#include <EngineLog.h>
#include <TuningControl.h>
#include <util.h>

LuaCtrlValue::LuaCtrlValue(const std::string& variableName, const std::string& parameterName,
                           const std::string& functionName, bool callFunction, TuningControl* tuningControl)
    : m_VariableName(variableName)
    , m_ParameterName(parameterName)
    , m_FunctionName(functionName)
    , m_CallFunction(callFunction)
    , m_TuningControl(tuningControl)
{
}

void LuaCtrlValue::Update(lua_State* L)
{
    const int entrySize = lua_gettop(L);
    const float value = m_TuningControl->GetParameterRecord(m_ParameterName).Value;
    lua_pushnumber(L, value);
    lua_setglobal(L, m_VariableName.c_str());

    if (m_CallFunction)
    {
        lua_getglobal(L, m_FunctionName.c_str());
        if (!CreateLuaCoroutine(L))
        {
            LogLuaError(L);
            lua_settop(L, entrySize);
            return;
        }
        const std::string coroutineName = m_FunctionName + "_coroutine";
        lua_setglobal(L, coroutineName.c_str());
        const int base = lua_gettop(L);
        lua_getglobal(L, coroutineName.c_str());
        lua_pushnumber(L, value);
        if (!ResumeLuaCoroutine(L, 2))
        {
            LogLuaError(L);
            lua_settop(L, entrySize);
            return;
        }
        if (LuaResumeFailed(L, base))
        {
            LogEngineMessage(FormatString("Error while updating ctrl values (coroutine %s).", coroutineName.c_str()));
            LogLuaError(L, base + 2);
        }
        lua_settop(L, base);
    }
    CheckLuaStack(L, "LuaCtrlValue::Update", entrySize);
}
