// The main window's form: every object by name with its class, place, sizes,
// policies and texts, and re-translation in place. Later classes and the
// style sheet find the widgets by these names.

#include "CustomIconButton.h"
#include "Lumerant.h"
#include "MainWindowTest.h"
#include "TabWidget.h"
#include "ui_Lumerant.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGraphicsView>
#include <QGridLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QMetaEnum>
#include <QSlider>
#include <QSpacerItem>
#include <QTabBar>
#include <QTranslator>

#include <map>

namespace
{
const int Max = QWIDGETSIZE_MAX;

using LumerantFormTest = MainWindowTest;

QString PolicyName(QSizePolicy::Policy policy)
{
    return QString::fromLatin1(QMetaEnum::fromType<QSizePolicy::Policy>().valueToKey(policy));
}

QString Policies(const QSizePolicy& policy)
{
    return PolicyName(policy.horizontalPolicy()) + "/" + PolicyName(policy.verticalPolicy());
}

// A widget or layout by its object name, a spacer as "WxH Horizontal/Vertical".
QString Describe(QLayoutItem* item)
{
    if (QWidget* widget = item->widget())
        return widget->objectName();
    if (QLayout* layout = item->layout())
        return layout->objectName();
    const QSpacerItem* spacer = item->spacerItem();
    return QStringLiteral("%1x%2 %3")
        .arg(spacer->sizeHint().width())
        .arg(spacer->sizeHint().height())
        .arg(Policies(spacer->sizePolicy()));
}

// The items in order; for a grid "row,column rowsxcolumns item", sorted.
QStringList Items(QLayout* layout)
{
    QStringList items;
    auto* grid = qobject_cast<QGridLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i)
    {
        if (!grid)
        {
            items << Describe(layout->itemAt(i));
            continue;
        }
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        items << QStringLiteral("%1,%2 %3x%4 %5").arg(row).arg(column).arg(rows).arg(columns).arg(Describe(grid->itemAt(i)));
    }
    if (grid)
        items.sort();
    return items;
}

struct LayoutCase
{
    const char* name;
    const char* owner;
    int spacing; // -1: a grid, see the spacing table
    QMargins margins;
    QStringList items;
};

const QString F = QStringLiteral("Fixed/Minimum");

const LayoutCase kLayouts[] = {
    {"horizontalLayout", "LumerantClass", 0, {}, {"leftFrame", "middleFrame", "rightFrame"}},
    {"verticalLayout", "leftFrame", 9, {8, 8, 8, 8}, {"allWallpapersButton", "tagsFrame", "quitButton"}},
    {"verticalLayout_2", "middleFrame", 0, {}, {"wallpapersListView", "sortByFrame"}},
    {"sortByLayout", "sortByFrame", 10, {0, 0, 17, 0}, {"sortByLabel", "sortByComboBox"}},
    {"verticalLayout_3", "rightFrame", 0, {}, {"tabs", "bottomBar"}},
    {"horizontalLayout_5",
     "bottomBar",
     0,
     {},
     {"16x20 " + F, "showCurrentButton", "12x20 " + F, "currentWallpaperWidget", "12x20 " + F, "shuffleButton",
      "6x20 " + F, "cycleButton", "12x20 " + F, "pauseButton", "12x20 " + F, "playButton", "12x20 " + F, "nextButton",
      "12x20 " + F, "previewButton", "22x20 " + F}},
    {"horizontalLayout_13", "currentWallpaperWidget", 0, {10, 0, 10, 0}, {"currentWallpaperName"}},
    {"verticalLayout_10",
     "SceneInfo",
     0,
     {},
     {"sceneInfoVideoContainer", "20x4 Minimum/Fixed", "widget_14", "20x6 Minimum/Fixed", "widget_15"}},
    {"horizontalLayout_15",
     "widget_14",
     6,
     {20, 0, 6, 0},
     {"siVersionTitle", "siVersionLabel", "40x0 Fixed/Minimum", "siSizeTitle", "siSizeLabel", "566x0 Expanding/Minimum",
      "siStatusLabel"}},
    {"horizontalLayout_20", "widget_15", 20, {20, 0, 20, 0}, {"siDescription", "widget_16"}},
    {"verticalLayout_11",
     "widget_16",
     0,
     {},
     {"20x2 Minimum/Fixed", "siInstallButton", "siInstallingLabel", "siSettingsButton", "20x0 Minimum/Fixed",
      "siUninstallButton", "20x0 Minimum/Expanding"}},
    {"PlaylistsLayout",
     "Playlists",
     0,
     {},
     {"addButtonsContainer", "playlistsContainer", "10x20 Fixed/Minimum", "playlistContent"}},
    {"verticalLayout_4",
     "addButtonsContainer",
     0,
     {24, 0, 23, 0},
     {"20x259 Minimum/Expanding", "addToPlaylist", "0x10 Minimum/Fixed", "addAllToPlaylist",
      "20x259 Minimum/Expanding"}},
    {"verticalLayout_5",
     "playlistsContainer",
     0,
     {},
     {"playlists", "playlistsButtonsContainer", "20x4 Minimum/Fixed"}},
    {"horizontalLayout_2",
     "playlistsButtonsContainer",
     4,
     {0, 4, 0, 0},
     {"newPlaylistButton", "deletePlaylistButton", "movePlaylistUpButton", "movePlaylistDownButton"}},
    {"verticalLayout_6",
     "playlistContent",
     0,
     {},
     {"playlistView", "playlistContentButtonsContainer", "20x4 Minimum/Fixed"}},
    {"horizontalLayout_3",
     "playlistContentButtonsContainer",
     4,
     {0, 4, 0, 0},
     {"0x19 Expanding/Minimum", "removeFromPlaylistButton", "moveUpInPlaylist", "moveDownInPlaylist",
      "14x20 Fixed/Minimum"}},
    {"verticalLayout_7", "Screensaver", 0, {}, {"20x143 Minimum/Expanding", "widget_9", "20x142 Minimum/Expanding"}},
    {"horizontalLayout_14", "widget_9", 0, {}, {"169x20 Expanding/Minimum", "widget_8", "169x20 Expanding/Minimum"}},
    {"gridLayout",
     "widget_8",
     -1,
     {},
     {"0,0 1x1 label", "0,1 1x1 idleTimeoutComboBox", "1,1 1x1 requirePasswordCheckBox",
      "2,1 1x1 20x40 Minimum/Expanding", "3,0 1x1 label_2", "3,1 1x1 shortcutEdit", "4,0 1x2 widget_7",
      "5,0 1x2 widget_11"}},
    {"horizontalLayout_12",
     "widget_7",
     0,
     {0, 40, 0, 0},
     {"125x20 Expanding/Minimum", "screensaverPreviewButton", "124x20 Expanding/Minimum"}},
    {"verticalLayout_22", "widget_11", 6, {0, 66, 0, 0}, {"wallpaperOnlyWarning", "sysScreensaverWarning"}},
    {"verticalLayout_9", "Preferences", 0, {}, {"20x77 Minimum/Expanding", "widget_10", "20x76 Minimum/Expanding"}},
    {"horizontalLayout_7", "widget_10", 0, {}, {"253x20 Expanding/Minimum", "widget_12", "252x20 Expanding/Minimum"}},
    {"gridLayout_3",
     "widget_12",
     -1,
     {},
     {"0,0 1x1 monitorSelectionLabel", "0,1 1x1 monitorSelectionCombo", "1,0 1x1 operationModeLabel",
      "1,1 1x1 widget", "11,0 1x2 widget_18", "2,0 1x1 graphicsQualityLabel", "2,1 1x1 antialiasingCheckbox",
      "3,0 1x1 cameraSettingsLabel", "3,1 1x1 cameraTransitionCombo", "4,0 1x1 onACPowerLabel",
      "4,1 1x1 onACPowerCombo", "5,0 1x1 onBatteryPowerLabel", "5,1 1x1 onBatteryPowerCombo",
      "6,0 1x1 changeWallpapersLabel", "6,1 1x1 periodComboBox", "7,0 1x1 languageLabel",
      "7,1 1x1 languageSelectionCombo", "8,1 1x1 widget_17", "9,0 1x1 versionLabel", "9,1 1x1 widget_19"}},
    {"verticalLayout2",
     "widget",
     0,
     {},
     {"opModeWallpaperAndScreensaver", "opModeWallpaperOnly", "opModeScreensaverOnly"}},
    {"verticalLayout_12", "widget_17", 0, {}, {"showWindowCheckBox", "startAtLoginChecbox"}},
    {"verticalLayout_13", "widget_19", 4, {}, {"checkForUpdatesButton", "autoUpdateCheckbox"}},
    {"verticalLayout_8",
     "Sound",
     0,
     {},
     {"20x129 Minimum/Expanding", "widget_2", "20x130 Minimum/Fixed", "settingsNotice", "20x129 Minimum/Expanding"}},
    {"horizontalLayout_6", "widget_2", 0, {}, {"145x20 Expanding/Minimum", "widget_3", "144x20 Expanding/Minimum"}},
    {"verticalLayout4",
     "widget_3",
     8,
     {},
     {"vwmLabel", "vwmSlider", "0x6 Minimum/Fixed", "vsmLabel", "vsmSlider"}},
    {"horizontalLayout_4", "settingsNotice", 0, {}, {"settingsNoticeLabel"}},
};

struct ObjectCase
{
    const char* name;
    const char* className;
    QSize minimum;
    QSize maximum;
    const char* text; // null: the object has no text
    const char* toolTip;
};

const QSize Any(Max, Max);

const ObjectCase kObjects[] = {
    {"leftFrame", "QFrame", {180, 675}, {180, 675}, nullptr, ""},
    {"allWallpapersButton", "QPushButton", {0, 27}, {Max, 27}, "All Scenes", "Show list of all scenes"},
    {"quitButton", "QPushButton", {0, 27}, {Max, 27}, "Quit", "Quit Lumerant (Ctrl+Q)"},
    {"tagsFrame", "QFrame", {0, 100}, Any, nullptr, ""},
    {"middleFrame", "QFrame", {320, 0}, {320, Max}, nullptr, ""},
    {"wallpapersListView", "QListView", {0, 0}, Any, nullptr, "Select scene"},
    {"sortByFrame", "QFrame", {0, 30}, Any, nullptr, ""},
    {"sortByLabel", "QLabel", {0, 0}, Any, "Sort by:", ""},
    {"sortByComboBox", "QComboBox", {156, 0}, {156, Max}, nullptr, "Scene order in the list"},
    {"rightFrame", "QFrame", {760, 0}, Any, nullptr, ""},
    {"tabs", "TabWidget", {760, 0}, {760, Max}, nullptr, ""},
    {"bottomBar", "QWidget", {0, 59}, {Max, 59}, nullptr, ""},
    {"showCurrentButton", "QPushButton", {48, 32}, {48, 32}, "", "Select the running scene"},
    {"currentWallpaperWidget", "QWidget", {190, 22}, {210, 22}, nullptr, ""},
    {"currentWallpaperName", "QLabel", {0, 0}, Any, "Loading...", "Current scene name"},
    {"shuffleButton", "QPushButton", {55, 22}, {55, 22}, "", "Random scene switching"},
    {"cycleButton",
     "QPushButton",
     {55, 22},
     {55, 22},
     "",
     "Scene switching at a set interval within the list or playlist from which the scene was launched"},
    {"pauseButton", "QPushButton", {48, 32}, {48, 32}, "", "Pause current scene"},
    {"playButton", "QPushButton", {64, 32}, {64, 32}, "", "Start selected scene"},
    {"nextButton", "QPushButton", {48, 32}, {48, 32}, "", "Start next scene in a list"},
    {"previewButton", "QPushButton", {116, 22}, {136, 22}, "Preview", "Preview selected scene"},
    // Scene information page
    {"SceneInfo", "QWidget", {0, 0}, Any, nullptr, ""},
    {"sceneInfoVideoContainer", "QWidget", {760, 428}, {760, 428}, nullptr, ""},
    {"siImage", "QLabel", {760, 428}, {760, 428}, "", ""},
    {"siVideo", "QGraphicsView", {760, 428}, {760, 428}, nullptr, ""},
    {"widget_14", "QWidget", {0, 0}, Any, nullptr, ""},
    {"siVersionTitle", "QLabel", {0, 0}, Any, "Version:", ""},
    {"siVersionLabel", "QLabel", {0, 0}, Any, "2.0.0", ""},
    {"siSizeTitle", "QLabel", {0, 0}, Any, "Size on disk:", ""},
    {"siSizeLabel", "QLabel", {0, 0}, Any, "0 MB", ""},
    {"siStatusLabel", "QLabel", {130, 0}, {130, Max}, "", ""},
    {"widget_15", "QWidget", {0, 95}, {Max, 95}, nullptr, ""},
    {"siDescription", "QLabel", {0, 0}, Any, "Description", ""},
    {"widget_16", "QWidget", {130, 0}, {130, Max}, nullptr, ""},
    {"siInstallButton", "QPushButton", {0, 22}, {Max, 22}, "Install", "Download and install scene"},
    {"siInstallingLabel", "QLabel", {0, 0}, Any, "Installing...", ""},
    {"siSettingsButton", "QPushButton", {0, 22}, {Max, 22}, "Settings", "Scene settings"},
    {"siUninstallButton",
     "QPushButton",
     {0, 22},
     {Max, 22},
     "Uninstall",
     "The scene will be removed, but you can always reinstall it"},
    // Playlists page
    {"Playlists", "QWidget", {0, 0}, Any, nullptr, ""},
    {"addButtonsContainer", "QWidget", {0, 0}, Any, nullptr, ""},
    {"addToPlaylist", "QPushButton", {157, 55}, {157, 55}, "Add Selected", "Add selected scene to playlist"},
    {"addAllToPlaylist", "QPushButton", {157, 55}, {157, 55}, "Add All", "Add all scenes from list to playlist"},
    {"playlistsContainer", "QWidget", {226, 0}, {226, Max}, nullptr, ""},
    {"playlists", "QListView", {0, 0}, Any, nullptr, "Playlists"},
    {"playlistsButtonsContainer", "QWidget", {0, 26}, {Max, 26}, nullptr, ""},
    {"newPlaylistButton", "QPushButton", {0, 20}, {Max, 20}, "", "Create playlist"},
    {"deletePlaylistButton", "QPushButton", {0, 20}, {Max, 20}, "", "Delete playlist"},
    {"movePlaylistUpButton", "QPushButton", {0, 20}, {Max, 20}, "", "Move playlist up by one position"},
    {"movePlaylistDownButton", "QPushButton", {0, 20}, {Max, 20}, "", "Move playlist down by one position"},
    {"playlistContent", "QWidget", {320, 0}, {320, Max}, nullptr, ""},
    {"playlistView", "QListView", {0, 0}, Any, nullptr, "Scenes in playlist"},
    {"playlistContentButtonsContainer", "QWidget", {0, 26}, {Max, 26}, nullptr, ""},
    {"removeFromPlaylistButton", "QPushButton", {52, 20}, {52, 20}, "", "Remove scene from playlist"},
    {"moveUpInPlaylist", "QPushButton", {52, 20}, {52, 20}, "", "Move scene up by one position"},
    {"moveDownInPlaylist", "QPushButton", {52, 20}, {52, 20}, "", "Move scene down by one position"},
    // Screen saver page
    {"Screensaver", "QWidget", {0, 0}, Any, nullptr, ""},
    {"widget_9", "QWidget", {0, 0}, Any, nullptr, ""},
    {"widget_8", "QWidget", {0, 0}, Any, nullptr, ""},
    {"label", "QLabel", {0, 0}, Any, "Start screen saver when inactive:", ""},
    {"idleTimeoutComboBox", "QComboBox", {250, 0}, Any, nullptr, ""},
    {"requirePasswordCheckBox", "QCheckBox", {0, 0}, Any, "Ask for password on exit", ""},
    {"label_2", "QLabel", {0, 0}, Any, "Keyboard shortcut:", ""},
    {"shortcutEdit", "QKeySequenceEdit", {250, 0}, Any, nullptr, ""},
    {"widget_7", "QWidget", {0, 0}, Any, nullptr, ""},
    {"screensaverPreviewButton", "QPushButton", {0, 0}, Any, "Start Screen Saver", ""},
    {"widget_11", "QWidget", {0, 0}, Any, nullptr, ""},
    {"wallpaperOnlyWarning",
     "QLabel",
     {0, 0},
     Any,
     "When \"wallpaper only\" mode is selected, the screen saver does not start automatically",
     ""},
    {"sysScreensaverWarning", "QLabel", {0, 0}, Any, "System screen saver will not start\nwhile Lumerant is running.", ""},
    // Preferences page
    {"Preferences", "QWidget", {0, 0}, Any, nullptr, ""},
    {"widget_10", "QWidget", {0, 0}, Any, nullptr, ""},
    {"widget_12", "QWidget", {0, 0}, Any, nullptr, ""},
    {"monitorSelectionLabel", "QLabel", {0, 0}, Any, "Monitor selection:", ""},
    {"monitorSelectionCombo", "QComboBox", {0, 0}, Any, nullptr, ""},
    {"operationModeLabel", "QLabel", {0, 0}, Any, "Operation mode:", ""},
    {"widget", "QWidget", {0, 0}, Any, nullptr, ""},
    {"opModeWallpaperAndScreensaver", "QRadioButton", {0, 0}, Any, "Live wallpaper and screen saver", ""},
    {"opModeWallpaperOnly", "QRadioButton", {0, 0}, Any, "Live wallpaper only", ""},
    {"opModeScreensaverOnly", "QRadioButton", {0, 0}, Any, "Screen saver only", ""},
    {"graphicsQualityLabel", "QLabel", {0, 0}, Any, "Graphics quality:", ""},
    {"antialiasingCheckbox", "QCheckBox", {0, 0}, Any, "Antialiasing", ""},
    {"cameraSettingsLabel", "QLabel", {0, 0}, Any, "Change of camera view:", ""},
    {"cameraTransitionCombo", "QComboBox", {0, 0}, Any, nullptr, ""},
    {"onACPowerLabel", "QLabel", {0, 0}, Any, "System load while on AC power:", ""},
    {"onACPowerCombo", "QComboBox", {0, 0}, Any, nullptr, ""},
    {"onBatteryPowerLabel", "QLabel", {0, 0}, Any, "System load while on battery power:", ""},
    {"onBatteryPowerCombo", "QComboBox", {0, 0}, Any, nullptr, ""},
    {"changeWallpapersLabel", "QLabel", {0, 0}, Any, "Change scenes:", ""},
    {"periodComboBox", "QComboBox", {0, 0}, Any, nullptr, ""},
    {"languageLabel", "QLabel", {0, 0}, Any, "Language:", ""},
    {"languageSelectionCombo", "QComboBox", {0, 0}, Any, nullptr, ""},
    {"widget_17", "QWidget", {0, 0}, Any, nullptr, ""},
    {"showWindowCheckBox", "QCheckBox", {0, 0}, Any, "Show this window at startup", ""},
    {"startAtLoginChecbox", "QCheckBox", {0, 0}, Any, "Automatically start at login", ""},
    {"versionLabel", "QLabel", {0, 0}, Any, "Version 1.0.0", ""},
    {"widget_19", "QWidget", {0, 0}, Any, nullptr, ""},
    {"checkForUpdatesButton", "QPushButton", {0, 0}, Any, "Check for Updates", ""},
    {"autoUpdateCheckbox", "QCheckBox", {0, 0}, Any, "Install updates automatically", ""},
    {"widget_18", "QWidget", {0, 0}, Any, nullptr, ""},
    {"revertToDefaultsButton", "QPushButton", {0, 0}, Any, "Revert to Defaults", ""},
    // Sound page
    {"Sound", "QWidget", {0, 0}, Any, nullptr, ""},
    {"widget_2", "QWidget", {0, 0}, Any, nullptr, ""},
    {"widget_3", "QWidget", {400, 0}, Any, nullptr, ""},
    {"vwmLabel", "QLabel", {0, 0}, Any, "Volume in wallpaper mode:", ""},
    {"vwmSlider", "QSlider", {385, 22}, Any, nullptr, ""},
    {"vsmLabel", "QLabel", {0, 0}, Any, "Volume in screen saver mode:", ""},
    {"vsmSlider", "QSlider", {0, 22}, Any, nullptr, ""},
    {"settingsNotice", "QWidget", {0, 0}, Any, nullptr, ""},
    {"settingsNoticeLabel",
     "QLabel",
     {350, 0},
     Any,
     "You can enable or disable specific sounds or music\nin the individual settings of each scene.",
     ""},
};

const std::pair<const char*, const char*> kPolicies[] = {
    {"leftFrame", "Fixed/Preferred"},
    {"tagsFrame", "Preferred/Expanding"},
    {"middleFrame", "Fixed/Preferred"},
    {"currentWallpaperWidget", "Expanding/Preferred"},
    {"sceneInfoVideoContainer", "Fixed/Fixed"},
    {"siImage", "Fixed/Fixed"},
    {"widget_15", "Preferred/Fixed"},
    {"siDescription", "Preferred/Preferred"},
    {"widget_16", "Fixed/Expanding"},
    {"playlistsContainer", "Fixed/Preferred"},
    {"playlistContent", "Fixed/Preferred"},
    {"widget_3", "Fixed/Preferred"},
    {"checkForUpdatesButton", "Expanding/Fixed"},
};

const Qt::Alignment kRightCentred = Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter;
const Qt::Alignment kRightTop = Qt::AlignRight | Qt::AlignTrailing | Qt::AlignTop;

const std::pair<const char*, Qt::Alignment> kAlignments[] = {
    {"sortByLabel", kRightCentred},
    {"currentWallpaperName", Qt::AlignCenter},
    {"siStatusLabel", Qt::AlignCenter},
    {"siDescription", Qt::AlignLeft | Qt::AlignTop},
    {"siInstallingLabel", Qt::AlignCenter},
    {"label", kRightCentred},
    {"label_2", kRightCentred},
    {"wallpaperOnlyWarning", Qt::AlignCenter},
    {"sysScreensaverWarning", Qt::AlignCenter},
    {"monitorSelectionLabel", kRightCentred},
    {"operationModeLabel", kRightTop},
    {"graphicsQualityLabel", kRightCentred},
    {"cameraSettingsLabel", kRightCentred},
    {"onACPowerLabel", kRightCentred},
    {"onBatteryPowerLabel", kRightCentred},
    {"changeWallpapersLabel", kRightCentred},
    {"languageLabel", kRightCentred},
    {"versionLabel", kRightTop},
    {"settingsNoticeLabel", Qt::AlignCenter},
};

struct IconCase
{
    const char* button;
    const char* picture; // the Normal picture; "<picture>_disabled" is the Disabled one
    QSize iconSize;
    bool checkable;
};

const IconCase kIcons[] = {
    {"showCurrentButton", "search", {27, 27}, false},
    {"shuffleButton", "shaffle", {34, 18}, true},
    {"cycleButton", "change", {34, 18}, true},
    {"pauseButton", "pause", {20, 20}, false},
    {"playButton", "play", {20, 20}, false},
    {"nextButton", "next", {20, 20}, false},
    {"newPlaylistButton", "new", {16, 16}, false},
    {"deletePlaylistButton", "delete", {16, 16}, false},
    {"movePlaylistUpButton", "up", {24, 12}, false},
    {"movePlaylistDownButton", "down", {24, 12}, false},
    {"removeFromPlaylistButton", "delete", {16, 16}, false},
    {"moveUpInPlaylist", "up", {24, 12}, false},
    {"moveDownInPlaylist", "down", {24, 12}, false},
};

struct PageCase
{
    const char* page;
    const char* text;
    const char* toolTip;
    const char* picture; // Normal; "<picture>_act" is the Selected one
};

const PageCase kPages[] = {
    {"SceneInfo", "Scene Info", "Detailed information about the selected scene", "tab_sceneinfo"},
    {"Playlists", "Playlists", "Select and edit playlists", "tab_playlists"},
    {"Screensaver", "Screen Saver", "Screen saver mode settings", "tab_screensaver"},
    {"Preferences", "Preferences", "General settings and mode selection", "tab_preferences"},
    {"Sound", "Sounds", "General sound settings", "tab_sound"},
};

QImage Picture(const QString& name)
{
    return QImage(":/Lumerant/Buttons/" + name + "@2x.png").convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The icon's picture for a mode at the size the widget shows it, as drawn on a 2x screen.
QImage IconPicture(const QIcon& icon, QSize size, QIcon::Mode mode)
{
    return icon.pixmap(size, 2.0, mode).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

template <typename T>
T* Find(const QWidget& window, const char* name)
{
    T* object = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(nullptr, object) << name;
    return object;
}

// Marks every text of the form's context, so that a test sees what went through the translator.
class MarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "LumerantClass") != 0)
            return {};
        return Marked(QString::fromUtf8(sourceText));
    }
    static QString Marked(const QString& text) { return "<<" + text + ">>"; }
};
}

TEST_F(LumerantFormTest, WindowIsFixedAt1260By675AndItsContentFits)
{
    Lumerant window;
    EXPECT_EQ("LumerantClass", window.objectName());
    EXPECT_EQ("Lumerant", window.windowTitle());
    EXPECT_EQ(QSize(1260, 675), window.size());
    EXPECT_EQ(QSize(1260, 0), window.minimumSize());
    EXPECT_EQ(QSize(1260, 675), window.maximumSize());
    EXPECT_EQ("Fixed/Fixed", Policies(window.sizePolicy()));

    // The pages, the tab bar and the bottom bar fit the window's height with
    // the program's style, so the size the window asks for never exceeds its
    // maximum (a window manager would get conflicting hints).
    ApplyStyleSheet();
    ShowAndWait(window);
    EXPECT_LE(window.layout()->minimumSize().height(), 675);
    EXPECT_LE(window.minimumHeight(), window.maximumHeight());
    for (const QSize& asked : {QSize(1500, 900), QSize(800, 300)})
    {
        window.resize(asked);
        EXPECT_EQ(QSize(1260, 675), window.size()) << "asked " << asked.width() << "x" << asked.height();
    }
}

TEST_F(LumerantFormTest, EveryObjectHasItsClassSizesAndTexts)
{
    Lumerant window;
    for (const ObjectCase& c : kObjects)
    {
        SCOPED_TRACE(c.name);
        QWidget* widget = Find<QWidget>(window, c.name);
        if (!widget)
            continue;
        EXPECT_STREQ(c.className, widget->metaObject()->className());
        EXPECT_EQ(c.minimum, widget->minimumSize());
        EXPECT_EQ(c.maximum, widget->maximumSize());
        if (c.text)
        {
            EXPECT_EQ(QString::fromUtf8(c.text), widget->property("text").toString());
        }
        EXPECT_EQ(QString::fromUtf8(c.toolTip), widget->toolTip());
    }
    for (const char* name : {"siInstallButton", "siUninstallButton", "addToPlaylist", "addAllToPlaylist"})
        EXPECT_NE(nullptr, dynamic_cast<CustomIconButton*>(Find<QWidget>(window, name))) << name;
    for (const auto& [name, policies] : kPolicies)
        EXPECT_EQ(policies, Policies(Find<QWidget>(window, name)->sizePolicy())) << name;
    for (const auto& [name, alignment] : kAlignments)
        EXPECT_EQ(alignment, Find<QLabel>(window, name)->alignment()) << name;
    EXPECT_TRUE(Find<QLabel>(window, "siDescription")->wordWrap());
}

TEST_F(LumerantFormTest, LayoutsHoldTheirItemsInOrderWithSpacingAndMargins)
{
    Lumerant window;
    for (const LayoutCase& c : kLayouts)
    {
        SCOPED_TRACE(c.name);
        QLayout* layout = window.findChild<QLayout*>(QString::fromLatin1(c.name));
        ASSERT_NE(nullptr, layout);
        ASSERT_NE(nullptr, layout->parentWidget());
        EXPECT_EQ(QString::fromLatin1(c.owner), layout->parentWidget()->objectName());
        EXPECT_EQ(layout, layout->parentWidget()->layout());
        EXPECT_EQ(c.items, Items(layout));
        if (c.spacing >= 0)
        {
            EXPECT_EQ(c.spacing, layout->spacing());
            EXPECT_EQ(c.margins, layout->contentsMargins());
        }
        else
        {
            auto* grid = static_cast<QGridLayout*>(layout);
            EXPECT_EQ(10, grid->horizontalSpacing());
            EXPECT_EQ(12, grid->verticalSpacing());
            EXPECT_EQ(QMargins(), grid->contentsMargins());
        }
    }
    EXPECT_EQ(QLayout::SetDefaultConstraint, Find<QFrame>(window, "leftFrame")->layout()->sizeConstraint());

    // The revert button's row sets only its top margin; the others are the style's.
    QLayout* revertRow = window.findChild<QLayout*>("horizontalLayout_23");
    ASSERT_NE(nullptr, revertRow);
    EXPECT_EQ(0, revertRow->spacing());
    EXPECT_EQ(QStringList({"0x0 Expanding/Minimum", "revertToDefaultsButton", "0x0 Expanding/Minimum"}),
              Items(revertRow));
    QWidget probe(Find<QWidget>(window, "widget_12"));
    const QMargins styleMargins = (new QHBoxLayout(&probe))->contentsMargins();
    EXPECT_EQ(QMargins(styleMargins.left(), 18, styleMargins.right(), styleMargins.bottom()),
              revertRow->contentsMargins());
}

TEST_F(LumerantFormTest, FramesListsAndControlsCarryTheirSettings)
{
    Lumerant window;
    EXPECT_EQ(QFrame::Raised, Find<QFrame>(window, "tagsFrame")->frameShadow());
    EXPECT_EQ(nullptr, Find<QFrame>(window, "tagsFrame")->layout()) << "tag buttons are placed at run time";
    EXPECT_EQ(0, Find<QFrame>(window, "middleFrame")->lineWidth());
    for (const char* name : {"sortByFrame", "rightFrame"})
    {
        EXPECT_EQ(QFrame::NoFrame, Find<QFrame>(window, name)->frameShape()) << name;
        EXPECT_EQ(QFrame::Raised, Find<QFrame>(window, name)->frameShadow()) << name;
    }
    EXPECT_EQ(0, Find<QFrame>(window, "rightFrame")->lineWidth());

    for (const char* name : {"wallpapersListView", "playlistView"})
    {
        SCOPED_TRACE(name);
        const QListView* list = Find<QListView>(window, name);
        EXPECT_EQ(QFrame::NoFrame, list->frameShape());
        EXPECT_EQ(QFrame::Plain, list->frameShadow());
        EXPECT_EQ(0, list->lineWidth());
        EXPECT_EQ(Qt::ScrollBarAlwaysOn, list->verticalScrollBarPolicy());
        EXPECT_EQ(Qt::ScrollBarAlwaysOff, list->horizontalScrollBarPolicy());
        EXPECT_TRUE(list->dragEnabled());
        EXPECT_EQ(QAbstractItemView::InternalMove, list->dragDropMode());
        EXPECT_EQ(Qt::MoveAction, list->defaultDropAction());
        EXPECT_FALSE(list->alternatingRowColors());
        EXPECT_EQ(QSize(142, 80), list->iconSize());
        EXPECT_EQ(QAbstractItemView::ScrollPerPixel, list->verticalScrollMode());
        EXPECT_EQ(QSize(0, 86), list->gridSize());
        EXPECT_TRUE(list->uniformItemSizes());
        EXPECT_TRUE(list->wordWrap());
    }
    const QListView* playlists = Find<QListView>(window, "playlists");
    EXPECT_EQ(QFrame::NoFrame, playlists->frameShape());
    EXPECT_EQ(QFrame::Plain, playlists->frameShadow());
    EXPECT_EQ(Qt::ScrollBarAlwaysOff, playlists->horizontalScrollBarPolicy());
    EXPECT_EQ(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed, playlists->editTriggers())
        << "names are edited in place, never on a single click";
    EXPECT_EQ(QAbstractItemView::InternalMove, playlists->dragDropMode());
    EXPECT_EQ(Qt::MoveAction, playlists->defaultDropAction());
    EXPECT_EQ(QListView::Snap, playlists->movement());
    EXPECT_TRUE(playlists->wordWrap());

    // The picture and the video lie over each other in their container, the video on top.
    QWidget* container = Find<QWidget>(window, "sceneInfoVideoContainer");
    EXPECT_EQ(nullptr, container->layout());
    const QWidgetList stack = {Find<QWidget>(window, "siImage"), Find<QWidget>(window, "siVideo")};
    for (QWidget* child : stack)
    {
        EXPECT_EQ(container, child->parentWidget()) << child->objectName().toStdString();
        EXPECT_EQ(QRect(0, 0, 760, 428), child->geometry()) << child->objectName().toStdString();
    }
    EXPECT_LT(container->children().indexOf(stack[0]), container->children().indexOf(stack[1]));
    const QGraphicsView* video = Find<QGraphicsView>(window, "siVideo");
    EXPECT_EQ(QFrame::NoFrame, video->frameShape());
    EXPECT_EQ(Qt::ScrollBarAlwaysOff, video->verticalScrollBarPolicy());
    EXPECT_EQ(Qt::ScrollBarAlwaysOff, video->horizontalScrollBarPolicy());

    for (const char* name : {"monitorSelectionCombo", "onACPowerCombo", "onBatteryPowerCombo", "periodComboBox",
                             "languageSelectionCombo"})
        EXPECT_EQ(QComboBox::AdjustToContents, Find<QComboBox>(window, name)->sizeAdjustPolicy()) << name;
    EXPECT_EQ(QComboBox::AdjustToContentsOnFirstShow,
              Find<QComboBox>(window, "cameraTransitionCombo")->sizeAdjustPolicy());
    for (QComboBox* combo : window.findChildren<QComboBox*>())
        EXPECT_EQ(0, combo->count()) << combo->objectName().toStdString() << " is filled at run time";

    const QKeySequenceEdit* shortcut = Find<QKeySequenceEdit>(window, "shortcutEdit");
    EXPECT_TRUE(shortcut->property("clearButtonEnabled").toBool());
    EXPECT_EQ(1, shortcut->property("maximumSequenceLength").toInt());

    for (const char* name : {"vwmSlider", "vsmSlider"})
    {
        const QSlider* slider = Find<QSlider>(window, name);
        EXPECT_EQ(Qt::Horizontal, slider->orientation()) << name;
        EXPECT_EQ(0, slider->minimum()) << name;
        EXPECT_EQ(100, slider->maximum()) << name;
        EXPECT_EQ(0, slider->value()) << name;
    }
    EXPECT_TRUE(Find<QAbstractButton>(window, "allWallpapersButton")->isCheckable());
}

TEST_F(LumerantFormTest, IconButtonsShowTheirPicturesAtTheirSizes)
{
    Lumerant window;
    for (const IconCase& c : kIcons)
    {
        SCOPED_TRACE(c.button);
        const QAbstractButton* button = Find<QAbstractButton>(window, c.button);
        EXPECT_EQ(c.iconSize, button->iconSize());
        EXPECT_EQ(c.checkable, button->isCheckable());
        const QString picture = QString::fromLatin1(c.picture);
        EXPECT_EQ(c.iconSize * 2, Picture(picture).size()) << "pictures are drawn for a 2x screen";
        EXPECT_EQ(c.iconSize * 2, Picture(picture + "_disabled").size());
        EXPECT_EQ(Picture(picture), IconPicture(button->icon(), c.iconSize, QIcon::Normal));
        EXPECT_EQ(Picture(picture + "_disabled"), IconPicture(button->icon(), c.iconSize, QIcon::Disabled));
        EXPECT_NE(Picture(picture), Picture(picture + "_disabled"));
    }
}

TEST_F(LumerantFormTest, FivePagesInTabOrderWithTextsTipsAndIconsAndTheFirstIsCurrent)
{
    Lumerant window;
    const TabWidget* tabs = Find<TabWidget>(window, "tabs");
    ASSERT_NE(nullptr, tabs);
    EXPECT_EQ(QSize(32, 32), tabs->iconSize());
    EXPECT_FALSE(tabs->usesScrollButtons());
    EXPECT_EQ(0, tabs->currentIndex());
    ASSERT_EQ(5, tabs->count());
    for (int i = 0; i < tabs->count(); ++i)
    {
        const PageCase& c = kPages[i];
        SCOPED_TRACE(c.page);
        EXPECT_EQ(QString::fromLatin1(c.page), tabs->widget(i)->objectName());
        EXPECT_EQ(QString::fromUtf8(c.text), tabs->tabText(i));
        EXPECT_EQ(QString::fromUtf8(c.toolTip), tabs->tabToolTip(i));
        const QString picture = QString::fromLatin1(c.picture);
        ASSERT_EQ(QSize(64, 64), Picture(picture).size());
        ASSERT_EQ(QSize(64, 64), Picture(picture + "_act").size());
        EXPECT_EQ(Picture(picture), IconPicture(tabs->tabIcon(i), QSize(32, 32), QIcon::Normal));
        EXPECT_EQ(Picture(picture + "_act"), IconPicture(tabs->tabIcon(i), QSize(32, 32), QIcon::Selected));
    }
}

TEST_F(LumerantFormTest, RetranslatingReplacesEveryTextInPlace)
{
    Lumerant window;
    const QWidgetList widgets = window.findChildren<QWidget*>();
    std::map<QWidget*, std::pair<QString, QString>> before; // text, tool tip
    for (QWidget* widget : widgets)
        before[widget] = {widget->property("text").toString(), widget->toolTip()};
    QTabWidget* tabs = window.ui->tabs;
    QStringList tabTexts, tabTips;
    for (int i = 0; i < tabs->count(); ++i)
    {
        tabTexts << tabs->tabText(i);
        tabTips << tabs->tabToolTip(i);
    }

    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    window.ui->retranslateUi(&window);

    EXPECT_EQ(widgets, window.findChildren<QWidget*>()) << "no widget is rebuilt";
    EXPECT_EQ(MarkingTranslator::Marked("Lumerant"), window.windowTitle());
    int texts = 0;
    for (QWidget* widget : widgets)
    {
        SCOPED_TRACE(widget->objectName().toStdString());
        const auto& [text, toolTip] = before[widget];
        if (!text.isEmpty())
        {
            ++texts;
            EXPECT_EQ(MarkingTranslator::Marked(text), widget->property("text").toString());
        }
        if (!toolTip.isEmpty())
        {
            EXPECT_EQ(MarkingTranslator::Marked(toolTip), widget->toolTip());
        }
    }
    int formTexts = 0;
    for (const ObjectCase& c : kObjects)
        formTexts += c.text && *c.text ? 1 : 0;
    EXPECT_EQ(formTexts, texts) << "every text of the form was seen";
    for (int i = 0; i < tabs->count(); ++i)
    {
        EXPECT_EQ(MarkingTranslator::Marked(tabTexts[i]), tabs->tabText(i));
        EXPECT_EQ(MarkingTranslator::Marked(tabTips[i]), tabs->tabToolTip(i));
    }
    EXPECT_EQ(window.ui->tabs, tabs);
    QCoreApplication::removeTranslator(&translator);
}
