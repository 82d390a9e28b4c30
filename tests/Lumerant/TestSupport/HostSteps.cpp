#include "Lumerant/TestSupport/HostSteps.h"

#include <BaseApplication.h>

BaseApplication* HostSteps::TakeApplication(LMScreensaver& host, std::map<std::string, std::string>& parameters)
{
    const auto create = &HostSteps::CreateApplication;
    const auto fill = &HostSteps::FillRenderWindowParams;
    // An application made before the refusal goes with the host.
    if (!(host.*create)())
        return nullptr;
    (host.*fill)(parameters);
    BaseApplication* application = host.m_App;
    host.m_App = nullptr;
    return application;
}

void HostSteps::Adopt(LMScreensaver& host, BaseApplication* application)
{
    const auto gate = &HostSteps::m_ContextGate;
    const auto observe = &HostSteps::ObserveSettings;
    host.m_App = application;
    (host.*gate).Enter();
    (host.*observe)();
}

void HostSteps::Release(LMScreensaver& host)
{
    const auto gate = &HostSteps::m_ContextGate;
    (host.*gate).LeaveKeepingContext();
    host.m_App = nullptr;
}
