#pragma once

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

// What scene scripts may do. Scripts come with downloaded content, so a state
// gets only the libraries that cannot reach the machine, loads text chunks
// only (bytecode can crash the virtual machine), holds no more memory than its
// limit, and every call from the engine into a script runs on an instruction
// budget. A script that runs beyond its budget, or asks for memory beyond the
// limit, is stopped with a script error, which the caller logs like any
// other, and the scene goes on.

// Instructions one call from the engine into a script may run: a fraction of a
// second of the interpreter, far beyond what a frame of a scene needs. Library
// functions that work without running instructions (the pattern functions)
// count their steps against the same budget.
constexpr int64_t kScriptInstructionBudget = 100'000'000;

// Memory one script state may hold unless the program's settings say otherwise.
constexpr size_t kDefaultScriptMemoryLimit = size_t{256} << 20;

// The memory limit of the script states made from now on; 0 restores the
// default. The host sets it from the program's settings. Thread-safe.
void SetScriptMemoryLimit(size_t bytes);
size_t GetScriptMemoryLimit();

// A new state that allocates at most memoryLimit bytes, with base (without
// dofile, loadfile and newproxy; load and loadstring take text only), table
// (its sort on the budget), string (its pattern functions on the budget), math, coroutine, bit and an os
// table of time, clock and date. The JIT compiler is off (compiled loops never
// reach the budget's count hook). Null when no state can be made. Close it
// with CloseScriptState, never with lua_close.
lua_State* NewScriptState(size_t memoryLimit = GetScriptMemoryLimit());
void CloseScriptState(lua_State* L);

// The most memory the state held at once, in bytes; 0 for a state that did
// not come from NewScriptState.
size_t ScriptMemoryPeak(lua_State* L);

// Gives the scripts of the state a fresh budget; called before every entry
// call (script files, entry points, control-value functions, each resume of a
// unit's coroutine), never from code a script called.
void ResetScriptBudget(lua_State* L);

// For library functions that work without running instructions: the budget
// left to the running call, which they count down as they work (null for a
// state that did not come from NewScriptState), and the stop once it is
// spent, which raises the budget's script error, located at the function of
// that call level (1: the caller of the running function), and does not return.
int64_t* ScriptBudgetOf(lua_State* L);
int StopOverBudgetScript(lua_State* L, int level = 1);

// Loads a script's text as a chunk named "@" + name, so that every error
// message, in coroutines too, names the file and line. False with the error
// message on top of the stack.
bool LoadScriptChunk(lua_State* L, const char* text, size_t size, const std::string& name);
