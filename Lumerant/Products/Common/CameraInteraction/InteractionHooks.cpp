#include "InteractionHooks.h"

#include <Object.h>

namespace CameraInteractionSystem
{
namespace
{
void DefaultSetVisible(Object* object, bool visible)
{
    if (object)
        object->SetVisible(visible);
}

bool DefaultIsVisible(Object* object)
{
    return object && object->IsVisible();
}

void DefaultChangeCamera() {}
}

SetVisibleHook SetVisibleFunction = DefaultSetVisible;
IsVisibleHook IsVisibleFunction = DefaultIsVisible;
ChangeCameraHook ChangeCameraFunction = DefaultChangeCamera;

void ResetHooks()
{
    SetVisibleFunction = DefaultSetVisible;
    IsVisibleFunction = DefaultIsVisible;
    ChangeCameraFunction = DefaultChangeCamera;
}
}
