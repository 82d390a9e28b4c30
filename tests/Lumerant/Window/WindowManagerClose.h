#pragma once

#include <QtGlobal>

// Asks the window to close as a window manager does when its frame's close
// button is pressed: a WM_DELETE_WINDOW message through the X server.
void SendDeleteWindow(quintptr window);
