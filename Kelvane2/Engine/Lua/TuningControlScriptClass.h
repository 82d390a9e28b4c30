#pragma once

#include <lua.hpp>

class TuningControl;

// The script class "TuningControl" over the scene's tuning tree, published as
// the global "Ctrl" (nil without a tree). Two methods, each taking exactly the
// object and two values of the stated types, else a script error:
//   Ctrl:Get(name: string, default: number) -> number: the parameter's value,
//     the parameter created with the default when missing;
//   Ctrl:AddParameterLink(name: string, f): calls f once, at once, with the
//     parameter's value (created as 0 when missing); no link stays.
// The tree belongs to the scene and outlives the state.
class TuningControlScriptClass
{
public:
    static constexpr const char* kClassName = "TuningControl";

    static void Register(lua_State* L, TuningControl* tuningControl);

private:
    static int Get(lua_State* L);
    static int AddParameterLink(lua_State* L);
    // The tree of a call with exactly the object and two values whose types
    // pass; any other call is a script error naming the method's signature.
    static TuningControl* CheckCall(lua_State* L, int valueType, const char* signature);
};
