#pragma once

#include <dbus/dbus.h>

#include <string>

class BusConnection;

// The desktop's screen saver and its inhibitors on the session bus, asked
// once at the start and then followed through the services' signals:
// - org.freedesktop.ScreenSaver: GetActive, then ActiveChanged (the desktop's
//   screen saver or lock screen is showing);
// - org.freedesktop.PowerManagement.Inhibit: HasInhibit, then
//   HasInhibitChanged (KDE counts the screen-saver inhibitors there);
// - org.gnome.SessionManager: IsInhibited with the idle flag, asked again on
//   InhibitorAdded and InhibitorRemoved (GNOME counts them there).
// A service that is not there counts as no objection.
class DesktopSessionWatcher
{
public:
    explicit DesktopSessionWatcher(BusConnection& bus);

    // Subscribes to the signals and asks the state; false, with the reason,
    // when the bus refuses the subscriptions.
    bool Start(std::string* reason);
    // Takes a signal of the bus; false when it is none of these services'.
    bool Handle(DBusMessage* message);

    bool IsScreensaverActive() const { return m_ScreensaverActive; }
    bool IsInhibited() const { return m_PowerManagementInhibited || m_GnomeInhibited; }

private:
    bool AskFlag(const char* service, const char* path, const char* interface, const char* method,
                 const unsigned* argument);
    bool AskGnomeInhibited();

    BusConnection& m_Bus;
    bool m_ScreensaverActive = false;
    bool m_PowerManagementInhibited = false;
    bool m_GnomeInhibited = false;
};
