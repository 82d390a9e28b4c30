#pragma once

#include <lua.hpp>

#include <string>

class TuningControl;

// A Lua global bound to a tuning parameter: each update sets the global to the
// parameter's value and, when asked, runs a script function with the value as
// a new coroutine. Owned by the proxy that registered it.
class LuaCtrlValue
{
public:
    // The parameter name is the full one ("LuaVariables." + the script's name).
    LuaCtrlValue(const std::string& variableName, const std::string& parameterName, const std::string& functionName,
                 bool callFunction, TuningControl* tuningControl);

    void Update(lua_State* L);

private:
    std::string m_VariableName;
    std::string m_ParameterName;
    std::string m_FunctionName;
    bool m_CallFunction;
    TuningControl* m_TuningControl;
};
