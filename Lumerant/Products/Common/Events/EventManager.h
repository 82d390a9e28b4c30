#pragma once

#include <OgreSingleton.h>

#include <lua.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class EventHandler;

// The scene's event types and the Lua functions that handle them. A scene
// with event scripts makes the manager after its scripts ran, registers the
// script side (RegisterEventManager), then every frame calls UpdateHandlers
// and FireEvent(ET_FRAME_RENDER), fires ET_CAMERA_CHANGED after a camera
// change, and deletes the manager when it ends. Render thread (set-up on the
// load thread).
class EventManager : public Ogre::Singleton<EventManager>
{
public:
    enum EventType
    {
        ET_NO_EVENT = 0,
        ET_CAMERA_CHANGED = 1,
        ET_FRAME_RENDER = 2
    };

    EventManager();
    virtual ~EventManager();
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // The id of the event type; 0 (logged) for a name that is none.
    int GetEventID(const std::string& name) const;
    // Appends a handler on the manager's Lua state; a function that already
    // handles an event is reported and handles both.
    void AddLuaEventHandler(int eventId, const std::string& functionName);
    // Runs the firing of every handler of the event, in the order added, each
    // on a fresh script budget.
    void FireEvent(int eventId);
    // Resumes every running handler once, each on a fresh script budget.
    void UpdateHandlers();
    // FireEvent for a script's notification: no fresh script budget, since
    // the script that notifies is still running on it.
    void NotifyFromScript(int eventId);

    // Firings running inside one another (a handler that notifies).
    int GetFiringDepth() const { return m_FiringDepth; }
    lua_State* GetLuaState() const { return m_LuaState; }
    void SetLuaState(lua_State* luaState) { m_LuaState = luaState; }
    size_t GetHandlerCount() const { return m_Handlers.size(); }

private:
    void NotifyHandlers(int eventId, bool freshBudgets);
    // Before the engine runs a handler: a runaway handler is stopped without
    // spending the budget of the ones after it.
    void RenewScriptBudget();

    struct EventTypeName
    {
        int id;
        std::string name;
    };

    lua_State* m_LuaState = nullptr;
    int m_FiringDepth = 0;
    std::vector<EventTypeName> m_EventTypes;
    std::vector<std::pair<int, std::unique_ptr<EventHandler>>> m_Handlers;
};
