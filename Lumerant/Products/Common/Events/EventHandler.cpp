#include "EventHandler.h"

#include <EngineLog.h>
#include <LuaStackHelpers.h>
#include <util.h>

#include <functional>

namespace
{
// coroutine.status in protected mode of the coroutine on top of the stack,
// which the status replaces; false with the error text there instead.
bool LuaCoroutineStatus(lua_State* L)
{
    lua_getglobal(L, "coroutine");
    lua_getfield(L, -1, "status");
    lua_remove(L, -2);
    lua_insert(L, -2);
    return lua_pcall(L, 1, 1, 0) == 0;
}
}

EventHandler::EventHandler(lua_State* luaState, const std::string& functionName)
    : m_LuaState(luaState)
    , m_FunctionName(functionName)
{
}

template <class Body>
void EventHandler::RunProtected(Body body)
{
    lua_State* L = m_LuaState;
    if (!L)
        return;
    // A script can make even a global lookup fail (a metatable on the
    // globals, a replaced coroutine table): such a failure ends the step.
    std::string error;
    if (!RunLuaProtected(L, [this, L, &body] { (this->*body)(L); }, error))
        LogEngineMessage(FormatString("LUA: %s", error.c_str()));
}

void EventHandler::Handle()
{
    RunProtected(&EventHandler::HandleBody);
}

void EventHandler::Update()
{
    if (m_Dead)
        return;
    RunProtected(&EventHandler::UpdateBody);
}

void EventHandler::HandleBody(lua_State* L)
{
    const int height = lua_gettop(L);
    if (!m_Dead)
    {
        LogEngineMessage("Warning: At function EventHandler::Handle");
        LogEngineMessage("         Trying to create new coroutine while old is still alive.");
    }
    lua_getglobal(L, m_FunctionName.c_str());
    if (!CreateLuaCoroutine(L))
    {
        LogEngineMessage(FormatString("LUA: EventHandler::Handle( Event function: \"%s\") %s", m_FunctionName.c_str(),
                                      LuaValueText(L, -1).c_str()));
        lua_settop(L, height);
        return;
    }
    const std::string coroutine = m_FunctionName + "_coroutine";
    lua_setglobal(L, coroutine.c_str());
    m_Dead = false;

    lua_getglobal(L, coroutine.c_str());
    if (!ResumeLuaCoroutine(L, 1))
    {
        LogLuaError(L);
        LogEngineMessage("Error: Unable to run coroutine in function EventHandler::Handle().");
        lua_settop(L, height);
        return;
    }
    // Only whether the resume ran counts: an error inside the handler ends
    // its coroutine, which the status shows.
    lua_settop(L, height);

    lua_getglobal(L, coroutine.c_str());
    if (!LuaCoroutineStatus(L))
    {
        LogLuaError(L);
        LogEngineMessage("Error: in function EventHandler::Handle() while checking coroutine status.");
        lua_settop(L, height);
        return;
    }
    const char* status = lua_tostring(L, -1);
    if (status && std::string(status) == "dead")
        m_Dead = true;
    lua_pop(L, 1);
    CheckLuaStack(L, "EventHandler::Handle", height);
}

void EventHandler::UpdateBody(lua_State* L)
{
    const int height = lua_gettop(L);
    const std::string coroutine = m_FunctionName + "_coroutine";
    lua_getglobal(L, coroutine.c_str());
    if (!LuaCoroutineStatus(L))
    {
        LogLuaError(L);
        LogEngineMessage("Error: in function EventHandler::Update() while checking coroutine status.");
        lua_settop(L, height);
        return;
    }
    const char* status = lua_tostring(L, -1);
    const bool dead = status && std::string(status) == "dead";
    lua_pop(L, 1);
    if (dead)
    {
        m_Dead = true;
        return;
    }
    lua_getglobal(L, coroutine.c_str());
    if (!ResumeLuaCoroutine(L, 1))
    {
        LogLuaError(L);
        LogEngineMessage("Error: in function EventHandler::Update() while resuming coroutine.");
        lua_settop(L, height);
        return;
    }
    lua_settop(L, height);
    CheckLuaStack(L, "EventHandler::Update", height);
}
