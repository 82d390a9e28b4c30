#pragma once

#include "IconController.h"

#include "Win32TrayIcon.h"

#include <QPointer>
#include <QWidget>

// The process's icon controller, created on first use. The icons are the
// program's icon groups 101 (normal), 102 (paused) and 103 (wallpaper off),
// compiled in as pictures of several sizes. GUI thread.
class Win32IconController : public IconController
{
public:
    static Win32IconController* Instance();

    QIcon GetIcon(int state) override;
    void SetState(int state) override;
    void ApplyDefaultIcon(QDialog* dialog) override;

    // The window whose icon follows the state (none until the main window sets itself).
    void SetMainWindow(QWidget* window) { m_MainWindow = window; }
    // The tray icon whose picture and wallpaper entry follow the state (none until the main window makes it).
    void SetTrayIcon(Win32TrayIcon* trayIcon) { m_TrayIcon = trayIcon; }
    int GetState() const { return m_State; }
    // The icon group of a state.
    static int IconGroup(int state);

private:
    Win32IconController() = default;

    QPointer<QWidget> m_MainWindow;
    QPointer<Win32TrayIcon> m_TrayIcon;
    int m_State = 0;
};
