#pragma once

#include <memory>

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
    // Puts a GUI application in the core application's place. Only while no
    // event loop runs: the events posted to the main thread until then go
    // with the core application.
    void StartGui();

private:
    int& m_argc;
    char** m_argv;
    std::unique_ptr<QCoreApplication> m_application;
};
