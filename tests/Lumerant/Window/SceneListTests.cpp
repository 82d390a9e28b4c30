// The scene list's selection, the list focus shared with the playlist editor
// and the show-current action.

#include "WindowTest.h"

#include "PSTagController.h"
#include "PlaylistEditor.h"

#include <QScrollBar>

namespace
{
class SceneListTest : public WindowTest
{
protected:
    void SelectRow(QListView* view, int row)
    {
        view->selectionModel()->setCurrentIndex(view->model()->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Current);
    }

    int SelectedRow(QListView* view)
    {
        const QModelIndexList rows = view->selectionModel()->selectedIndexes();
        return rows.isEmpty() ? -1 : rows.first().row();
    }

    void ClickTag(const QString& name)
    {
        for (QPushButton* button : m_Window->GetTagButtons())
        {
            if (button->property("tag").toString() == name)
                button->click();
        }
    }

    // A window small enough that the scene list scrolls.
    void ShowSmallWindow()
    {
        Form().wallpapersListView->setFixedHeight(200);
        ShowWindow();
        ASSERT_GT(Form().wallpapersListView->verticalScrollBar()->maximum(), 0);
    }
};
}

TEST_F(SceneListTest, FilteringAwayTheSelectedSceneSelectsTheFirstOfTheNarrowedList)
{
    Build();
    ShowWindow();
    SelectRow(Form().wallpapersListView, 0);
    ASSERT_EQ(Product(1), m_Window->GetSelectedProduct());

    ClickTag("sea");

    EXPECT_EQ(Product(2), m_Window->GetSelectedProduct());
    EXPECT_EQ(0, SelectedRow(Form().wallpapersListView));
}

TEST_F(SceneListTest, ShowCurrentIsEnabledOnlyWhileThePlayingSelectedSceneIsOutOfView)
{
    Build();
    ShowSmallWindow();
    Start();
    const PSProductPtr current = Controller()->GetCurrentProduct();
    const int row = Manager()->GetProductList()->IndexOf(current);
    ASSERT_GE(row, 0);
    SelectRow(Form().wallpapersListView, row);
    QScrollBar* scroll = Form().wallpapersListView->verticalScrollBar();

    Form().wallpapersListView->scrollTo(Form().wallpapersListView->model()->index(row, 0));
    EXPECT_FALSE(Form().showCurrentButton->isEnabled()) << "in view";
    scroll->setValue(row == 0 ? scroll->maximum() : scroll->minimum());
    EXPECT_TRUE(Form().showCurrentButton->isEnabled()) << "scrolled out of view";
    Form().wallpapersListView->scrollTo(Form().wallpapersListView->model()->index(row, 0));
    EXPECT_FALSE(Form().showCurrentButton->isEnabled()) << "back in view";

    // Another scene selected: the button always shows the playing one.
    SelectRow(Form().wallpapersListView, row == 0 ? 1 : 0);
    EXPECT_TRUE(Form().showCurrentButton->isEnabled());
}

TEST_F(SceneListTest, ShowCurrentClearsATagFilterThatHidesThePlayingScene)
{
    Build();
    ShowSmallWindow();
    Start();
    const PSProductPtr current = Controller()->GetCurrentProduct();
    ClickTag(current->GetTags().front()->GetName() == "forest" ? "sea" : "forest");
    ASSERT_FALSE(Manager()->GetProductList()->Contains(current));

    m_Window->ShowCurrentButtonClicked();

    EXPECT_TRUE(PSTagController::Instance()->GetSelectedTags().empty());
    EXPECT_EQ(5, ListedNames().size());
    EXPECT_EQ(current, m_Window->GetSelectedProduct());
    const int row = Manager()->GetAllProducts()->IndexOf(current);
    EXPECT_EQ(row, SelectedRow(Form().wallpapersListView));
    EXPECT_FALSE(Form().showCurrentButton->isEnabled());
}

TEST_F(SceneListTest, ShowCurrentWhileAPlaylistPlaysSelectsThePlaylistAndThePlayingScene)
{
    PlaylistController* playlists = PlaylistController::Instance();
    playlists->CreateBuiltInPlaylists({1, 2, 3, 6});
    const int id = playlists->AddPlaylist(QStringLiteral("Seaside"), {2, 6});
    playlists->SavePlaylists();
    Settings::Instance()->SetPlaylistID(id);
    Settings::Instance()->SetWallpaperNumber(6);
    Build();
    ShowWindow();
    EXPECT_FALSE(m_Window->HasSceneListFocus()) << "a playlist plays";
    Start();
    const PSProductPtr current = Controller()->GetCurrentProduct();
    Form().tabs->setCurrentIndex(0);

    m_Window->ShowCurrentButtonClicked();

    EXPECT_EQ(1, Form().tabs->currentIndex());
    const auto& list = playlists->GetPlaylists();
    const auto playlist = std::find_if(list.begin(), list.end(), [id](const auto& p) { return p.id == id; });
    EXPECT_EQ(static_cast<int>(playlist - list.begin()), m_Window->GetPlaylistEditor()->SelectedPlaylistRow());
    const int scene = current->GetId() == 2 ? 0 : 1;
    EXPECT_EQ(scene, m_Window->GetPlaylistEditor()->SelectedWallpaperRow());
    EXPECT_EQ(scene, SelectedRow(Form().playlistView));
    EXPECT_EQ(current, m_Window->GetSelectedProduct());
    EXPECT_FALSE(Form().showCurrentButton->isEnabled());
}

TEST_F(SceneListTest, ASelectionInTheSceneListTakesTheFocusBackFromThePlaylistEditor)
{
    Build();
    ShowWindow();
    Form().tabs->setCurrentIndex(1);
    m_Window->FocusPlaylistEditor();
    ASSERT_FALSE(m_Window->HasSceneListFocus());
    SelectRow(Form().playlistView, 1);
    EXPECT_EQ(1, SelectedRow(Form().playlistView));
    EXPECT_EQ(-1, SelectedRow(Form().wallpapersListView)) << "the scene list gave up its selection";
    EXPECT_TRUE(m_Window->GetPlaylistEditor()->m_playlistMode);

    SelectRow(Form().wallpapersListView, 3);

    EXPECT_TRUE(m_Window->HasSceneListFocus());
    EXPECT_FALSE(m_Window->GetPlaylistEditor()->m_playlistMode);
    EXPECT_TRUE(Form().playlistView->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_EQ(Product(6), m_Window->GetSelectedProduct());
    EXPECT_EQ(3, SelectedRow(Form().wallpapersListView));
}

TEST_F(SceneListTest, TheListOpensWithTheStartSceneInViewAlsoWhileAPlaylistPlays)
{
    PlaylistController* playlists = PlaylistController::Instance();
    playlists->CreateBuiltInPlaylists({1, 2, 3, 6});
    const int id = playlists->AddPlaylist(QStringLiteral("Evening"), {6, 5});
    playlists->SavePlaylists();
    Settings::Instance()->SetPlaylistID(id);
    Build();
    Manager()->SetNextProduct(Product(5));
    ShowSmallWindow();
    ASSERT_FALSE(m_Window->HasSceneListFocus()) << "a playlist plays";

    QListView* list = Form().wallpapersListView;
    const int row = ListedNames().indexOf(QStringLiteral("Echo"));
    ASSERT_GE(row, 0);
    const QRect shown = list->visualRect(list->model()->index(row, 0));
    EXPECT_TRUE(list->viewport()->rect().contains(shown))
        << "row at " << shown.top() << " of " << list->viewport()->height();
}
