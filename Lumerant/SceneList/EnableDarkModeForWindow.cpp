#include "EnableDarkModeForWindow.h"

#include <NativeWindowOps.h>

void EnableDarkModeForWindow(WId window)
{
    NativeWindowOps().SetTextProperty(static_cast<DesktopWindowId>(window), "_GTK_THEME_VARIANT", "dark");
}
