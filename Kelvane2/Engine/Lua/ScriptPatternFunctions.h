#pragma once

#include <lua.hpp>

// Replaces string.find, string.match, string.gmatch and string.gsub of a
// script state (and so the methods of every string) with versions that
// answer as the library's own and count their work against the state's
// instruction budget (LuaSandbox.h): the library's matcher runs a search in
// one call that no instruction hook can stop. Called while the state's
// libraries are opened.
void ReplacePatternFunctions(lua_State* L);
