#pragma once

#include <lua.hpp>

#include <string>

// A global Lua function that handles one event type: each firing starts the
// function as a new coroutine (kept in the global "<function>_coroutine") and
// resumes it once; every frame resumes it again until it ends. Made by
// EventManager::AddLuaEventHandler; render thread.
class EventHandler
{
public:
    EventHandler(lua_State* luaState, const std::string& functionName);

    // One firing. A coroutine still alive is replaced, with a warning.
    void Handle();
    // One frame: resumes the running coroutine, or notes that it has ended.
    void Update();

    bool IsDead() const { return m_Dead; }
    const std::string& GetFunctionName() const { return m_FunctionName; }

private:
    void HandleBody(lua_State* L);
    void UpdateBody(lua_State* L);
    // Runs a body on the handler's state; a script error that escapes it is
    // logged, and the stack is left as it was.
    template <class Body>
    void RunProtected(Body body);

    // True while no coroutine of this handler runs.
    bool m_Dead = true;
    lua_State* m_LuaState;
    std::string m_FunctionName;
};
