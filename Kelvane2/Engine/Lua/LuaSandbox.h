#pragma once

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

// What scene scripts may do. Scripts come with downloaded content, so a state
// gets only the libraries that cannot reach the machine, loads text chunks
// only (bytecode can crash the virtual machine), and every call from the
// engine into a script runs on an instruction budget: a script that runs
// beyond it is stopped with a script error, which the caller logs like any
// other, and the scene goes on.

// Instructions one call from the engine into a script may run: a tenth of a
// second or so of the interpreter, far beyond what a frame of a scene needs.
constexpr int64_t kScriptInstructionBudget = 100'000'000;

// Opens base (without dofile, loadfile and newproxy; load and loadstring take
// text only), table, string, math, coroutine, bit and an os table of time,
// clock and date. Switches the JIT compiler off (compiled loops never reach the
// count hook) and installs the budget hook.
void OpenSandboxedLibraries(lua_State* L);

// Gives the scripts of the state a fresh budget; called before every entry
// call (script files, entry points, control-value functions, unit coroutines),
// never from code a script called.
void ResetScriptBudget(lua_State* L);

// Loads a script's text as a chunk named "@" + name, so that every error
// message, in coroutines too, names the file and line. False with the error
// message on top of the stack.
bool LoadScriptChunk(lua_State* L, const char* text, size_t size, const std::string& name);
