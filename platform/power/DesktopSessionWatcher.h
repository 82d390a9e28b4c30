#pragma once

#include <memory>

class BusConnection;

// The desktop's screen saver and its inhibitors on the session bus, asked on
// every poll (these services announce no change of their inhibitors):
// - org.freedesktop.ScreenSaver.GetActive: the desktop's screen saver or lock
//   screen is showing;
// - org.freedesktop.PowerManagement.Inhibit.HasInhibit (freedesktop power
//   management interface; KDE counts the screen-saver inhibitors there) and
//   org.gnome.SessionManager.IsInhibited with the idle flag (GNOME counts them
//   there): a program keeps the screen saver off.
// A service that is not there counts as no objection.
class DesktopSessionWatcher
{
public:
    explicit DesktopSessionWatcher(BusConnection& bus);

    bool IsScreensaverActive();
    bool IsInhibited();

private:
    bool AskFlag(const char* service, const char* path, const char* interface, const char* method,
                 const unsigned* argument);

    BusConnection& m_Bus;
};
