// The Qt interfaces of the application's classes: class names, signals and
// slots in declaration order with their types, names and access, the
// settings' properties, the second bases a cast reaches and the types that
// queued connections carry; then the few slots whose whole body is fixed.
// Classes that are not in the program yet join the table when they land.
#include "Lumerant/TestSupport/ApplicationObjects.h"
#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/MetaObjectDescription.h"
#include "Lumerant/TestSupport/MessageCapture.h"
#include "Lumerant/TestSupport/TestSceneWallpaper.h"

#include "Astrolind/Astrolind/AstrolindSettingsDialog.h"
#include "Braziel/Braziel/BrazielSettingsDialog.h"
#include "Finnavar/Finnavar/FinnavarSettingsDialog.h"
#include "Lotavane/Lotavane/LotavaneSettingsDialog.h"
#include "Marivelle/Marivelle/MarivelleSettingsDialog.h"
#include "Orbelline/Settings/OrbellineLiteSettingsDialog.h"
#include "Orbelline/Settings/OrbellineSettingsDialog.h"
#include "Pellucine/Pellucine/PellucineSettingsDialog.h"
#include "TheChronelle/Photo/ChronelleImageView.h"
#include "TheChronelle/Photo/TheChronellePhotoSelectionDialog.h"
#include "TheChronelle/TheChronelle/ChronelleSettingsDialog.h"

#include <DefaultIPCClient.h>
#include <DefaultIPCServer.h>
#include <FaderWindow.h>
#include <FaderWindowsController.h>
#include <HostTestTools.h>
#include <LMApplication.h>
#include <LMScreensaver.h>
#include <LMScreensaverSettingsDialog.h>
#include <PlaylistController.h>
#include <PlaylistEditor.h>
#include <PreviewWindow.h>
#include <ProductManager.h>
#include <QGlobalShortcut.h>
#include <SceneInfo.h>
#include <ScreensaverController.h>
#include <Settings.h>
#include <Store.h>
#include <Tickerand/Tickerand/TickerandSettingsDialog.h>
#include <UpdateDialog.h>
#include <Updater.h>
#include <WallpaperFactory.h>
#include <Win32FaderWindow.h>
#include <ZtAnalytics.h>
#include <ZtAnalyticsWorker.h>

#include <gtest/gtest.h>

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaProperty>
#include <QSignalSpy>

#include <string>
#include <vector>

namespace
{
struct ClassCase
{
    const QMetaObject* meta;
    const char* className;
    const char* superClass;
    std::vector<std::string> methods;
};

// The settings' properties in order: name and type.
const std::pair<const char*, const char*> kSettingsProperties[] = {
    {"OpenWelcomeWindow", "bool"},
    {"MonitorSelection", "int"},
    {"ShowApplicationIcons", "int"},
    {"Antialiasing", "bool"},
    {"CameraTransitionType", "int"},
    {"WhenPluggedPower", "int"},
    {"WhenOnBatteryPower", "int"},
    {"OperationMode", "int"},
    {"StartAtLogin", "bool"},
    {"DisableAutoUpdate", "bool"},
    {"ForceUpdate", "bool"},
    {"LanguageSelection", "QString"},
    {"ReleaseChannel", "QString"},
    {"ShowFPS", "bool"},
    {"ShowWindow", "bool"},
    {"SoundsVolumeInScreenSaverMode", "int"},
    {"SoundsVolumeInWallpaperMode", "int"},
    {"ScreenSaverModeIdleTime", "int"},
    {"RequirePassword", "bool"},
    {"ScreensaverShortcut", "QString"},
    {"CycleWallpapers", "bool"},
    {"CyclingPeriodNumber", "int"},
    {"PlaylistID", "int"},
    {"ShuffleWallpapers", "bool"},
    {"WallpaperNumber", "int"},
    {"WallpaperSortingType", "int"},
};

std::vector<std::string> SettingsSignals()
{
    std::vector<std::string> methods = {"signal public void SettingsChanged(QString,QVariant) [name newValue]",
                                        "signal public void SettingsReverted() []"};
    for (const auto& [name, type] : kSettingsProperties)
        methods.push_back(std::string("signal public void ") + name + "Changed(" + type + ") [newValue]");
    return methods;
}

const ClassCase kClasses[] = {
    {&IPCServer::staticMetaObject, "IPCServer", "QObject", {"signal public void CommandReceived(Command) [-]"}},
    {&DefaultIPCServer::staticMetaObject, "DefaultIPCServer", "IPCServer",
     {"slot protected void OnNewConnection() []", "slot protected void OnDisconnect() []",
      "slot protected void HandleRequest() []"}},
    {&IPCClient::staticMetaObject, "IPCClient", "QObject", {}},
    {&DefaultIPCClient::staticMetaObject, "DefaultIPCClient", "IPCClient", {}},
    {&UpdateDialog::staticMetaObject, "UpdateDialog", "QObject", {"signal public void CancelButtonPressed() []"}},
    {&Updater::staticMetaObject, "Updater", "QObject",
     {"signal public void Finished(Status) [status]",
      "slot protected void OnDownloadProgressUpdate(qlonglong,qlonglong) [read total]", "slot public void CancelUpdate() []"}},
    {&FaderWindow::staticMetaObject, "FaderWindow", "QObject",
     {"signal public void AnimationFinished() []", "slot protected void OnTimer() []"}},
    {&FaderWindowsController::staticMetaObject, "FaderWindowsController", "QObject",
     {"signal public void AnimationFinished() []"}},
    {&ScreensaverController::staticMetaObject, "ScreensaverController", "QObject",
     {"signal public void StateChanged(ScreensaverController::State) [-]",
      "slot protected void ScreensaverDidFinishLoading() []", "slot protected void ScreensaverDidFailLoading() []",
      "slot protected void ScreensaverDidStartRendering() []",
      "slot protected void ScreensaverDidEnterWallpaperMode() []",
      "slot protected void ScreensaverDidEnterScreensaverMode() []", "slot protected void WallpaperStateDidChange() []",
      "slot protected void ScreensaverRequestedRestart() []"}},
    {&QGlobalShortcut::staticMetaObject, "QGlobalShortcut", "QObject",
     {"signal public void activated() []", "slot public bool setShortcut(QKeySequence) [keySequence]",
      "slot public bool unsetShortcut() []", "slot public void setEnabled(bool) [enable]"}},
    {&LMApplication::staticMetaObject, "LMApplication", "QObject",
     {"signal public void UpdateInfoReceived(bool,bool) [hasAppUpdate hasSceneUpdates]"}},
    {&Settings::staticMetaObject, "Settings", "QObject", SettingsSignals()},
    {&LMScreensaver::staticMetaObject, "LMScreensaver", "QObject",
     {"signal public void LoadingFinished() []", "signal public void LoadingFailed() []",
      "signal public void RenderingStarted() []",
      "signal public void WallpaperModeEntered() []", "signal public void ScreensaverModeEntered() []",
      "signal public void WallpaperStateChanged() []", "signal public void RestartRequired() []"}},
    {&PlaylistEditor::staticMetaObject, "PlaylistEditor", "QObject",
     {"signal public void FocusRequired() []", "signal public void SelectionChanged() []",
      "slot protected void PlaylistSelected(QItemSelection,QItemSelection) [selected deselected]",
      "slot protected void PlaylistMoved(QModelIndex,int,int,QModelIndex,int) [parent start end destination row]",
      "slot protected void WallpaperSelected(QItemSelection,QItemSelection) [selected deselected]",
      "slot protected void WallpaperMoved(QModelIndex,int,int,QModelIndex,int) [parent start end destination row]",
      "slot protected void WallpaperRemoved(QModelIndex,int,int) [parent first last]",
      "slot protected void NewPlaylistClicked() []", "slot protected void DeletePlaylistClicked() []",
      "slot protected void MovePlaylistUpClicked() []", "slot protected void MovePlaylistDownClicked() []",
      "slot protected void RemoveFromPlaylistClicked() []", "slot protected void MoveWallpaperUpClicked() []",
      "slot protected void MoveWallpaperDownClicked() []", "slot protected void AddButtonClicked() []",
      "slot protected void AddAllButtonClicked() []", "slot public void LumerantSelectedWallpaper(PSProductPtr) [-]"}},
    {&PlaylistController::staticMetaObject, "PlaylistController", "QAbstractListModel", {}},
    {&SceneInfo::staticMetaObject, "SceneInfo", "QObject",
     {"signal public void SettingsButtonClicked(PSProductPtr) [product]",
      "signal public void InstallButtonClicked(PSProductPtr) [product]",
      "signal public void UninstallButtonClicked(PSProductPtr) [product]",
      "signal public void SceneInfoShown(PSProductPtr) [product]"}},
    {&PreviewWindow::staticMetaObject, "PreviewWindow", "QWidget", {"signal public void interacted() []"}},
    {&ProductManager::staticMetaObject, "ProductManager", "QObject",
     {"signal public void ProductsLoaded() []", "signal public void PlaylistLoaded() []",
      "signal public void ProductListChanged(PSProductListPtr) [list]",
      "signal public void NextProductChanged(PSProductPtr) [product]",
      "slot public void OnNewProductSet(PSProductPtr) [product]"}},
    {&Store::staticMetaObject, "Store", "QObject",
     {"signal public void DownloadStateChanged(TStoreProductPtr) [-]",
      "signal public void DownloadProgressUpdated(TStoreProductPtr) [-]",
      "signal public void UpdateDownloadInfo(TStoreProductPtr) [-]",
      "signal public void DeinstallationFinished(TStoreProductPtr) [-]", "signal public void StoreDataReceived() []"}},
    {&ZtAnalytics::staticMetaObject, "ZtAnalytics", "QObject",
     {"slot public void SendAppFreshInstallEvent(qlonglong) [engagementTimeMsec]",
      "slot public void SendAppStartEvent(qlonglong) [engagementTimeMsec]",
      "slot public void SendAppCloseEvent(qlonglong) [engagementTimeMsec]"}},
    {&ZtAnalyticsWorker::staticMetaObject, "ZtAnalyticsWorker", "QObject",
     {"slot public QNetworkReply* PostMessage() []", "slot public void PostMessageFinished() []"}},
    {&LMScreensaverSettingsDialog::staticMetaObject, "LMScreensaverSettingsDialog", "Overlay",
     {"signal public void UninstallButtonClicked() []", "slot protected void on_ssmMusic_stateChanged(int) [state]",
      "slot protected void on_ssmAmbient_stateChanged(int) [state]",
      "slot protected void on_swmMusic_stateChanged(int) [state]",
      "slot protected void on_swmAmbient_stateChanged(int) [state]"}},
    {&TickerandSettingsDialog::staticMetaObject, "TickerandSettingsDialog", "LMScreensaverSettingsDialog",
     {"slot protected void on_ssmTicking_stateChanged(int) [state]",
      "slot protected void on_ssmChimes_stateChanged(int) [state]",
      "slot protected void on_swmTicking_stateChanged(int) [state]",
      "slot protected void on_swmChimes_stateChanged(int) [state]"}},
    {&BrazielSettingsDialog::staticMetaObject, "BrazielSettingsDialog", "LMScreensaverSettingsDialog",
     {"slot protected void on_ssmFire_stateChanged(int) [state]",
      "slot protected void on_ssmCrackles_stateChanged(int) [state]",
      "slot protected void on_swmFire_stateChanged(int) [state]",
      "slot protected void on_swmCrackles_stateChanged(int) [state]"}},
    {&LotavaneSettingsDialog::staticMetaObject, "LotavaneSettingsDialog", "LMScreensaverSettingsDialog", {}},
    {&ChronelleSettingsDialog::staticMetaObject, "ChronelleSettingsDialog", "LMScreensaverSettingsDialog", {}},
    {&ChronelleImageView::staticMetaObject, "ChronelleImageView", "QLabel",
     {"signal public void MouseDragged(QPoint) [displ]"}},
    {&TheChronellePhotoSelectionDialog::staticMetaObject, "TheChronellePhotoSelectionDialog", "QDialog",
     {"slot protected void LoadPhotoButtonAction() []", "slot protected void DefaultPictureButtonAction() []",
      "slot protected void DoneButtonAction() []"}},
    {&LotavaneLiteSettingsDialog::staticMetaObject, "LotavaneLiteSettingsDialog", "LMScreensaverSettingsDialog", {}},
    {&MarivelleSettingsDialog::staticMetaObject, "MarivelleSettingsDialog", "LMScreensaverSettingsDialog", {}},
    {&PellucineSettingsDialog::staticMetaObject, "PellucineSettingsDialog", "LMScreensaverSettingsDialog", {}},
    {&FinnavarSettingsDialog::staticMetaObject, "FinnavarSettingsDialog", "LMScreensaverSettingsDialog", {}},
    {&OrbellineSettingsDialog::staticMetaObject, "OrbellineSettingsDialog", "LMScreensaverSettingsDialog", {}},
};

// The application's objects a test reaches go with it.
class MetaObjectTest : public ::testing::Test
{
protected:
    MetaObjectTest()
        : m_App(::testing::UnitTest::GetInstance()->current_test_info()->name(), "xcb")
    {
    }

    ~MetaObjectTest() override
    {
        ReleaseApplicationObjects();
    }

    LumerantTestApp m_App;
};
}

TEST_F(MetaObjectTest, ClassesDeclareTheirSignalsAndSlotsInOrder)
{
    for (const ClassCase& c : kClasses)
    {
        SCOPED_TRACE(c.className);
        EXPECT_STREQ(c.className, c.meta->className());
        ASSERT_NE(nullptr, c.meta->superClass());
        EXPECT_STREQ(c.superClass, c.meta->superClass()->className());
        EXPECT_EQ(c.methods, OwnMethods(*c.meta));
    }
}

TEST_F(MetaObjectTest, DerivedClassesWithoutInterfacesOfTheirOwnAnswerAsTheirBase)
{
    EXPECT_EQ(&FaderWindow::staticMetaObject, &Win32FaderWindow::staticMetaObject);
    EXPECT_EQ(&LMScreensaverSettingsDialog::staticMetaObject, &AstrolindSettingsDialog::staticMetaObject);
    EXPECT_EQ(&LMScreensaverSettingsDialog::staticMetaObject, &OrbellineLiteSettingsDialog::staticMetaObject);
    // Every scene host of the program, and the tests' own.
    EnterTestWorkingFolder();
    TestSceneWallpaper::Register();
    ASSERT_FALSE(WallpaperFactory::Classes().empty());
    for (const auto& [className, create] : WallpaperFactory::Classes())
    {
        SCOPED_TRACE(className);
        const std::unique_ptr<LMScreensaver> host = create("", {});
        ASSERT_NE(nullptr, host);
        EXPECT_STREQ("LMScreensaver", host->metaObject()->className());
    }
}

TEST_F(MetaObjectTest, CastsReachTheSecondBases)
{
    QGlobalShortcut shortcut(nullptr);
    EXPECT_EQ(static_cast<QAbstractNativeEventFilter*>(&shortcut), shortcut.qt_metacast("QAbstractNativeEventFilter"));
    Settings* settings = Settings::Instance();
    EXPECT_EQ(static_cast<SettingsProvider*>(settings), settings->qt_metacast("SettingsProvider"));
    Store* store = Store::Instance();
    EXPECT_EQ(static_cast<HostedProduct::Listener*>(store), store->qt_metacast("HostedProduct::Listener"));
    EnterTestWorkingFolder();
    TestSceneWallpaper host("Probe", "", {});
    EXPECT_EQ(static_cast<Screensaver*>(&host), host.qt_metacast("Screensaver"));
}

TEST_F(MetaObjectTest, TypesOfQueuedSignalsAreRegistered)
{
    // The objects whose signals carry the types register them when they are made.
    const DefaultIPCServer server;
    ProductManager::Instance();
    Store::Instance();
    ScreensaverController::Instance();
    for (const char* name : {"ScreensaverController::State", "PSProductPtr", "PSProductListPtr", "TStoreProductPtr",
                             "QKeySequence", "QString", "QVariant", "int", "bool", "QModelIndex",
                             "IPCServer::Command"})
        EXPECT_TRUE(QMetaType::fromName(name).isValid()) << name;
}

TEST_F(MetaObjectTest, SettingsPropertiesReadAndWriteThroughTheTypedAccessors)
{
    Settings* settings = Settings::Instance();
    const QMetaObject* meta = settings->metaObject();
    ASSERT_EQ(static_cast<int>(std::size(kSettingsProperties)), meta->propertyCount() - meta->propertyOffset());
    for (int i = 0; i < static_cast<int>(std::size(kSettingsProperties)); ++i)
    {
        const auto& [name, type] = kSettingsProperties[i];
        SCOPED_TRACE(name);
        const QMetaProperty property = meta->property(meta->propertyOffset() + i);
        EXPECT_STREQ(name, property.name());
        EXPECT_STREQ(type, property.typeName());
        EXPECT_TRUE(property.isReadable() && property.isWritable() && property.isStored() && property.isDesignable() &&
                    property.isScriptable());
        ASSERT_TRUE(property.hasNotifySignal());
        EXPECT_EQ(QByteArray(name) + "Changed", property.notifySignal().name());

        // A new value reaches the getter and is announced like a setter call.
        const QVariant before = property.read(settings);
        QVariant after;
        if (before.typeId() == QMetaType::Bool)
            after = !before.toBool();
        else if (before.typeId() == QMetaType::Int)
            after = before.toInt() + 1;
        else
            after = before.toString() + QStringLiteral("x");
        QSignalSpy changed(settings, property.notifySignal());
        QSignalSpy settingsChanged(settings, &Settings::SettingsChanged);
        ASSERT_TRUE(property.write(settings, after));
        EXPECT_EQ(after, property.read(settings));
        ASSERT_EQ(1, changed.count());
        EXPECT_EQ(after, changed[0][0]);
        ASSERT_EQ(1, settingsChanged.count());
        EXPECT_EQ(QString::fromLatin1(name), settingsChanged[0][0].toString());
        EXPECT_EQ(after, settingsChanged[0][1]);
    }
    EXPECT_EQ(settings->GetPlaylistID(), settings->property("PlaylistID").toInt());
}

TEST_F(MetaObjectTest, RestartWithoutACurrentSceneChangesNothing)
{
    ScreensaverController* controller = ScreensaverController::Instance();
    QSignalSpy states(controller, &ScreensaverController::StateChanged);
    ASSERT_TRUE(QMetaObject::invokeMethod(controller, "ScreensaverRequestedRestart"));
    EXPECT_EQ(0, states.count());
    EXPECT_EQ(ScreensaverController::None, controller->GetState());
    EXPECT_EQ(nullptr, controller->GetScreensaver());
    EXPECT_TRUE(controller->GetFaders().IsEmpty());
}

TEST_F(MetaObjectTest, NewCurrentProductIsKeptSilentlyAndTheOldOneReleased)
{
    ProductManager* manager = ProductManager::Instance();
    QSignalSpy next(manager, &ProductManager::NextProductChanged);
    QSignalSpy list(manager, &ProductManager::ProductListChanged);
    QSignalSpy loaded(manager, &ProductManager::PlaylistLoaded);
    QVariantHash entry;
    entry.insert(QStringLiteral("code"), 21);
    auto first = std::make_shared<PSProduct>(entry);
    entry.insert(QStringLiteral("code"), 22);
    auto second = std::make_shared<PSProduct>(entry);
    const std::weak_ptr<PSProduct> firstHeld = first;

    ASSERT_TRUE(QMetaObject::invokeMethod(manager, "OnNewProductSet", Q_ARG(PSProductPtr, first)));
    first.reset();
    EXPECT_FALSE(firstHeld.expired()) << "the manager holds its current product";
    manager->OnNewProductSet(second);
    EXPECT_TRUE(firstHeld.expired()) << "and lets the previous one go";
    EXPECT_EQ(second, manager->GetCurrentProduct());
    EXPECT_EQ(0, next.count() + list.count() + loaded.count());
}

TEST_F(MetaObjectTest, FreshInstallQueuesItsEvent)
{
    m_App.TurnOnAnalytics();
    ZtAnalytics* analytics = ZtAnalytics::Instance();
    const qsizetype before = analytics->GetWorker()->GetQueue().size();
    ASSERT_TRUE(QMetaObject::invokeMethod(analytics, "SendAppFreshInstallEvent", Q_ARG(qint64, 1234)));
    const QList<ZtAnalyticsWorker::Message>& queue = analytics->GetWorker()->GetQueue();
    ASSERT_EQ(before + 1, queue.size());
    const QJsonArray events = queue.last().json.value(QStringLiteral("events")).toArray();
    ASSERT_EQ(1, events.size());
    EXPECT_EQ(QStringLiteral("vapp_fresh_install"), events[0].toObject().value(QStringLiteral("name")).toString());
}
