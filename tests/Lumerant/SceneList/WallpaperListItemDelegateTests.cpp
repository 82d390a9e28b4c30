#include "RunningScene.h"
#include "SceneListTest.h"

#include <WallpaperListItemDelegate.h>
#include <WallpaperListItemWidget.h>
#include <WallpaperListModel.h>

#include <QListView>
#include <QPushButton>
#include <QSignalSpy>

namespace
{
const QColor kThumbnail(200, 30, 30);
const QColor kBadge(30, 30, 200);
const QColor kPlay(30, 200, 30);

// A scene list as the main window sets one up: model, painter, the
// selection model handed to the painter and a row widget on every row.
class WallpaperListItemDelegateTest : public SceneListTest
{
protected:
    void SetUp() override
    {
        WritePicture(QStringLiteral("Wallpapers/First@2x.jpg"), {200, 112}, kThumbnail);
        WritePicture(QStringLiteral("Wallpapers/Second@2x.jpg"), {200, 112}, kThumbnail);
        // 40 by 40 pixels for two device pixels each: 20 by 20 in the row.
        WritePicture(QStringLiteral("Wallpapers/Seal@2x.png"), {40, 40}, kBadge);
        WritePicture(QStringLiteral("Wallpapers/Badge_Play@2x.png"), {24, 24}, kPlay);
        m_View.setObjectName(QStringLiteral("wallpapersListView"));
        m_View.setIconSize(QSize(100, 56));
        m_View.resize(400, 2 * 86 + 4);
        m_View.setModel(&m_Model);
        m_View.setItemDelegate(&m_Delegate);
        m_Delegate.m_selectionModel = m_View.selectionModel();
        QObject::connect(&m_Delegate, &WallpaperListItemDelegate::ItemWidgetUIUpdated, &m_Model,
                         &WallpaperListModel::RefreshAll);
    }

    void Show(const PSProductListPtr& list)
    {
        m_Model.m_products = list;
        for (int row = 0; row < m_Model.rowCount(); ++row)
            m_View.openPersistentEditor(m_Model.index(row));
        ShowAndWait(m_View);
    }

    WallpaperListItemWidget* RowWidget(int row) const
    {
        return qobject_cast<WallpaperListItemWidget*>(m_View.indexWidget(m_Model.index(row)));
    }

    QListView m_View;
    WallpaperListModel m_Model;
    WallpaperListItemDelegate m_Delegate;
};
}

TEST_F(WallpaperListItemDelegateTest, RowsShowThumbnailNameBadgeAndThePlayBadgeOfTheRunningScene)
{
    ApplyStyleSheet();
    const PSProductPtr first = MakeProduct(1, QStringLiteral("First"), "", QStringLiteral("Seal"));
    const PSProductPtr second = MakeProduct(2, QStringLiteral("Second"), "", QStringLiteral("Seal"),
                                            QString::fromLatin1(TestSceneWallpaper::kClassName));
    RunScene(second);
    const PSProductListPtr list = AllProducts({first, second});
    m_Model.m_markCurrentProduct = true;
    Show(list);

    const QImage rows = Grab(m_View.viewport());
    for (int row : {0, 1})
    {
        SCOPED_TRACE(row);
        const QRect rect = m_View.visualRect(m_Model.index(row));
        EXPECT_TRUE(Near(kThumbnail, rows.pixelColor(rect.left() + 30, rect.top() + 20)))
            << "thumbnail: " << Rgb(rows.pixelColor(rect.left() + 30, rect.top() + 20)).toStdString();
        // Badges sit at x = left + 2, y = bottom - height - 3.
        const QColor corner = rows.pixelColor(rect.left() + 2 + 2, rect.bottom() - 3 - 2);
        const QColor badge = rows.pixelColor(rect.left() + 2 + 17, rect.bottom() - 3 - 17);
        EXPECT_EQ(Rgb(row == 1 ? kPlay : kBadge), Rgb(corner)) << "the play badge covers the badge";
        EXPECT_EQ(Rgb(kBadge), Rgb(badge)) << "beyond the play badge";
        // The name: light text right of the thumbnail, in the top part of the row.
        int light = 0;
        for (int y = rect.top(); y < rect.bottom() - 32; ++y)
            for (int x = rect.left() + 100 + 8; x < rect.left() + 200; ++x)
                light += rows.pixelColor(x, y).lightness() > 160 ? 1 : 0;
        EXPECT_GT(light, 20) << "the name";
    }

    m_Model.m_markCurrentProduct = false;
    m_Model.RefreshAll();
    const QImage unmarked = Grab(m_View.viewport());
    const QRect second_rect = m_View.visualRect(m_Model.index(1));
    EXPECT_EQ(Rgb(kBadge), Rgb(unmarked.pixelColor(second_rect.left() + 4, second_rect.bottom() - 5)));
}

TEST_F(WallpaperListItemDelegateTest, PlaceholderRowIsCentredOrangeTextOnly)
{
    ApplyStyleSheet();
    m_Model.m_showPlaceholder = true;
    m_Model.m_placeholderText = QStringLiteral("This playlist is currently empty");
    Show(std::make_shared<PSProductList>());

    const QImage image = Grab(m_View.viewport());
    const QRect rect = m_View.visualRect(m_Model.index(0));
    QRect orange;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
    {
        for (int x = rect.left(); x <= rect.right(); ++x)
        {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.red() > 200 && pixel.green() > 110 && pixel.green() < 190 && pixel.blue() < 100)
                orange |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_FALSE(orange.isEmpty()) << "orange text";
    EXPECT_NEAR(rect.center().x(), orange.center().x(), 3);
    EXPECT_NEAR(rect.center().y(), orange.center().y(), 3);
    ASSERT_NE(nullptr, RowWidget(0));
    EXPECT_EQ(nullptr, RowWidget(0)->GetProduct());
}

TEST_F(WallpaperListItemDelegateTest, RowWidgetsSitAlongTheBottomAndFollowTheSelection)
{
    const PSProductListPtr list = AllProducts({MakeProduct(1, QStringLiteral("First")), MakeProduct(2, QStringLiteral("Second"))});
    // The row that was selected before the row widgets were made starts large.
    m_Model.m_products = list;
    m_View.setCurrentIndex(m_Model.index(1));
    Show(list);
    ASSERT_NE(nullptr, RowWidget(0));
    EXPECT_FALSE(RowWidget(0)->IsSelected());
    EXPECT_TRUE(RowWidget(1)->IsSelected());

    for (int row : {0, 1})
    {
        const QRect rect = m_View.visualRect(m_Model.index(row));
        const QRect expected(QPoint(rect.left() + 100 + 4, rect.top() + 54), QPoint(rect.right() - 2, rect.bottom() - 10));
        EXPECT_EQ(expected, RowWidget(row)->geometry()) << row;
    }

    m_View.setCurrentIndex(m_Model.index(0));
    EXPECT_TRUE(RowWidget(0)->IsSelected());
    EXPECT_FALSE(RowWidget(1)->IsSelected());
    EXPECT_TRUE(RowWidget(0)->findChild<QPushButton*>(QStringLiteral("settingsButton"))->isVisibleTo(RowWidget(0)));
}

TEST_F(WallpaperListItemDelegateTest, RowSignalsReachTheListOwner)
{
    const PSProductPtr first = MakeProduct(1, QStringLiteral("First"));
    Show(AllProducts({first}));
    QSignalSpy settings(&m_Delegate, &WallpaperListItemDelegate::SettingsButtonClicked);
    QSignalSpy uninstall(&m_Delegate, &WallpaperListItemDelegate::UninstallButtonClicked);
    QSignalSpy updated(&m_Delegate, &WallpaperListItemDelegate::ItemWidgetUIUpdated);
    QSignalSpy repainted(&m_Model, &QAbstractItemModel::dataChanged);
    WallpaperListItemWidget* row = RowWidget(0);
    row->findChild<QPushButton*>(QStringLiteral("settingsButtonSmall"))->click();
    row->findChild<QPushButton*>(QStringLiteral("uninstallButton"))->click();
    emit m_Delegate.OnSceneInfoShown(first);

    ASSERT_EQ(1, settings.count());
    EXPECT_EQ(first, settings[0][0].value<PSProductPtr>());
    EXPECT_EQ(1, uninstall.count());
    EXPECT_EQ(1, updated.count()) << "the scene information shown updates the buttons";
    EXPECT_EQ(1, repainted.count());

    // The row widget goes with the next turn of the event loop.
    QPointer<WallpaperListItemWidget> closed = row;
    m_View.closePersistentEditor(m_Model.index(0));
    EXPECT_FALSE(closed.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
}

TEST_F(WallpaperListItemDelegateTest, RowsAreOfOneHeightAndTheNameSitsTopLeft)
{
    m_Model.m_products = AllProducts({MakeProduct(1, QStringLiteral("First"))});
    QStyleOptionViewItem option;
    EXPECT_EQ(QSize(0, 86), m_Delegate.sizeHint(option, m_Model.index(0)));

    struct Probe : WallpaperListItemDelegate
    {
        using WallpaperListItemDelegate::initStyleOption;
    };
    Probe probe;
    option.decorationPosition = QStyleOptionViewItem::Right;
    probe.initStyleOption(&option, m_Model.index(0));
    EXPECT_EQ(Qt::AlignLeft | Qt::AlignTop, option.displayAlignment);
    EXPECT_EQ(QStyleOptionViewItem::Left, option.decorationPosition);
    EXPECT_EQ(QStringLiteral("First"), option.text);
}
