#include "RunningScene.h"
#include "SceneListTest.h"

#include <WallpaperListModel.h>

#include <QIcon>
#include <QMimeData>
#include <QSignalSpy>

namespace
{
using Roles = WallpaperListModel::Role;

class WallpaperListModelTest : public SceneListTest
{
protected:
    // A list of products named by the letters, ids 1, 2, ...
    static PSProductListPtr Letters(const QString& letters)
    {
        auto list = std::make_shared<PSProductList>();
        for (int i = 0; i < letters.size(); ++i)
            list->Add(MakeProduct(i + 1, letters.mid(i, 1)));
        return list;
    }

    static QString Names(const PSProductList& list)
    {
        QString names;
        for (size_t i = 0; i < list.Size(); ++i)
            names += list.At(i)->GetName();
        return names;
    }
};
}

TEST_F(WallpaperListModelTest, ProductRowsAnswerTheirRolesFromTheCatalogueAndTheirContent)
{
    WritePicture(QStringLiteral("Wallpapers/Builtin@2x.jpg"), {40, 20}, Qt::red);
    WritePicture(QStringLiteral("Wallpapers/Seal@2x.png"), {32, 32}, Qt::blue);
    RegisterContent("LumerantWin.fresh");
    RegisterContent("LumerantWin.ready", "1.0.2");
    RegisterContent("LumerantWin.stale", "0.9");
    WallpaperListModel model;
    model.m_products = std::make_shared<PSProductList>();
    model.m_products->Add(MakeProduct(11, QStringLiteral("Builtin"), "", QStringLiteral("Seal")));
    model.m_products->Add(MakeProduct(12, QStringLiteral("Fresh"), "LumerantWin.fresh"));
    model.m_products->Add(MakeProduct(13, QStringLiteral("Ready"), "LumerantWin.ready"));
    model.m_products->Add(MakeProduct(14, QStringLiteral("Stale"), "LumerantWin.stale"));
    ASSERT_EQ(4, model.rowCount());

    struct Case
    {
        int row;
        QString name;
        int state;
        bool badge;
    };
    const Case cases[] = {
        {0, "Builtin", 5, true},
        {1, "Fresh", 1, false},
        {2, "Ready", 5, false},
        // Installed, but in a version this release cannot play.
        {3, "Stale", 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name.toStdString());
        const QModelIndex index = model.index(c.row);
        EXPECT_EQ(c.name, model.data(index, Qt::DisplayRole).toString());
        EXPECT_EQ(QSize(0, 86), model.data(index, Qt::SizeHintRole).toSize());
        EXPECT_EQ(c.state, model.data(index, Roles::ContentStateRole).toInt());
        EXPECT_EQ(false, model.data(index, Roles::IsCurrentRole).toBool());
        EXPECT_EQ(11 + c.row, model.data(index, Roles::ProductIdRole).toInt());
        const QVariant badge = model.data(index, Roles::BadgeRole);
        ASSERT_TRUE(badge.canConvert<QPixmap>());
        EXPECT_EQ(c.badge, !badge.value<QPixmap>().isNull());
        EXPECT_FALSE(model.data(index, Qt::ToolTipRole).isValid());
    }
    // The thumbnail, for the normal and the selected look.
    const QIcon icon = model.data(model.index(0), Qt::DecorationRole).value<QIcon>();
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Selected})
        EXPECT_TRUE(Near(Qt::red, icon.pixmap(QSize(40, 20), mode).toImage().pixelColor(5, 5))) << mode;


    // The owner shortened the list and has not refreshed the view yet.
    const QModelIndex last = model.index(3);
    model.m_products->RemoveAt(3);
    EXPECT_FALSE(model.data(last, Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.data(last, Roles::ContentStateRole).isValid());
}

TEST_F(WallpaperListModelTest, PlaceholderRowStandsInForAnEmptyList)
{
    WallpaperListModel model;
    EXPECT_EQ(0, model.rowCount()) << "no list";
    model.m_showPlaceholder = true;
    model.m_placeholderText = QStringLiteral("This playlist is currently empty");
    for (const PSProductListPtr& list : {PSProductListPtr(), std::make_shared<PSProductList>()})
    {
        model.m_products = list;
        ASSERT_EQ(1, model.rowCount());
        const QModelIndex row = model.index(0);
        EXPECT_EQ(model.m_placeholderText, model.data(row, Qt::DisplayRole).toString());
        EXPECT_EQ(QSize(0, 86), model.data(row, Qt::SizeHintRole).toSize());
        EXPECT_EQ(0, model.data(row, Roles::ContentStateRole).toInt());
        EXPECT_EQ(0, model.data(row, Roles::ProductIdRole).toInt());
        EXPECT_FALSE(model.data(row, Roles::IsCurrentRole).toBool());
        EXPECT_FALSE(model.data(row, Qt::DecorationRole).isValid());
        EXPECT_FALSE(model.data(row, Roles::BadgeRole).isValid());
    }
}

TEST_F(WallpaperListModelTest, OnlyTheRunningSceneIsCurrentAndOnlyWhileMarking)
{
    WallpaperListModel model;
    model.m_products = std::make_shared<PSProductList>();
    model.m_products->Add(MakeProduct(1, QStringLiteral("A")));
    const PSProductPtr running =
        MakeProduct(2, QStringLiteral("B"), "", QString(), QString::fromLatin1(TestSceneWallpaper::kClassName));
    RunScene(running);
    model.m_products->Add(running);
    model.m_products->Add(MakeProduct(3, QStringLiteral("C")));
    model.m_products->Add(MakeProduct(2, QStringLiteral("B"))); // same id, another object

    auto current = [&model] {
        QString marks;
        for (int row = 0; row < model.rowCount(); ++row)
            marks += model.data(model.index(row), Roles::IsCurrentRole).toBool() ? 'x' : '-';
        return marks;
    };
    EXPECT_EQ(QStringLiteral("----"), current());
    model.m_markCurrentProduct = true;
    EXPECT_EQ(QStringLiteral("-x--"), current());

    // No such scene class: the controller keeps the product as current, but it does not run.
    ScreensaverController::Instance()->SetCurrentProduct(model.m_products->At(0), false);
    ASSERT_EQ(model.m_products->At(0), ScreensaverController::Instance()->GetCurrentProduct());
    EXPECT_EQ(QStringLiteral("----"), current()) << "a scene that could not start is not marked";
}

TEST_F(WallpaperListModelTest, MovesCarryTheBlockOverInOrderOrAreRefused)
{
    struct Case
    {
        const char* name;
        int source;
        int count;
        int destination;
        QString result; // empty: refused
    };
    const Case cases[] = {
        {"two rows up", 3, 2, 1, "ADEBC"},
        {"two rows down", 0, 2, 4, "CDABE"},
        {"a row first", 2, 1, 0, "CABDE"},
        {"the first row last", 0, 1, 5, "BCDEA"},
        {"the last row first", 4, 1, 0, "EABCD"},
        {"onto itself", 2, 1, 2, ""},
        {"just after itself", 2, 1, 3, ""},
        {"into its own block", 1, 3, 3, ""},
        {"no rows", 1, 0, 4, ""},
        {"negative count", 3, -1, 0, ""},
        {"negative source", -1, 1, 3, ""},
        {"block beyond the end", 4, 2, 0, ""},
        {"destination beyond the end", 1, 1, 6, ""},
        {"negative destination", 1, 1, -1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WallpaperListModel model;
        const PSProductListPtr owners = Letters(QStringLiteral("ABCDE"));
        model.m_products = owners;
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        const bool accepted = model.moveRows(QModelIndex(), c.source, c.count, QModelIndex(), c.destination);
        EXPECT_EQ(!c.result.isEmpty(), accepted);
        EXPECT_EQ(c.result.isEmpty() ? QStringLiteral("ABCDE") : c.result, Names(*owners)) << "the owner's list";
        ASSERT_EQ(accepted ? 1 : 0, moved.count());
        if (accepted)
        {
            // What the playlist editor reads to select the moved row.
            EXPECT_EQ(c.source, moved[0][1].toInt());
            EXPECT_EQ(c.source + c.count - 1, moved[0][2].toInt());
            EXPECT_EQ(c.destination, moved[0][4].toInt());
        }
    }

    WallpaperListModel model;
    model.m_products = Letters(QStringLiteral("ABC"));
    const QModelIndex child = model.index(0);
    EXPECT_FALSE(model.moveRows(child, 0, 1, QModelIndex(), 2)) << "rows have no children";
    EXPECT_FALSE(model.moveRows(QModelIndex(), 0, 1, child, 2));
    // The placeholder row stays first, whatever the list holds.
    model.m_showPlaceholder = true;
    EXPECT_FALSE(model.moveRows(QModelIndex(), 0, 1, QModelIndex(), 2));
    EXPECT_FALSE(model.moveRows(QModelIndex(), 2, 1, QModelIndex(), 0));
    EXPECT_EQ(QStringLiteral("ABC"), Names(*model.m_products));
}

TEST_F(WallpaperListModelTest, RemovalsStayInsideTheList)
{
    struct Case
    {
        const char* name;
        int row;
        int count;
        bool accepted;
        QString result;
    };
    const Case cases[] = {
        {"two inside", 1, 2, true, "ADE"},
        {"up to the end", 3, 2, true, "ABC"},
        {"none", 2, 0, true, "ABCDE"},
        {"at the list size", 5, 1, false, "ABCDE"},
        {"beyond the end", 4, 2, false, "ABCDE"},
        {"negative row", -1, 1, false, "ABCDE"},
        {"negative count", 1, -1, false, "ABCDE"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WallpaperListModel model;
        model.m_products = Letters(QStringLiteral("ABCDE"));
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        EXPECT_EQ(c.accepted, model.removeRows(c.row, c.count));
        EXPECT_EQ(c.result, Names(*model.m_products));
        EXPECT_EQ(c.accepted && c.count > 0 ? 1 : 0, removed.count());
    }
    WallpaperListModel model;
    EXPECT_FALSE(model.removeRows(0, 0)) << "no list";
    model.m_products = Letters(QStringLiteral("AB"));
    EXPECT_FALSE(model.removeRows(0, 1, model.index(0)));
}

TEST_F(WallpaperListModelTest, OnlyMovesOfPlaylistDataAreDropped)
{
    WallpaperListModel model;
    model.m_products = Letters(QStringLiteral("AB"));
    const QModelIndex row = model.index(0);
    const Qt::ItemFlags plain = model.QAbstractListModel::flags(row);
    EXPECT_EQ(plain, model.flags(row));
    EXPECT_FALSE(model.flags(QModelIndex()) & Qt::ItemIsDropEnabled);
    EXPECT_EQ(Qt::IgnoreAction, model.supportedDropActions());

    model.m_dragEnabled = true;
    EXPECT_EQ(plain | Qt::ItemIsDragEnabled, model.flags(row));
    EXPECT_TRUE(model.flags(QModelIndex()) & Qt::ItemIsDropEnabled);
    EXPECT_EQ(Qt::MoveAction, model.supportedDropActions());
    EXPECT_EQ(QStringList{"application/com.orvella.playlist_data"}, model.mimeTypes());

    // The dragged rows travel under the playlist type.
    const std::unique_ptr<QMimeData> dragged(model.mimeData({row}));
    ASSERT_TRUE(dragged);
    EXPECT_TRUE(model.canDropMimeData(dragged.get(), Qt::MoveAction, 1, 0, QModelIndex()));
    EXPECT_FALSE(model.canDropMimeData(dragged.get(), Qt::CopyAction, 1, 0, QModelIndex()));
    QMimeData foreign;
    foreign.setText(QStringLiteral("A"));
    EXPECT_FALSE(model.canDropMimeData(&foreign, Qt::MoveAction, 1, 0, QModelIndex()));

    // The placeholder row takes neither drags nor drops.
    WallpaperListModel empty;
    empty.m_dragEnabled = true;
    empty.m_showPlaceholder = true;
    EXPECT_EQ(empty.QAbstractListModel::flags(empty.index(0)), empty.flags(empty.index(0)));
}

TEST_F(WallpaperListModelTest, RefreshRepaintsEveryRowAndFollowsRemovedContent)
{
    WallpaperListModel model;
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.RefreshAll();
    EXPECT_EQ(0, changed.count()) << "no rows, nothing to repaint";

    model.m_products = Letters(QStringLiteral("ABC"));
    model.RefreshAll();
    ASSERT_EQ(1, changed.count());
    EXPECT_EQ(model.index(0), changed[0][0].toModelIndex());
    EXPECT_EQ(model.index(2), changed[0][1].toModelIndex());
    EXPECT_TRUE(changed[0][2].value<QList<int>>().isEmpty()) << "all roles";

    emit Store::Instance()->DeinstallationFinished(RegisterContent("LumerantWin.gone"));
    EXPECT_EQ(2, changed.count());
}
