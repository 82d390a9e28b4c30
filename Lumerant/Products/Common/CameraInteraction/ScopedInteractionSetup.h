#pragma once

#include "ActionRegistry.h"
#include "InteractionHooks.h"

// What a scene installs in the process-wide hooks and action table, undone
// when the scene goes: the construction remembers the hooks and the table as
// they stand, the destruction puts them back. A scene holds one as a member,
// made before its interaction files are loaded.
namespace CameraInteractionSystem
{
class ScopedInteractionSetup
{
public:
    ScopedInteractionSetup();
    ~ScopedInteractionSetup();
    ScopedInteractionSetup(const ScopedInteractionSetup&) = delete;
    ScopedInteractionSetup& operator=(const ScopedInteractionSetup&) = delete;

    void RegisterActionType(const std::string& type, const ActionFactory& factory);
    void SetVisible(const SetVisibleHook& hook);
    void IsVisible(const IsVisibleHook& hook);
    void ChangeCamera(const ChangeCameraHook& hook);

private:
    ActionFactoryMap m_SavedTypes;
    SetVisibleHook m_SavedSetVisible;
    IsVisibleHook m_SavedIsVisible;
    ChangeCameraHook m_SavedChangeCamera;
};
}
