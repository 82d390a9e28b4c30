#pragma once

#include <memory>

class CrashHandlerGui;
class QCoreApplication;

// The crash handler's Qt application object: a core application, without a
// display connection, from the start until a window is to be shown, then a
// GUI application in its place. The handler starts beside the main program's
// own start, and most of its runs never show a window. Main thread.
class CrashHandlerApplication
{
public:
    // argc and argv must outlive the object.
    CrashHandlerApplication(int& argc, char** argv);
    ~CrashHandlerApplication();
    CrashHandlerApplication(const CrashHandlerApplication&) = delete;
    CrashHandlerApplication& operator=(const CrashHandlerApplication&) = delete;

    // Whether the process's application can show widgets.
    static bool HasGui();
    // Puts a GUI application from the library beside the program in the core
    // application's place and returns the handler's windows; null, with the
    // core application kept, when the library is missing (logged). Only while
    // no event loop runs: the events posted to the main thread until then go
    // with the core application.
    std::unique_ptr<CrashHandlerGui> StartGui();

private:
    int& m_argc;
    char** m_argv;
    std::unique_ptr<QCoreApplication> m_application;
};
