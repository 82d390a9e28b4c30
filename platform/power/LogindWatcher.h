#pragma once

#include "PowerEvent.h"

#include <dbus/dbus.h>

#include <string>
#include <vector>

class BusConnection;

// Sleep and the own session's lock from logind on the system bus:
// PrepareForSleep of the manager, Lock/Unlock and LockedHint of the session.
// A lock is reported once however many of these announce it. Whether a
// program holds a blocking "idle" inhibitor is asked at the start and again
// when the manager announces a change of its properties (BlockInhibited).
class LogindWatcher
{
public:
    // Finds the own session and subscribes; false, with the reason, when
    // logind cannot be asked. The bus must outlive the watcher.
    bool Start(BusConnection& bus, std::string* reason);
    // Turns a signal of the bus into events; false when it is not logind's.
    bool Handle(DBusMessage* message, std::vector<PowerEvent>& events);
    bool IsIdleInhibited() const { return m_IdleInhibited; }
    bool IsLocked() const { return m_Locked; }

private:
    void SetLocked(bool locked, std::vector<PowerEvent>& events);
    // Whether a program holds a blocking "idle" inhibitor (ListInhibitors).
    bool AskIdleInhibitor();

    BusConnection* m_Bus = nullptr;
    std::string m_SessionPath;
    bool m_Locked = false;
    bool m_IdleInhibited = false;
};
