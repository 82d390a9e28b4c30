#pragma once

#include "Orbelline/Weather/Weather.h"
#include "Orbelline/Weather/WeatherFetch.h"
#include "Orbelline/Weather/WeatherWorker.h"

#include <ServiceSettings.h>

#include <QString>

class QTimer;

namespace Orbelline3D
{
// The globe's weather layer with its transport: each request fetches the
// feed from the weather service ("WeatherHost", "WeatherPort",
// "WeatherCaFile" in the settings) over HTTPS on a worker thread of its own,
// and a give-up shows the failure message on the main window, from the GUI
// thread. With no host configured (the default) the layer requests nothing
// and reports nothing. Scene thread, as the layer; the destructor stops a
// running request and waits for its worker.
class CWeatherWindows : public CWeather
{
public:
    CWeatherWindows(Ogre::SceneManager* sceneManager, TextureFont* font, TuningControl* tuning,
                    ServiceSettings service = ServiceSettings::Read(QStringLiteral("Weather")));
    ~CWeatherWindows() override;

    // How long a request may receive nothing before it fails; read when a request starts.
    std::chrono::milliseconds transferTimeout = kWeatherTransferTimeout;

protected:
    void OnReplyReceived() override {}
    // Hands the failure message to the GUI thread's event loop.
    void ReportFailure() override;
    // Fetches the feed on the worker; the previous request has ended.
    void StartRequest() override;
    bool HasServer() const override { return m_Service.IsConfigured(); }

private:
    // GUI thread: the message on the main window, if there is one; then the timer goes.
    static void ShowFailureMessage(QTimer* timer);

    const ServiceSettings m_Service;
    const QString m_UserAgent;
    // Declared last: it stops and joins before the layer frees the reply.
    CWeatherWorker m_Worker;
};
}
