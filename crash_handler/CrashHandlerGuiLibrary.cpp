#include "CrashHandlerGuiLibrary.h"

#include "CrashHandlerGui.h"
#include "Log.h"

#include <InstallLayout.h>
#include <RuntimeLibrary.h>

#include <QCoreApplication>

#include <dlfcn.h>

namespace
{
struct CrashHandlerGuiEntries
{
    QCoreApplication* (*createApplication)(int& argc, char** argv) = nullptr;
    CrashHandlerGui* (*createGui)() = nullptr;
};

bool BindEntries(void* library, CrashHandlerGuiEntries& entries)
{
    return RuntimeLibrary::Bind(library, "CreateCrashHandlerApplication", entries.createApplication) &&
           RuntimeLibrary::Bind(library, "CreateCrashHandlerGui", entries.createGui);
}
}

const char* const CrashHandlerGuiLibrary::kFileName = "LumerantCrashHandlerGui.so";

std::unique_ptr<CrashHandlerGui> CrashHandlerGuiLibrary::Start(std::unique_ptr<QCoreApplication>& application,
                                                               int& argc, char** argv)
{
    const std::string path = InstallLayout::Locate(InstallLayout::Place::Libraries, kFileName).string();
    const CrashHandlerGuiEntries* entries = RuntimeLibrary::Load(path.c_str(), &BindEntries);
    if (!entries)
    {
        const char* reason = dlerror();
        Log::Instance().Write(Log::Error, "No crash dialog: ", reason ? reason : path.c_str());
        return nullptr;
    }
    // One application object at a time: the core one goes first.
    application.reset();
    application.reset(entries->createApplication(argc, argv));
    return std::unique_ptr<CrashHandlerGui>(entries->createGui());
}
