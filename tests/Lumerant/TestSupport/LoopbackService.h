#pragma once

#include "LoopbackHttpServer.h"
#include "TestCertificates.h"
#include "TestPaths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSettings>
#include <QString>

#include <functional>

// One of the maker's online services played by a loopback HTTPS server with a
// test certificate authority. Configure writes the service's settings
// ("<Name>Host", "<Name>Port", "<Name>CaFile") into the program's settings,
// which must exist first (a LumerantTestApp).
class LoopbackService
{
public:
    explicit LoopbackService(LoopbackHttpServer::Handler handler)
        : m_Certificates(TestPaths::MakeTempDir("service-ca"))
        , m_Server(std::move(handler), m_Certificates)
    {
    }

    void Configure(const QString& name) const
    {
        QSettings settings;
        settings.setValue(name + QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
        settings.setValue(name + QStringLiteral("Port"), m_Server.Port());
        settings.setValue(name + QStringLiteral("CaFile"), QString::fromStdString(m_Certificates.CaFile()));
    }

    // "https://127.0.0.1:<port>" followed by the path.
    std::string Url(const std::string& path) const
    {
        return "https://127.0.0.1:" + std::to_string(m_Server.Port()) + path;
    }

    LoopbackHttpServer& Server() { return m_Server; }

private:
    TestCertificates m_Certificates;
    LoopbackHttpServer m_Server;
};

// Runs the event loop until the condition holds or 20 s have passed; the condition's last value.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 20000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition())
    {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
