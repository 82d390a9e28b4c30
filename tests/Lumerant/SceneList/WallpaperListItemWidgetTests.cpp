#include "SceneListTest.h"

#include "Lumerant/TestSupport/LoopbackService.h"

#include <CustomIconButton.h>
#include <WallpaperListItemWidget.h>
#include <WallpaperListModel.h>

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>

namespace
{
const char* const kRowWidgets[] = {"progressContainer", "installButton", "settingsButton", "installButtonSmall",
                                   "settingsButtonSmall", "uninstallButton"};

class WallpaperListItemWidgetTest : public SceneListTest
{
protected:
    // The content records (and their downloads) end before the server does.
    ~WallpaperListItemWidgetTest() override
    {
        delete Store::Instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The row's widgets that show, by name, of those that come and go.
    static QStringList Shown(const WallpaperListItemWidget& row)
    {
        QStringList shown;
        for (const char* name : kRowWidgets)
        {
            const QWidget* widget = row.findChild<QWidget*>(QString::fromLatin1(name));
            if (widget && widget->isVisibleTo(&row))
                shown << QString::fromLatin1(name);
        }
        return shown;
    }

    static QProgressBar* Progress(const WallpaperListItemWidget& row)
    {
        return row.findChild<QProgressBar*>(QStringLiteral("downloadProgress"));
    }

    static QPushButton* Button(const WallpaperListItemWidget& row, const char* name)
    {
        return row.findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // A selection holding the rows of a list model with the given product ids.
    QItemSelection Selecting(const std::vector<int>& ids)
    {
        m_Ids.clear();
        for (int id : ids)
        {
            auto* item = new QStandardItem();
            item->setData(id, WallpaperListModel::ProductIdRole);
            m_Ids.appendRow(item);
        }
        QItemSelection selection;
        if (!ids.empty())
            selection.select(m_Ids.index(0, 0), m_Ids.index(static_cast<int>(ids.size()) - 1, 0));
        return selection;
    }

    // The download server's content information, received by the store; the
    // server stays for the downloads, which the tests never let go on. "@"
    // in the reply stands for the server's address.
    void ReceiveStoreData(std::string reply)
    {
        m_Server = std::make_unique<LoopbackService>([this, reply](const HttpRequest&) {
            HttpResponse response;
            response.body = reply;
            const size_t at = response.body.find('@');
            if (at != std::string::npos)
                response.body.replace(at, 1, m_Server->Url(""));
            return response;
        });
        m_Server->Configure(QStringLiteral("DownloadServer"));
        Store::Instance()->RequestHostedContentInfo();
        ASSERT_TRUE(WaitUntil([] { return Store::Instance()->IsStoreDataReceived(); }));
    }

    QStandardItemModel m_Ids;
    std::unique_ptr<LoopbackService> m_Server;
};
}

TEST_F(WallpaperListItemWidgetTest, BuiltInSceneOffersItsSettingsLargeWhileSelected)
{
    AllProducts({MakeProduct(1, QStringLiteral("Builtin")), MakeProduct(2, QStringLiteral("Other"))});
    QWidget list;
    WallpaperListItemWidget row(&list, 1);
    QSignalSpy settings(&row, &WallpaperListItemWidget::SettingsButtonClicked);
    EXPECT_EQ(WallpaperListItemWidget::Installed, row.GetState());
    EXPECT_EQ(QSize(150, 22), row.size());
    EXPECT_EQ(QStringList{"settingsButtonSmall"}, Shown(row));

    row.OnSelectionChanged(Selecting({2, 1}), {});
    EXPECT_EQ(QStringList{"settingsButton"}, Shown(row));
    EXPECT_EQ(QStringLiteral("Settings"), Button(row, "settingsButton")->text());
    Button(row, "settingsButton")->click();

    row.OnSelectionChanged(Selecting({2}), Selecting({1}));
    EXPECT_EQ(QStringList{"settingsButtonSmall"}, Shown(row));
    Button(row, "settingsButtonSmall")->click();

    ASSERT_EQ(2, settings.count());
    EXPECT_EQ(row.GetProduct(), settings[0][0].value<PSProductPtr>());
    EXPECT_EQ(1, row.GetProduct()->GetId());
}

TEST_F(WallpaperListItemWidgetTest, SceneNotInstalledOffersInstallOnlyOnceTheStoreHasItsData)
{
    const auto content = RegisterContent("LumerantWin.fresh");
    AllProducts({MakeProduct(3, QStringLiteral("Fresh"), "LumerantWin.fresh")});
    QWidget list;
    WallpaperListItemWidget row(&list, 3);
    EXPECT_EQ(WallpaperListItemWidget::NotInstalled, row.GetState());
    EXPECT_EQ(QStringList(), Shown(row));

    QSignalSpy updated(&row, &WallpaperListItemWidget::UIUpdated);
    ReceiveStoreData(R"({"LumerantWin.fresh": {"url": "@/f.zip", "version": "1.0.4", "size": "9"}})");
    EXPECT_EQ(1, updated.count());
    EXPECT_EQ(QStringList{"installButtonSmall"}, Shown(row));
    row.OnSelectionChanged(Selecting({3}), {});
    EXPECT_EQ(QStringList{"installButton"}, Shown(row));
}

TEST_F(WallpaperListItemWidgetTest, InstallRunsThroughDownloadAndInstallationToSettings)
{
    const auto content = RegisterContent("LumerantWin.fresh");
    const auto other = RegisterContent("LumerantWin.other");
    AllProducts({MakeProduct(3, QStringLiteral("Fresh"), "LumerantWin.fresh")});
    ReceiveStoreData(R"({"LumerantWin.fresh": {"url": "@/f.zip", "version": "1.0.4", "size": "9"}})");
    QWidget list;
    WallpaperListItemWidget row(&list, 3);
    std::vector<std::pair<int, QStringList>> seen;
    QObject::connect(&row, &WallpaperListItemWidget::UIUpdated, [&] { seen.emplace_back(row.GetState(), Shown(row)); });

    Button(row, "installButtonSmall")->click();
    // Nothing shows until the download has been asked for, then the bar from 0.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ((std::pair<int, QStringList>(0, {})), seen[0]);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_EQ((std::pair<int, QStringList>(2, {"progressContainer"})), seen[i]) << i;
    EXPECT_NE(HostedProduct::Idle, content->m_State);
    EXPECT_EQ(100, Progress(row)->maximum());
    EXPECT_EQ(0, Progress(row)->value());
    // The test plays the download's reports itself.
    ASSERT_NE(nullptr, content->m_Reply);
    content->m_Reply->abort();
    EXPECT_EQ(WallpaperListItemWidget::NotInstalled, row.GetState()) << "a failed download";

    // The store's reports; those of another scene's content pass by.
    Store* store = Store::Instance();
    content->m_State = HostedProduct::Downloading;
    content->m_Progress = 40;
    other->m_Progress = 90;
    store->OnDownloadProgressUpdated(content.get());
    store->OnDownloadProgressUpdated(other.get());
    EXPECT_EQ(40, Progress(row)->value());
    store->OnDownloadStateChanged(content.get());
    EXPECT_EQ(WallpaperListItemWidget::Downloading, row.GetState());

    QSignalSpy stateChanges(&row, &WallpaperListItemWidget::StateChanged);
    content->m_State = HostedProduct::Installing;
    store->OnDownloadStateChanged(content.get());
    other->m_State = HostedProduct::Failed;
    store->OnDownloadStateChanged(other.get());
    EXPECT_EQ(WallpaperListItemWidget::Installing, row.GetState());
    EXPECT_EQ(QStringList{"progressContainer"}, Shown(row));
    EXPECT_EQ(0, Progress(row)->maximum()) << "a busy bar while the content is installed";

    content->m_State = HostedProduct::Idle;
    content->m_InstalledVersion = "1.0.4";
    store->OnDownloadStateChanged(content.get());
    EXPECT_EQ(WallpaperListItemWidget::Installed, row.GetState());
    EXPECT_EQ(QStringList{"settingsButtonSmall"}, Shown(row));
    EXPECT_EQ(2, stateChanges.count());

    // Removed content offers the install again.
    content->m_InstalledVersion.clear();
    store->OnDeinstallationFinished(content.get());
    EXPECT_EQ(WallpaperListItemWidget::NotInstalled, row.GetState());
    EXPECT_EQ(QStringList{"installButtonSmall"}, Shown(row));
}

TEST_F(WallpaperListItemWidgetTest, InstallWithoutAPlayableAnnouncedVersionDoesNothing)
{
    const auto unannounced = RegisterContent("LumerantWin.quiet");
    const auto unsupported = RegisterContent("LumerantWin.future");
    AllProducts({MakeProduct(8, QStringLiteral("Quiet"), "LumerantWin.quiet"),
                 MakeProduct(9, QStringLiteral("Future"), "LumerantWin.future")});
    ReceiveStoreData(R"({"LumerantWin.future": {"url": "@/f.zip", "version": "2.0.1", "size": "9"}})");
    for (int id : {8, 9})
    {
        SCOPED_TRACE(id);
        QWidget list;
        WallpaperListItemWidget row(&list, id);
        QSignalSpy updated(&row, &WallpaperListItemWidget::UIUpdated);
        row.InstallButtonClicked();
        EXPECT_EQ(0, updated.count());
        EXPECT_EQ(WallpaperListItemWidget::NotInstalled, row.GetState());
    }
    EXPECT_EQ(HostedProduct::Idle, unannounced->m_State);
    EXPECT_EQ(HostedProduct::Idle, unsupported->m_State);
}

TEST_F(WallpaperListItemWidgetTest, InstallThatCannotStartKeepsItsButton)
{
    const auto content = RegisterContent("LumerantWin.nowhere");
    AllProducts({MakeProduct(10, QStringLiteral("Nowhere"), "LumerantWin.nowhere")});
    // A version, but no address to fetch it from.
    ReceiveStoreData(R"({"LumerantWin.nowhere": {"url": null, "version": "1.0.4", "size": "9"}})");
    QWidget list;
    WallpaperListItemWidget row(&list, 10);
    Button(row, "installButtonSmall")->click();
    EXPECT_EQ(HostedProduct::Idle, content->m_State);
    EXPECT_EQ(WallpaperListItemWidget::NotInstalled, row.GetState());
    EXPECT_EQ(QStringList{"installButtonSmall"}, Shown(row));
}

TEST_F(WallpaperListItemWidgetTest, UninstallStaysHiddenAndIsOffWhileItsSceneLoads)
{
    const PSProductPtr loading = MakeProduct(6, QStringLiteral("Loading"));
    AllProducts({loading, MakeProduct(7, QStringLiteral("Resting"))});
    QWidget list;
    WallpaperListItemWidget loadingRow(&list, 6);
    WallpaperListItemWidget restingRow(&list, 7);
    QSignalSpy uninstall(&loadingRow, &WallpaperListItemWidget::UninstallButtonClicked);
    ScreensaverController* controller = ScreensaverController::Instance();
    // No such scene class: the product stays current, no scene runs.
    controller->SetCurrentProduct(loading, false);

    emit controller->StateChanged(ScreensaverController::Loading);
    EXPECT_FALSE(Button(loadingRow, "uninstallButton")->isEnabled());
    EXPECT_TRUE(Button(restingRow, "uninstallButton")->isEnabled());
    emit controller->StateChanged(ScreensaverController::Playing);
    EXPECT_TRUE(Button(loadingRow, "uninstallButton")->isEnabled());
    for (const WallpaperListItemWidget* row : {&loadingRow, &restingRow})
        EXPECT_FALSE(Shown(*row).contains(QStringLiteral("uninstallButton")));

    Button(loadingRow, "uninstallButton")->click();
    ASSERT_EQ(1, uninstall.count());
    EXPECT_EQ(loading, uninstall[0][0].value<PSProductPtr>());
}

TEST_F(WallpaperListItemWidgetTest, RowWithoutACatalogueProductShowsNothing)
{
    RegisterContent("LumerantWin.fresh");
    AllProducts({MakeProduct(3, QStringLiteral("Fresh"), "LumerantWin.fresh")});
    ReceiveStoreData(R"({"LumerantWin.fresh": {"url": "@/f.zip", "version": "1.0.4", "size": "9"}})");
    QWidget list;
    // Id 0: the placeholder row of an empty playlist.
    WallpaperListItemWidget row(&list, 0);
    EXPECT_EQ(nullptr, row.GetProduct());
    EXPECT_EQ(WallpaperListItemWidget::None, row.GetState());
    row.OnSelectionChanged(Selecting({0, 3}), {});
    EXPECT_FALSE(row.IsSelected());
    row.InstallButtonClicked();
    EXPECT_EQ(QStringList(), Shown(row));
}

TEST_F(WallpaperListItemWidgetTest, AnswersAsTheStoresListener)
{
    QWidget list;
    WallpaperListItemWidget row(&list, 0);
    EXPECT_NE(nullptr, row.qt_metacast("Store::Listener"));
    EXPECT_NE(nullptr, row.qt_metacast("HostedProduct::Listener"));
    EXPECT_STREQ("WallpaperListItemWidget", row.metaObject()->className());
}

TEST_F(WallpaperListItemWidgetTest, FormHasItsWidgetsSizesAndTexts)
{
    QWidget list;
    WallpaperListItemWidget row(&list, 0);
    EXPECT_EQ(QSize(146, 22), row.minimumSize());
    EXPECT_EQ(QSize(1000, 22), row.maximumSize());
    EXPECT_EQ(QStringLiteral("Select scene"), row.toolTip());

    struct Case
    {
        const char* name;
        const char* className;
        QSize minimum;
        QSize maximum;
        const char* toolTip;
        const char* text; // null: not a text of the form
    };
    const QSize kFree(16777215, 22);
    const Case cases[] = {
        {"progressContainer", "QWidget", {0, 22}, kFree, "", ""},
        {"downloadProgress", "QProgressBar", {0, 10}, {16777215, 10}, "", nullptr},
        {"buttonsContainer", "QWidget", {0, 22}, kFree, "", ""},
        {"uninstallButton", "QPushButton", {22, 22}, {100, 22},
         "The scene will be removed, but you can always reinstall it", ""},
        {"installButton", "QPushButton", {90, 22}, {140, 22}, "Download and install scene", "Install"},
        {"settingsButton", "QPushButton", {90, 22}, {140, 22}, "Scene settings", "Settings"},
        {"installButtonSmall", "QPushButton", {22, 22}, {22, 22}, "Download and install scene", ""},
        {"settingsButtonSmall", "QPushButton", {22, 22}, {22, 22}, "Scene settings", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QWidget* widget = row.findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(nullptr, widget);
        EXPECT_STREQ(c.className, widget->metaObject()->className());
        EXPECT_EQ(c.minimum, widget->minimumSize());
        EXPECT_EQ(c.maximum, widget->maximumSize());
        EXPECT_EQ(QString::fromUtf8(c.toolTip), widget->toolTip());
        if (c.text)
        {
            EXPECT_EQ(QString::fromUtf8(c.text), widget->property("text").toString());
        }
    }
    EXPECT_FALSE(Progress(row)->isTextVisible());
    for (const char* flat : {"uninstallButton", "installButtonSmall", "settingsButtonSmall"})
        EXPECT_TRUE(Button(row, flat)->isFlat()) << flat;
    EXPECT_EQ(QSize(22, 22), Button(row, "uninstallButton")->iconSize());
    EXPECT_FALSE(Button(row, "uninstallButton")->icon().isNull());

    // The buttons sit right of a spacer, the large ones with their picture.
    const QHBoxLayout* buttons = row.findChild<QHBoxLayout*>(QStringLiteral("buttonsLayout"));
    ASSERT_NE(nullptr, buttons);
    const char* const order[] = {"leftSpacer", "uninstallButton", nullptr, "installButton",
                                 "settingsButton", "installButtonSmall", "settingsButtonSmall"};
    ASSERT_EQ(7, buttons->count());
    for (int i = 0; i < 7; ++i)
    {
        const QWidget* widget = buttons->itemAt(i)->widget();
        EXPECT_EQ(QString::fromLatin1(order[i] ? order[i] : ""), widget ? widget->objectName() : QString()) << i;
    }
    for (const char* name : {"installButton", "settingsButton"})
    {
        // No meta-object of its own: found as the push button it is.
        const auto* button = static_cast<CustomIconButton*>(Button(row, name));
        EXPECT_FALSE(button->m_icon.isNull()) << name;
        EXPECT_EQ(0, button->m_rightMargin) << name;
    }
    for (const char* name : {"horizontalLayout", "progressLayout"})
    {
        const QLayout* layout = row.findChild<QLayout*>(QString::fromLatin1(name));
        ASSERT_NE(nullptr, layout) << name;
        EXPECT_EQ(QMargins(6, 0, 6, 0), layout->contentsMargins()) << name;
        EXPECT_EQ(0, layout->spacing()) << name;
    }
    EXPECT_EQ(QMargins(), buttons->contentsMargins());
}
