// Kept apart: the X headers that SDL's window-manager events bring define
// names (None, Status, KeyPress) that Qt and the controller use.
#include "SdlFocusLoss.h"

#include <SDL.h>
#include <SDL_syswm.h>

bool IsSdlFocusLoss(const SDL_Event& event)
{
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& native = event.syswm.msg->msg.x11.event;
    return native.type == FocusOut && native.xfocus.detail != NotifyInferior && native.xfocus.detail != NotifyPointer;
}
