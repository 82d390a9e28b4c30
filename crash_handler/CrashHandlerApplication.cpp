#include "CrashHandlerApplication.h"

#include <QApplication>

CrashHandlerApplication::CrashHandlerApplication(int& argc, char** argv)
    : m_argc(argc)
    , m_argv(argv)
    , m_application(std::make_unique<QCoreApplication>(argc, argv))
{
}

CrashHandlerApplication::~CrashHandlerApplication() = default;

bool CrashHandlerApplication::HasGui()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void CrashHandlerApplication::StartGui()
{
    if (HasGui())
        return;
    // One application object at a time: the core one goes first.
    m_application.reset();
    auto application = std::make_unique<QApplication>(m_argc, m_argv);
    // The crash dialog comes and goes; the handler runs on until it is ended.
    application->setQuitOnLastWindowClosed(false);
    m_application = std::move(application);
}
