#include "AnalyticsSession.h"

#include "ZtAnalytics.h"

namespace
{
AnalyticsSession* g_Session = nullptr;
}

AnalyticsSession* AnalyticsSession::Instance()
{
    if (!g_Session)
        g_Session = new AnalyticsSession();
    return g_Session;
}

bool AnalyticsSession::Exists()
{
    return g_Session != nullptr;
}

AnalyticsSession::AnalyticsSession()
    : m_Timer(std::make_unique<QTimer>())
{
    QObject::connect(m_Timer.get(), &QTimer::timeout, &SendSupportSessionEvent);
    m_Timer->setSingleShot(false);
    m_Timer->setInterval(kSupportSessionInterval);
    m_Timer->start();
}

void AnalyticsSession::End()
{
    if (!g_Session)
        return;
    g_Session->m_Timer.reset();
    ZtAnalytics::Instance()->SendAppCloseEvent(0);
    delete g_Session;
    g_Session = nullptr;
}

void SendSupportSessionEvent()
{
    ZtAnalytics::Instance()->SendEvent(QStringLiteral("supportSession"), QString());
}
