#pragma once

#include <functional>

class Object;

// The process-wide ways in which interaction actions reach the scene. Each
// starts at its default; a scene that assigns its own does so through a
// ScopedInteractionSetup, which puts the earlier ones back when the scene goes.
namespace CameraInteractionSystem
{
using SetVisibleHook = std::function<void(Object*, bool)>;
using IsVisibleHook = std::function<bool(Object*)>;
using ChangeCameraHook = std::function<void()>;

// Shows or hides a scene object; by default the object's own SetVisible.
extern SetVisibleHook SetVisibleFunction;
// Whether a scene object is shown; by default its own flag, false for null.
extern IsVisibleHook IsVisibleFunction;
// Moves the scene to its next camera; by default nothing.
extern ChangeCameraHook ChangeCameraFunction;

// Puts the three defaults back.
void ResetHooks();
}
