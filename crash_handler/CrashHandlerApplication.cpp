#include "CrashHandlerApplication.h"

#include "CrashHandlerGui.h"
#include "CrashHandlerGuiLibrary.h"

#include <QCoreApplication>

CrashHandlerApplication::CrashHandlerApplication(int& argc, char** argv)
    : m_argc(argc)
    , m_argv(argv)
    , m_application(std::make_unique<QCoreApplication>(argc, argv))
{
}

CrashHandlerApplication::~CrashHandlerApplication() = default;

bool CrashHandlerApplication::HasGui()
{
    // By class name: the handler itself links Qt Core alone.
    const QCoreApplication* application = QCoreApplication::instance();
    return application && application->inherits("QApplication");
}

std::unique_ptr<CrashHandlerGui> CrashHandlerApplication::StartGui()
{
    return CrashHandlerGuiLibrary::Start(m_application, m_argc, m_argv);
}
