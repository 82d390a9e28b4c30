#pragma once

#include <QIcon>

class QDialog;

// Gives the main window, the tray icon and dialogs the application icon that
// matches the wallpaper state: 1 paused, 2 wallpaper off, any other value the
// normal icon.
class IconController
{
public:
    virtual ~IconController() = default;
    // The icon of a state; an empty icon when it cannot be loaded.
    virtual QIcon GetIcon(int state) = 0;
    // Shows the state's icon wherever the application shows its icon.
    virtual void SetState(int state) = 0;
    // Gives a dialog the normal icon.
    virtual void ApplyDefaultIcon(QDialog* dialog) = 0;
};
