// The entry points of the crash handler's GUI library (CrashHandlerGuiLibrary).
#include "CrashHandlerWidgets.h"

#include <QApplication>

extern "C" __attribute__((visibility("default"))) QCoreApplication* CreateCrashHandlerApplication(int& argc,
                                                                                                 char** argv)
{
    auto* application = new QApplication(argc, argv);
    // The crash dialog comes and goes; the handler runs on until it is ended.
    application->setQuitOnLastWindowClosed(false);
    return application;
}

extern "C" __attribute__((visibility("default"))) CrashHandlerGui* CreateCrashHandlerGui()
{
    return new CrashHandlerWidgets;
}
