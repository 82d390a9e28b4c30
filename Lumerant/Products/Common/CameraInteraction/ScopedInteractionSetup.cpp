#include "ScopedInteractionSetup.h"

#include "Action.h"

namespace CameraInteractionSystem
{
ScopedInteractionSetup::ScopedInteractionSetup()
    : m_SavedTypes(RegisteredActionTypes())
    , m_SavedSetVisible(SetVisibleFunction)
    , m_SavedIsVisible(IsVisibleFunction)
    , m_SavedChangeCamera(ChangeCameraFunction)
{
}

ScopedInteractionSetup::~ScopedInteractionSetup()
{
    RegisteredActionTypes() = m_SavedTypes;
    SetVisibleFunction = m_SavedSetVisible;
    IsVisibleFunction = m_SavedIsVisible;
    ChangeCameraFunction = m_SavedChangeCamera;
}

void ScopedInteractionSetup::RegisterActionType(const std::string& type, const ActionFactory& factory)
{
    CameraInteractionSystem::RegisterActionType(type, factory);
}

void ScopedInteractionSetup::SetVisible(const SetVisibleHook& hook)
{
    SetVisibleFunction = hook;
}

void ScopedInteractionSetup::IsVisible(const IsVisibleHook& hook)
{
    IsVisibleFunction = hook;
}

void ScopedInteractionSetup::ChangeCamera(const ChangeCameraHook& hook)
{
    ChangeCameraFunction = hook;
}
}
