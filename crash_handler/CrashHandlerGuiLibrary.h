#pragma once

#include <memory>
#include <string>

class CrashHandlerGui;
class QCoreApplication;

// The crash handler's GUI (Qt Widgets with its display connection, the crash
// dialog) as a library of the program's own beside the program, loaded for
// the first crash dialog: the handler starts with Qt Core alone. The
// library's entry points are CreateCrashHandlerApplication and
// CreateCrashHandlerGui; it takes the settings reset from the program, which
// exports it (CrashHandlerGuiExports.list). Main thread, while no event loop
// runs.
class CrashHandlerGuiLibrary
{
public:
    // The library's file name in the program's folder.
    static const char* const kFileName;

    // Puts the library's GUI application in application's place and returns
    // the windows; null, with application left as it is, when the library
    // cannot be loaded (logged). argc and argv must outlive the application.
    static std::unique_ptr<CrashHandlerGui> Start(std::unique_ptr<QCoreApplication>& application, int& argc,
                                                  char** argv);
};
