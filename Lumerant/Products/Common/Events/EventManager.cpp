#include "EventManager.h"

#include "EventHandler.h"

#include <EngineLog.h>
#include <LuaSandbox.h>
#include <util.h>

template <>
EventManager* Ogre::Singleton<EventManager>::msSingleton = nullptr;

EventManager::EventManager()
    : m_EventTypes{{ET_NO_EVENT, "ET_NO_EVENT"}, {ET_CAMERA_CHANGED, "ET_CAMERA_CHANGED"},
                   {ET_FRAME_RENDER, "ET_FRAME_RENDER"}}
{
}

EventManager::~EventManager() = default;

int EventManager::GetEventID(const std::string& name) const
{
    for (const EventTypeName& type : m_EventTypes)
    {
        if (type.name == name)
            return type.id;
    }
    LogEngineMessage("Error: at function EventManager::GetEventID(String) unknown event type.");
    return 0;
}

void EventManager::AddLuaEventHandler(int eventId, const std::string& functionName)
{
    if (!m_LuaState)
    {
        LogEngineMessage("Error: Lua state is not set in function EventManager::AddLuaEventHandler. Handler was not "
                         "added.");
        return;
    }
    for (const auto& handler : m_Handlers)
    {
        if (handler.second->GetFunctionName() == functionName)
            LogEngineMessage(FormatString("Error: One coroutine(\"%s\") is used to handle several events.",
                                          functionName.c_str()));
    }
    m_Handlers.emplace_back(eventId, std::make_unique<EventHandler>(m_LuaState, functionName));
}

void EventManager::FireEvent(int eventId)
{
    NotifyHandlers(eventId, true);
}

void EventManager::NotifyFromScript(int eventId)
{
    NotifyHandlers(eventId, false);
}

void EventManager::NotifyHandlers(int eventId, bool freshBudgets)
{
    ++m_FiringDepth;
    // By index: a handler may add handlers while it runs.
    for (size_t i = 0; i < m_Handlers.size(); ++i)
    {
        if (m_Handlers[i].first != eventId)
            continue;
        if (freshBudgets)
            RenewScriptBudget();
        m_Handlers[i].second->Handle();
    }
    --m_FiringDepth;
}

void EventManager::UpdateHandlers()
{
    for (size_t i = 0; i < m_Handlers.size(); ++i)
    {
        RenewScriptBudget();
        m_Handlers[i].second->Update();
    }
}

void EventManager::RenewScriptBudget()
{
    if (m_LuaState)
        ResetScriptBudget(m_LuaState);
}
