#pragma once

class QObject;

// The crash handler's windows: the crash dialog, at most one shown at a time.
// They need Qt Widgets and a display connection, which the handler does
// without until its first dialog: the implementation lives in a library of
// the program's own (CrashHandlerGuiLibrary). Main thread, with a GUI
// application; goes before it.
class CrashHandlerGui
{
public:
    // Closes the dialog shown, if any.
    virtual ~CrashHandlerGui() = default;

    // Shows a new crash dialog in place of the one shown (if any).
    virtual void ShowCrashDialog() = 0;
    // The dialog shown (a CrashDialog); null once the user has closed it.
    virtual QObject* Dialog() const = 0;
};
