#pragma once

#include "DesktopTypes.h"

#include <mutex>
#include <string>

typedef struct _XDisplay Display;

// One connection to the X server, shared by the layer's objects. Xlib is not
// used from several threads without a lock: every call is made while a
// Locked lives.
// The process-wide connection opens $DISPLAY; tests may open their own.
class DesktopConnection
{
public:
    // Opens the named display ("" = $DISPLAY). IsOpen() tells whether it worked.
    explicit DesktopConnection(const std::string& displayName);
    ~DesktopConnection();
    DesktopConnection(const DesktopConnection&) = delete;
    DesktopConnection& operator=(const DesktopConnection&) = delete;

    // The process's connection to $DISPLAY, opened on the first call (may be closed).
    static DesktopConnection& Process();

    bool IsOpen() const { return m_Display != nullptr; }
    // The desktop prerequisites: the display is open and has RandR and XFixes.
    bool HasRequiredExtensions() const { return m_HasRandr && m_HasXFixes; }
    bool HasRandr() const { return m_HasRandr; }
    bool HasXFixes() const { return m_HasXFixes; }
    bool HasScreenSaverExtension() const { return m_HasScreenSaver; }
    const std::string& DisplayName() const { return m_DisplayName; }

    // Holds the connection's lock; the display may be used while it lives.
    class Locked
    {
    public:
        explicit Locked(DesktopConnection& connection);
        // Null when the connection is closed.
        Display* Get() const { return m_Display; }
        DesktopWindowId Root() const { return m_Root; }
        DesktopConnection& Owner() const { return *m_Connection; }

    private:
        std::unique_lock<std::recursive_mutex> m_Lock;
        DesktopConnection* m_Connection;
        Display* m_Display;
        DesktopWindowId m_Root;
    };

    // The atom of the name (created when missing); under the lock.
    unsigned long Atom(const Locked& locked, const char* name);
    DesktopWindowId Root() const { return m_Root; }

    // Tells whether the requests made while it lives failed. X errors on the
    // layer's connections never end the process (the layer's handler, put in
    // once and chained to the one before it for other connections, keeps
    // them); a trap tells them apart for windows that may vanish at any time,
    // e.g. other programs' windows. Failed() syncs and answers.
    class ErrorTrap
    {
    public:
        explicit ErrorTrap(const Locked& locked);
        ~ErrorTrap();
        ErrorTrap(const ErrorTrap&) = delete;
        ErrorTrap& operator=(const ErrorTrap&) = delete;
        bool Failed();

    private:
        DesktopConnection* m_Connection;
        // The failure state of an enclosing trap on this connection.
        bool m_OuterFailed;
    };

private:
    std::recursive_mutex m_Mutex;
    Display* m_Display = nullptr;
    DesktopWindowId m_Root = 0;
    std::string m_DisplayName;
    bool m_HasRandr = false;
    bool m_HasXFixes = false;
    bool m_HasScreenSaver = false;
    // Set by the error handler (on the thread that holds the lock and waits
    // for the server), read by ErrorTrap.
    bool m_ErrorSeen = false;
};
