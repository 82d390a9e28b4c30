#pragma once

#include "IPCServer.h"

#include <QObject>
#include <QString>
#include <QTranslator>

#include <atomic>
#include <memory>

class DefaultIPCServer;
class Lumerant;
class NotificationActivator;
class PSDataUpdater;

// The one application object of the process, constructed before main. Run
// is the whole life of the program: start-up in a fixed order, the event
// loop and the orderly shut-down; its result is the process exit code.
class LMApplication : public QObject
{
    Q_OBJECT

public:
    // Process exit codes.
    enum ExitCode
    {
        ExitNormal = 0,
        ExitHandedOver = 1,
        ExitNoVideo = 2,
        ExitNoDesktop = 3,
        ExitNoCatalogue = 4,
        ExitNoMainWindow = 5,
    };

    LMApplication();
    ~LMApplication() override;

    int Run(int argc, char** argv);
    void Shutdown();

    // Installs the translations of a supported language and makes it the
    // language of the catalogue's and the tags' texts.
    void InstallTranslations(const QString& languageCode);

    // Acts on a command of another process (see IPCServer::Command).
    void IPCServerGotCommand(IPCServer::Command command);

    // Once the catalogue and the content store's information are both there:
    // updates the installed scenes, or only reports the updates when
    // automatic updates are off.
    void OnProductsLoaded();

    // Notes that a clicked notification has been dealt with, and whether it
    // asked for (and ran) the update.
    void SetActivationResult(bool updateRequested);
    bool IsActivationDone() const { return m_ActivationDone; }
    bool IsUpdateRequested() const { return m_UpdateRequested; }

signals:
    // The update check has finished: whether a newer build of the program
    // and whether updates of installed scene content are offered.
    void UpdateInfoReceived(bool hasAppUpdate, bool hasSceneUpdates);

private:
    // Run from the Qt application object on: start-up, the event loop and
    // the orderly shut-down; the exit code.
    int StartAndRun();
    void EvaluateSwitches(const QStringList& arguments);
    // Shows the update notification; without a running program this process
    // stays (a while at most) to answer a click on it.
    void NotifyUpdate(NotificationActivator* activator);
    // Waits until the activator has run, a quit or the time is up; whether it ran.
    bool WaitForActivation(NotificationActivator* activator, uint notificationId);
    // Creates and initialises the main window and shows it as the switches
    // and the settings say; false when it cannot be initialised.
    bool CreateMainWindow();

    bool m_EventLoopRan = false;
    bool m_Hidden = false;
    bool m_ScreensaverSwitch = false;
    bool m_ToastActivated = false;
    std::atomic<bool> m_ActivationDone{false};
    std::atomic<bool> m_UpdateRequested{false};
    std::unique_ptr<PSDataUpdater> m_DataUpdater;
    std::unique_ptr<Lumerant> m_MainWindow;
    std::unique_ptr<DefaultIPCServer> m_IPCServer;
    QTranslator m_AppTranslator;
    QTranslator m_QtTranslator;
};

// The process-wide application object.
extern LMApplication g_Application;
