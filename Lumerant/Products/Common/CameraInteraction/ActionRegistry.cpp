#include "ActionRegistry.h"

#include "Action.h"

namespace CameraInteractionSystem
{
ActionFactoryMap& RegisteredActionTypes()
{
    static ActionFactoryMap types;
    return types;
}

void RegisterActionType(const std::string& type, const ActionFactory& factory)
{
    RegisteredActionTypes()[type] = factory;
}

const ActionFactory* FindActionType(const std::string& type)
{
    const ActionFactoryMap& types = RegisteredActionTypes();
    const auto found = types.find(type);
    return found == types.end() ? nullptr : &found->second;
}

void ResetActionRegistry()
{
    RegisteredActionTypes().clear();
}
}
