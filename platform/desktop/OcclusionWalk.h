#pragma once

#include "DesktopConnection.h"
#include "DesktopTypes.h"

#include <sys/types.h>
#include <vector>

// The top-level windows of other programs that can cover the displays, in
// root coordinates with their frames. From the window manager's stacking
// list (_NET_CLIENT_LIST_STACKING) when there is one, else the root's
// children. A window counts when it is viewable, not hidden
// (_NET_WM_STATE_HIDDEN), not override-redirect, not a desktop or dock
// window, and its _NET_WM_PID is not ownPid (a window without one belongs to
// another program). The frame adds _NET_FRAME_EXTENTS.
class OcclusionWalk
{
public:
    explicit OcclusionWalk(DesktopConnection& connection = DesktopConnection::Process());

    std::vector<DesktopRect> CoveringWindows(pid_t ownPid);

private:
    DesktopConnection& m_Connection;
};
