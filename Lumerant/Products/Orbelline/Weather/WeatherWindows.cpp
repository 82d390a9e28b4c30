#include "Orbelline/Weather/WeatherWindows.h"

#include <OverlayDialog.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

namespace Orbelline3D
{
CWeatherWindows::CWeatherWindows(Ogre::SceneManager* sceneManager, TextureFont* font, TuningControl* tuning,
                                 ServiceSettings service)
    : CWeather(sceneManager, font, tuning)
    , m_Service(std::move(service))
    , m_UserAgent(QStringLiteral("LumerantWin/%1").arg(QCoreApplication::applicationVersion()))
{
}

CWeatherWindows::~CWeatherWindows() = default;

void CWeatherWindows::StartRequest()
{
    m_Worker.Start(*GetReply(), [this, timeout = transferTimeout](WeatherReply& reply,
                                                                  const std::atomic<bool>& stopping) {
        FetchWeatherFeed(m_Service, m_UserAgent, reply, stopping, timeout);
    });
}

void CWeatherWindows::ReportFailure()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return;
    // Made here on the scene thread, it lives on the GUI thread from now on,
    // where the queued start lets it fire.
    auto* timer = new QTimer();
    timer->setSingleShot(true);
    timer->moveToThread(application->thread());
    QObject::connect(timer, &QTimer::timeout, timer, [timer]() { ShowFailureMessage(timer); },
                     Qt::DirectConnection);
    QMetaObject::invokeMethod(timer, "start", Qt::QueuedConnection, Q_ARG(int, 0));
}

void CWeatherWindows::ShowFailureMessage(QTimer* timer)
{
    OverlayDialog* dialog = OverlayDialog::Create(
        QCoreApplication::translate("weather", "Can not get weather data."),
        QCoreApplication::translate("weather", "Weather won't be displayed. Please try again later."),
        {QCoreApplication::translate("weather", "OK")});
    if (dialog != nullptr)
        dialog->Show();
    timer->deleteLater();
}
}
