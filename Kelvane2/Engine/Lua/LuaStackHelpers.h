#pragma once

#include <OgreException.h>
#include <OgrePrerequisites.h>

#include <lua.hpp>

#include <exception>
#include <functional>
#include <string>

// Helpers of the script methods and of the engine code that drives scripts.

// Script-method arguments are read from the top of the stack down: each value
// is popped once it passed its test; a failed test pops nothing.
// Numbers and numeric strings, as the engine's floats: a number that is no
// float (CheckLuaFloat) raises the script's argument error and changes nothing.
bool PopLuaFloat(lua_State* L, float& value);

// The number at idx as a float. NaN, the infinities and numbers beyond the
// float range raise the script's argument error for the script's argument
// number: the engine's scene graph aborts the program on such values.
float CheckLuaFloat(lua_State* L, int idx, int argument);
// Strings and numbers.
bool PopLuaString(lua_State* L, std::string& value);
// Booleans only.
bool PopLuaBoolean(lua_State* L, bool& value);

// Logs the two stack-size lines under the name when the stack does not hold
// the expected number of values; changes nothing.
void CheckLuaStack(lua_State* L, const char* name, int expected);
// The same check in the older form: the method's own error line, then the
// expected and the current size.
void CheckLuaStackSize(lua_State* L, const char* errorLine, int expected);

// Pushes a new table holding the components at 1 to 3, whose metatable is the
// script class "Vector" (the global of that name, when it is a table).
void PushVectorTable(lua_State* L, const Ogre::Vector3& vector);

// Logs "LUA: <error>" for the value at idx (the top by default).
void LogLuaError(lua_State* L, int idx = -1);

// Raises a script error with the text, located at the calling script line.
int RaiseLuaError(lua_State* L, const std::string& text);

// Runs f (a native function's body, answering its result count); an engine
// or standard exception it throws becomes a script error with its text.
// Script errors pass through untouched.
template <class F>
int CallRaisingScriptErrors(lua_State* L, F&& f)
{
    std::string error;
    try
    {
        return f();
    }
    catch (const Ogre::Exception& e)
    {
        error = e.getDescription();
    }
    catch (const std::exception& e)
    {
        error = e.what();
    }
    return RaiseLuaError(L, error);
}

// Runs body in protected mode on a stack frame of its own. A script error that
// escapes it (a script can make even a global lookup fail) ends it: false,
// with the error's text in error.
bool RunLuaProtected(lua_State* L, const std::function<void()>& body, std::string& error);

// Keeps the state's main thread in its registry; called once, on the main thread.
void RememberMainLuaThread(lua_State* L);
// The main thread of L's state (L itself before it was remembered). Engine
// objects keep this one: a coroutine's thread may be collected before them.
lua_State* MainLuaThread(lua_State* L);

// coroutine.create in protected mode, applied to the value on top of the
// stack, which the coroutine replaces; false with the error text there instead.
bool CreateLuaCoroutine(lua_State* L);
// coroutine.resume in protected mode with the argumentCount values on top of
// the stack (the coroutine first), which its results replace; false with the
// error text there instead.
bool ResumeLuaCoroutine(lua_State* L, int argumentCount);
// Whether the results above base are exactly two with the first false: the
// coroutine failed, the second is its error.
bool LuaResumeFailed(lua_State* L, int base);

// "<class name> (<address as 16 upper-case hexadecimal digits>)".
std::string FormatObjectName(const char* className, const void* object);

// The text of a value for the log: strings and numbers as they are, nil and
// booleans spelled out, any other value as its type name.
std::string LuaValueText(lua_State* L, int idx);
