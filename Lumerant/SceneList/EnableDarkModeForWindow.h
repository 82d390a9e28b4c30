#pragma once

#include <qwindowdefs.h>

// Asks for the dark frame of a top-level window: its window manager draws
// title bar and border in the theme's dark variant (the toolkit hint
// "_GTK_THEME_VARIANT" = "dark"). Called for the main window and the
// dialogs once they have their native window. Without a desktop connection,
// or for a window that is gone, nothing happens. GUI thread.
void EnableDarkModeForWindow(WId window);
