#pragma once

#include <QObject>
#include <QString>
#include <QTranslator>

#include <memory>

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

signals:
    // The update check has finished: whether a newer build of the program
    // and whether updates of installed scene content are offered.
    void UpdateInfoReceived(bool hasAppUpdate, bool hasSceneUpdates);

private:
    void EvaluateSwitches(const QStringList& arguments);

    bool m_Hidden = false;
    bool m_ScreensaverSwitch = false;
    bool m_ToastActivated = false;
    std::unique_ptr<PSDataUpdater> m_DataUpdater;
    QTranslator m_AppTranslator;
    QTranslator m_QtTranslator;
};

// The process-wide application object.
extern LMApplication g_Application;
