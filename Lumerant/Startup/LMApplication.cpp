#include "LMApplication.h"

#include "AnalyticsEvents.h"
#include "AnalyticsSession.h"
#include "AppConstants.h"
#include "ApplicationLog.h"
#include "CrashReporting.h"
#include "DefaultIPCClient.h"
#include "DefaultIPCServer.h"
#include "DesktopPrerequisites.h"
#include "DesktopPresence.h"
#include "ExceptionHandlerHolder.h"
#include "CommandChannelClient.h"
#include "DialogWindowLook.h"
#include "InstallLayout.h"
#include "IpcPaths.h"
#include "LoginStart.h"
#include "Lumerant.h"
#include "NotificationActivator.h"
#include "ToastNotifications.h"
#include "Updater.h"
#include "PSDataUpdater.h"
#include "PSProduct.h"
#include "PSTagController.h"
#include "PlaylistController.h"
#include "ProductManager.h"
#include "Rand15.h"
#include "ScreensaverController.h"
#include "ScreensaverOnlyProcess.h"
#include "SetDialogIcons.h"
#include "Settings.h"
#include "SingleInstance.h"
#include "StartupWiring.h"
#include "Store.h"
#include "TerminationSignalWatcher.h"
#include "UnusedFontConfiguration.h"
#include "VideoSubsystem.h"
#include "WallpaperParent.h"
#include "Win32IconController.h"
#include "WorkingFolder.h"

#include <QApplication>
#include <QDebug>
#include <QEventLoop>
#include <QLocale>
#include <QTimer>

#include <ctime>

LMApplication g_Application;

namespace
{
const char* const TranslationsFolder = ":/Lumerant/Translations";
// How long a process that showed the update notification waits for a click
// when no program runs that could answer it.
const int NotificationWaitMs = 30 * 60 * 1000;

// Qt gives up (and aborts) when its platform cannot start. Without an X
// display the program must still get as far as its own display check, so Qt
// falls back to drawing off screen unless the user chose a platform.
bool PreparePlatformFallback()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return false;
    qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
    return true;
}
}

LMApplication::LMApplication()
{
    SeedRand15(static_cast<unsigned int>(std::time(nullptr)));
}

LMApplication::~LMApplication() = default;

int LMApplication::Run(int argc, char** argv)
{
    const bool platformFallback = PreparePlatformFallback();
    QApplication application(argc, argv);
    if (platformFallback)
        qunsetenv("QT_QPA_PLATFORM");
    const int result = StartAndRun();
    if (!m_EventLoopRan)
        ReleaseUnusedFontConfiguration();
    return result;
}

int LMApplication::StartAndRun()
{
    QCoreApplication::setApplicationVersion(ApplicationVersion);
    QCoreApplication::setOrganizationName(OrganizationName);
    QCoreApplication::setOrganizationDomain(OrganizationDomain);
    QCoreApplication::setApplicationName(ApplicationName);
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // The desktop matches the windows with the program's menu entry.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(InstallLayout::ApplicationId()));
    // Every window's icon until the main window's follows the wallpaper state.
    QApplication::setWindowIcon(Win32IconController::Instance()->GetIcon(0));
    // A scene's dialog that is a window of its own looks like the program's.
    SetDialogWindowLook(&SetDialogIcons);
    // The desktop's notification service is reached over the session bus,
    // which needs the application object.
    NotificationActivator* activator = InitToastNotifications(*this);
    GetExceptionHandlerHolder() = InitCrashReporting();
    AnalyticsSession::Instance();
    SetUpAnalytics();
    TerminationSignalWatcher terminationWatcher(nullptr);

    SetWorkingFolder();
    InitLogging();
    LogStartBanner(QCoreApplication::arguments());

    Settings* settings = Settings::Instance();
    InstallTranslations(settings->GetLanguageSelection());
    connect(settings, &Settings::LanguageSelectionChanged, this, &LMApplication::InstallTranslations);
    FollowStartAtLogin(settings);

    EvaluateSwitches(QCoreApplication::arguments());

    // A click on the update notification shows the update's window and runs
    // its installer, with the user's compose table. The other starts that end
    // before InitSDL (another instance runs) end at once and start nothing.
    const bool notifyUpdate = QCoreApplication::arguments().contains(QStringLiteral("-notifyUpdate"));
    if (notifyUpdate || m_ToastActivated)
        FinishSDLStart();
    if (notifyUpdate)
    {
        NotifyUpdate(activator);
        return ExitNormal;
    }
    if (m_ToastActivated)
    {
        qDebug() << "Notification activated.";
        if (!WaitForActivation(activator, 0) || m_UpdateRequested)
            return ExitNormal;
    }

    // On a desktop without a place for wallpapers a screen-saver start is the
    // screen saver alone, beside whatever instance runs elsewhere: no
    // single-instance check, no window, tray or command channel.
    const bool screensaverOnly = m_ScreensaverSwitch && !DesktopPresence::WallpaperParentExists();
    if (!screensaverOnly)
    {
        if (CheckIfAlreadyRunning())
        {
            if (m_ScreensaverSwitch)
                return ExitNormal;
            // What the running instance makes of it does not change how this start ends.
            DefaultIPCClient client;
            client.Connect();
            client.Send(m_ToastActivated ? IPCServer::Notification : IPCServer::Activate);
            return ExitHandedOver;
        }
        SignalOlderPrograms();
    }

    if (!InitSDL())
        return ExitNoVideo;

    if (!screensaverOnly)
    {
        if (!PrepareToRunWallpapers())
            return ExitNoDesktop;
        LoadStyleSheet();
        m_DataUpdater = std::make_unique<PSDataUpdater>();
        PSTagController::Instance()->LoadSelectedTags();
    }
    ProductManager* manager = ProductManager::Instance();
    connect(manager, &ProductManager::ProductsLoaded, this, &LMApplication::OnProductsLoaded);
    connect(Store::Instance(), &Store::StoreDataReceived, this, &LMApplication::OnProductsLoaded);
    InitStore();
    qDebug() << "Loading playlists.";
    PlaylistController::Instance()->LoadPlaylists();
    if (!InitProductManager())
    {
        // Its network manager must go before the application does.
        m_DataUpdater.reset();
        return ExitNoCatalogue;
    }
    ScreensaverController* controller = ScreensaverController::Instance();

    if (screensaverOnly)
    {
        // Leaving screen-saver mode then ends the program.
        controller->StartScreensaverMode();
        ScreensaverOnlyProcess = true;
    }
    else
    {
        if (!CreateMainWindow())
        {
            m_DataUpdater.reset();
            return ExitNoMainWindow;
        }
        m_IPCServer = std::make_unique<DefaultIPCServer>();
        connect(m_IPCServer.get(), &IPCServer::CommandReceived, this, &LMApplication::IPCServerGotCommand,
                Qt::DirectConnection);
    }

    StartStartupProduct();
    WireScreensaverController();

    m_EventLoopRan = true;
    const int result = QCoreApplication::exec();
    if (result == 0)
        settings->Save();
    Shutdown();
    return result;
}

void LMApplication::Shutdown()
{
    delete PlaylistController::Instance();
    delete ProductManager::Instance();
    // The running scene leaves the desktop with its host.
    delete ScreensaverController::Instance();
    m_MainWindow.reset();
    m_DataUpdater.reset();
    m_IPCServer.reset();
    AnalyticsSession::End();
    HideDisplayWindows();
    // The desktop repaints what the display windows covered.
    WallpaperParent& desktop = WallpaperParent::Process();
    if (desktop.Cached() != 0)
        desktop.Refresh();
}

bool LMApplication::CreateMainWindow()
{
    m_MainWindow = std::make_unique<Lumerant>();
    if (!m_MainWindow->Init())
    {
        m_MainWindow.reset();
        return false;
    }
    if (!m_Hidden)
    {
        m_MainWindow->RestoreWindowPosition();
        m_MainWindow->setWindowFlags(m_MainWindow->windowFlags() & ~Qt::WindowMaximizeButtonHint);
        if (Settings::Instance()->GetShowWindow())
            m_MainWindow->show();
    }
    connect(this, &LMApplication::UpdateInfoReceived, m_MainWindow.get(), &Lumerant::OnUpdateInfoReceived);
    return true;
}

void LMApplication::IPCServerGotCommand(IPCServer::Command command)
{
    switch (command)
    {
    case IPCServer::NoOp:
        qDebug() << "IPCServerGotCommand" << ":" << "Got NoOp command.";
        break;
    case IPCServer::Quit:
        qDebug() << "IPCServerGotCommand" << ":" << "Got Quit command.";
        QCoreApplication::quit();
        break;
    case IPCServer::Activate:
        qDebug() << "IPCServerGotCommand" << ":" << "Got Activate command.";
        if (m_MainWindow)
        {
            if (!m_MainWindow->isVisible())
                m_MainWindow->show();
            m_MainWindow->raise();
            m_MainWindow->setFocus();
            m_MainWindow->activateWindow();
        }
        break;
    case IPCServer::Notification:
        qDebug() << "IPCServerGotCommand" << ":" << "Got Notification command.";
        break;
    default:
        qDebug() << "IPCServerGotCommand" << ":" << "Unknown command:" << static_cast<qint32>(command);
        break;
    }
}

void LMApplication::NotifyUpdate(NotificationActivator* activator)
{
    const uint id = SendToastNotification(
        tr("A new version of Lumerant is available. Click here to install it."), QStringLiteral("update"));
    // A running program answers the click itself.
    const bool programRuns = CommandChannelClient(IpcPaths::CommandChannelPath()).Send(IPCServer::NoOp).status ==
        CommandChannelClient::Status::Sent;
    if (id != 0 && activator && !programRuns)
        WaitForActivation(activator, id);
}

bool LMApplication::WaitForActivation(NotificationActivator* activator, uint notificationId)
{
    if (!activator)
        return false;
    QEventLoop loop;
    connect(activator, &NotificationActivator::Activated, &loop, &QEventLoop::quit);
    connect(activator, &NotificationActivator::NotificationClosed, &loop, [&loop, notificationId](uint id) {
        if (notificationId != 0 && id == notificationId)
            loop.quit();
    });
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    QTimer::singleShot(NotificationWaitMs, &loop, &QEventLoop::quit);
    if (!m_ActivationDone)
        loop.exec();
    return m_ActivationDone;
}

void LMApplication::SetActivationResult(bool updateRequested)
{
    m_UpdateRequested = updateRequested;
    m_ActivationDone = true;
}

void LMApplication::OnProductsLoaded()
{
    if (!Store::Instance()->IsStoreDataReceived())
        return;
    ProductManager* manager = ProductManager::Instance();
    if (!manager->GetAllProducts() || manager->GetAllProducts()->Size() == 0)
        return;
    Settings* settings = Settings::Instance();
    if (!settings->GetDisableAutoUpdate() || settings->GetForceUpdate())
    {
        settings->SetForceUpdate(false);
        UpdateInstalledScenes(this);
        return;
    }
    bool hasSceneUpdates = false;
    const PSProductListPtr& all = manager->GetAllProducts();
    for (size_t index = 0; index < all->Size() && !hasSceneUpdates; ++index)
        hasSceneUpdates = FindSceneUpdate(*all->At(index)) != nullptr;
    // The main window shows the progress once it exists.
    auto* updater = new Updater(nullptr);
    connect(updater, &Updater::Finished, this, [this, updater, hasSceneUpdates](Updater::Status status) {
        emit UpdateInfoReceived(status == Updater::Ok, hasSceneUpdates);
        updater->deleteLater();
    });
    updater->GetUpdateInfo(false);
}

void LMApplication::EvaluateSwitches(const QStringList& arguments)
{
    m_ToastActivated = arguments.contains(QStringLiteral("-ToastActivated"));
    m_ScreensaverSwitch = arguments.contains(QStringLiteral("-screensaver"));
    m_Hidden = arguments.contains(QStringLiteral("-hidden")) || m_ScreensaverSwitch;
}

void LMApplication::InstallTranslations(const QString& languageCode)
{
    if (!LanguageCodes.contains(languageCode))
        return;
    for (QTranslator* translator : {&m_QtTranslator, &m_AppTranslator})
    {
        if (!translator->isEmpty())
            QCoreApplication::removeTranslator(translator);
    }
    const QLocale locale(languageCode);
    QLocale::setDefault(locale);
    const QString folder = QString::fromLatin1(TranslationsFolder);
    if (m_QtTranslator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(&m_QtTranslator);
    if (m_AppTranslator.load(locale, QStringLiteral("strings"), QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(&m_AppTranslator);
    const QString language = Settings::Instance()->GetLanguageSelection();
    PSProduct::SetLanguage(language);
    PSTagController::SetLanguage(language);
    if (m_MainWindow)
        m_MainWindow->RenewTexts(language);
}
