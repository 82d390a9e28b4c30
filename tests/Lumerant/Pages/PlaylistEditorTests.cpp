// The playlists page: which playlist it opens on, what its buttons store,
// when the add buttons are offered, and the current-playlist mark.
#include "Lumerant/SceneList/SceneListTest.h"

#include <PlaylistController.h>
#include <PlaylistEditor.h>
#include <PlaylistTableItemDelegate.h>
#include <Settings.h>
#include <WallpaperListModel.h>
#include <ui_Lumerant.h>

#include <QPainter>
#include <QSettings>
#include <QStandardItemModel>

#include <memory>
#include <vector>

namespace
{
using PlaylistInfo = PlaylistController::PlaylistInfo;

class PlaylistEditorTest : public SceneListTest
{
protected:
    PlaylistEditorTest()
    {
        m_Form.setupUi(&m_Window);
        AllProducts({MakeProduct(10, "Alpha"), MakeProduct(11, "Beta"), MakeProduct(12, "Gamma")});
        AddPlaylist(100, "One", {10, 11});
        AddPlaylist(101, "Two", {12});
        AddPlaylist(102, "Three", {11, 12});
        PlaylistController::Instance()->SavePlaylists();
    }

    ~PlaylistEditorTest() override
    {
        m_Editor.reset();
        delete PlaylistController::Instance();
    }

    static void AddPlaylist(int id, const QString& name, std::vector<int> ids)
    {
        PlaylistInfo info;
        info.id = id;
        info.name = name;
        info.productIds = std::move(ids);
        PlaylistController::Instance()->GetPlaylists().push_back(info);
    }

    PlaylistEditor& Open(int currentPlaylistId, bool playlistMode = false)
    {
        Settings::Instance()->SetPlaylistID(currentPlaylistId);
        m_Editor = std::make_unique<PlaylistEditor>(&m_Form);
        m_Editor->m_playlistMode = playlistMode;
        m_Editor->RestoreWallpaperSelection();
        m_Editor->UpdateWallpaperButtons();
        m_Editor->UpdateAddButtons();
        return *m_Editor;
    }

    void Invoke(const char* slot) { ASSERT_TRUE(QMetaObject::invokeMethod(m_Editor.get(), slot)); }

    WallpaperListModel& Content() { return *qobject_cast<WallpaperListModel*>(m_Form.playlistView->model()); }
    std::vector<int> ContentIds() { return Content().m_products->GetIds(); }
    int SelectedPlaylistRow() const { return m_Form.playlists->currentIndex().row(); }

    // The playlists as the settings hold them.
    static std::vector<PlaylistInfo> Stored()
    {
        std::vector<PlaylistInfo> stored;
        for (const QVariant& element : QSettings().value(QStringLiteral("Playlists/List")).toList())
            stored.push_back(element.value<PlaylistInfo>());
        return stored;
    }

    static std::vector<int> StoredIds(int playlistId)
    {
        for (const PlaylistInfo& playlist : Stored())
            if (playlist.id == playlistId)
                return playlist.productIds;
        ADD_FAILURE() << "no stored playlist " << playlistId;
        return {};
    }

    static std::vector<int> StoredOrder()
    {
        std::vector<int> order;
        for (const PlaylistInfo& playlist : Stored())
            order.push_back(playlist.id);
        return order;
    }

    QWidget m_Window;
    Ui::LumerantClass m_Form;
    std::unique_ptr<PlaylistEditor> m_Editor;
};
}

TEST_F(PlaylistEditorTest, OpensOnTheCurrentPlaylistOrTheFirst)
{
    const struct
    {
        int current;
        int row;
        std::vector<int> scenes;
    } cases[] = {{102, 2, {11, 12}}, {101, 1, {12}}, {PlaylistController::AllScenesPlaylistId, 0, {10, 11}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.current);
        PlaylistEditor& editor = Open(c.current);
        EXPECT_EQ(c.row, SelectedPlaylistRow());
        EXPECT_EQ(c.scenes, ContentIds());
        EXPECT_FALSE(Content().m_showPlaceholder);
        EXPECT_EQ(c.current != PlaylistController::AllScenesPlaylistId, editor.IsCurrentPlaylist());
        EXPECT_EQ(c.current != PlaylistController::AllScenesPlaylistId, Content().m_markCurrentProduct);
    }
}

TEST_F(PlaylistEditorTest, AnEmptiedPlaylistShowsItsNoteAndRemoveStoresItWithoutUnknownIds)
{
    AddPlaylist(103, "Lost", {77, 78});
    Open(103, true);
    ASSERT_EQ(1, Content().rowCount());
    EXPECT_EQ("This playlist is currently empty", Content().index(0).data(Qt::DisplayRole).toString());
    ASSERT_TRUE(m_Form.removeFromPlaylistButton->isEnabled());

    m_Form.removeFromPlaylistButton->click();
    EXPECT_EQ(1, Content().rowCount());
    EXPECT_EQ(std::vector<int>{}, StoredIds(103));
}

TEST_F(PlaylistEditorTest, NewPlaylistsGoToTheEndSelectedAndStored)
{
    Open(100, true);
    m_Form.newPlaylistButton->click();
    m_Form.newPlaylistButton->click();

    const std::vector<PlaylistInfo> stored = Stored();
    ASSERT_EQ(5u, stored.size());
    EXPECT_EQ("New Playlist", stored[3].name);
    EXPECT_EQ("New Playlist 2", stored[4].name);
    EXPECT_EQ(4, SelectedPlaylistRow());
    EXPECT_TRUE(Content().m_showPlaceholder) << "the new playlist's content is shown";
}

TEST_F(PlaylistEditorTest, PlaylistMovesSelectTheMovedPlaylistAndStoreTheOrder)
{
    Open(100, true);
    Invoke("MovePlaylistUpClicked");
    EXPECT_EQ(0, SelectedPlaylistRow());
    m_Form.playlists->setCurrentIndex(PlaylistController::Instance()->index(2));
    Invoke("MovePlaylistDownClicked");
    EXPECT_EQ(2, SelectedPlaylistRow());
    EXPECT_EQ((std::vector<int>{100, 101, 102}), StoredOrder()) << "refused moves store nothing new";

    m_Form.playlists->selectionModel()->clearSelection();
    m_Form.playlists->selectionModel()->setCurrentIndex(PlaylistController::Instance()->index(1),
                                                        QItemSelectionModel::Select | QItemSelectionModel::Current);
    ASSERT_TRUE(m_Form.movePlaylistUpButton->isEnabled());
    m_Form.movePlaylistUpButton->click();
    EXPECT_EQ(0, SelectedPlaylistRow());
    EXPECT_EQ((std::vector<int>{101, 100, 102}), StoredOrder());
    EXPECT_EQ(std::vector<int>{12}, ContentIds()) << "the moved playlist stays shown";
}

TEST_F(PlaylistEditorTest, DeletingTheSelectedPlaylistShowsTheOneInItsPlace)
{
    for (int row : {0, 2})
    {
        SCOPED_TRACE(row);
        Open(100 + row, true);
        m_Form.deletePlaylistButton->click();
        EXPECT_EQ(std::min(row, 1), SelectedPlaylistRow());
        EXPECT_EQ(std::vector<int>{12}, ContentIds()) << "playlist 101 takes the place or is the last";
        EXPECT_EQ(2u, Stored().size());
        AddPlaylist(100 + row, "Back", row == 0 ? std::vector<int>{10, 11} : std::vector<int>{11, 12});
        auto& playlists = PlaylistController::Instance()->GetPlaylists();
        std::sort(playlists.begin(), playlists.end(), [](auto& a, auto& b) { return a.id < b.id; });
    }
}

TEST_F(PlaylistEditorTest, ContentChangesOfTheCurrentPlaylistReloadItAtOnce)
{
    Open(100, true);
    ProductManager::Instance()->LoadCurrentPlaylist();
    ASSERT_EQ((std::vector<int>{10, 11}), ProductManager::Instance()->GetPlaylist()->GetIds());

    m_Form.moveDownInPlaylist->click();
    EXPECT_EQ((std::vector<int>{11, 10}), StoredIds(100));
    EXPECT_EQ(1, m_Form.playlistView->currentIndex().row());

    // A drag lands in the model as a move, and is stored the same way.
    ASSERT_TRUE(Content().moveRows(QModelIndex(), 1, 1, QModelIndex(), 0));
    EXPECT_EQ((std::vector<int>{10, 11}), StoredIds(100));
    EXPECT_EQ(0, m_Form.playlistView->currentIndex().row());

    m_Form.removeFromPlaylistButton->click();
    EXPECT_EQ(std::vector<int>{11}, StoredIds(100));
    EXPECT_EQ(std::vector<int>{11}, ProductManager::Instance()->GetPlaylist()->GetIds());
    EXPECT_EQ(std::vector<int>{11}, ContentIds());
}

TEST_F(PlaylistEditorTest, AddButtonsAreOfferedForWhatThePlaylistLacks)
{
    PlaylistEditor& editor = Open(100);
    const PSProductListPtr& all = ProductManager::Instance()->GetAllProducts();

    editor.LumerantSelectedWallpaper(all->FindById(12));
    EXPECT_TRUE(m_Form.addToPlaylist->isEnabled());
    editor.LumerantSelectedWallpaper(all->FindById(10));
    EXPECT_FALSE(m_Form.addToPlaylist->isEnabled()) << "the playlist holds it";
    editor.LumerantSelectedWallpaper(all->FindById(12));
    editor.m_playlistMode = true;
    editor.UpdateAddButtons();
    EXPECT_FALSE(m_Form.addToPlaylist->isEnabled()) << "not while the playlist is edited";
    editor.m_playlistMode = false;
    editor.UpdateAddButtons();

    m_Form.addToPlaylist->click();
    EXPECT_EQ((std::vector<int>{10, 11, 12}), StoredIds(100));
    EXPECT_EQ((std::vector<int>{10, 11, 12}), ContentIds());
    EXPECT_FALSE(m_Form.addToPlaylist->isEnabled());
    EXPECT_FALSE(m_Form.addAllToPlaylist->isEnabled()) << "every listed scene is in the playlist";
}

TEST_F(PlaylistEditorTest, AddAllAppendsTheMissingScenesInListOrder)
{
    Open(101);
    ASSERT_TRUE(m_Form.addAllToPlaylist->isEnabled());
    m_Form.addAllToPlaylist->click();
    EXPECT_EQ((std::vector<int>{12, 10, 11}), StoredIds(101));
    EXPECT_EQ((std::vector<int>{12, 10, 11}), ContentIds());
    EXPECT_FALSE(m_Form.addAllToPlaylist->isEnabled());
}

TEST_F(PlaylistEditorTest, TheCurrentPlaylistCarriesThePlayMark)
{
    QStandardItemModel model(2, 1);
    model.setData(model.index(0, 0), true, Qt::UserRole);
    model.setData(model.index(1, 0), false, Qt::UserRole);
    PlaylistTableItemDelegate delegate;
    const QRect rowRect(0, 0, 200, 30);
    const QRect mark = PlaylistTableItemDelegate::MarkRect(rowRect);
    EXPECT_EQ(QRect(177, 1, 24, 24), mark);

    const QImage picture(QStringLiteral(":/Lumerant/Buttons/playicon@2x.png"));
    ASSERT_FALSE(picture.isNull());
    for (int row : {0, 1})
    {
        SCOPED_TRACE(row);
        QImage image(rowRect.size(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = rowRect;
        delegate.paint(&painter, option, model.index(row, 0));
        painter.end();
        const QColor expected = row == 0 ? picture.scaled(24, 24).pixelColor(12, 12) : QColor(Qt::black);
        EXPECT_EQ(Rgb(expected), Rgb(image.pixelColor(mark.center())));
    }
}
