// The scene list of the main window, the selected scene, the list focus
// shared with the playlist editor, the show-current action and the scene
// information tab.

#include "Lumerant.h"

#include "PlaylistController.h"
#include "PlaylistEditor.h"
#include "ProductManager.h"
#include "SceneInfo.h"
#include "ScreensaverController.h"
#include "Settings.h"
#include "WallpaperListModel.h"
#include "ui_Lumerant.h"

#include <QDebug>

#include <algorithm>

namespace
{
WallpaperListModel* ModelOf(const QListView* view)
{
    return qobject_cast<WallpaperListModel*>(view->model());
}

bool AllScenesPlay()
{
    return Settings::Instance()->GetPlaylistID() == PlaylistController::AllScenesPlaylistId;
}
}

void Lumerant::SetProductList(PSProductListPtr list)
{
    m_productList = list ? std::move(list) : ProductManager::Instance()->GetAllProducts();
    RefreshSceneList();
}

void Lumerant::OnProductListChanged()
{
    SetProductList(ProductManager::Instance()->GetProductList());
    ApplyListFocus();
}

void Lumerant::RefreshSceneList()
{
    WallpaperListModel* model = ModelOf(ui->wallpapersListView);
    if (model)
    {
        if (model->m_products != m_productList)
        {
            model->SetProducts(m_productList, false, QString());
            model->RefreshAll();
            for (int row = 0; row < model->rowCount(); ++row)
                ui->wallpapersListView->closePersistentEditor(model->index(row));
        }
        model->m_markCurrentProduct = AllScenesPlay();
        model->RefreshAll();
    }
    SetSelectedProduct(m_selectedProduct);
    OpenItemWidgets();
}

void Lumerant::OpenItemWidgets()
{
    const QAbstractItemModel* model = ui->wallpapersListView->model();
    for (int row = 0; model && row < model->rowCount(); ++row)
        ui->wallpapersListView->openPersistentEditor(model->index(row, 0));
}

void Lumerant::SetSelectedProduct(PSProductPtr product)
{
    if (!m_productList || m_productList->Size() == 0)
        return;
    if (product && !m_productList->Contains(product))
        product = nullptr;
    if (!product)
        product = m_productList->At(0);
    if (!product)
        qDebug() << "SetSelectedProduct" << ":" << "Settings currently selected to null.";
    m_selectedProduct = product;
    if (m_playlistEditor)
        m_playlistEditor->LumerantSelectedWallpaper(product);
}

PSProductPtr Lumerant::GetSelectedProduct() const
{
    if (m_sceneListFocus)
        return m_selectedProduct;
    const WallpaperListModel* content = ModelOf(ui->playlistView);
    if (!content || !content->m_products || !m_playlistEditor)
        return nullptr;
    const int row = m_playlistEditor->SelectedWallpaperRow();
    return row >= 0 ? content->m_products->At(static_cast<size_t>(row)) : nullptr;
}

void Lumerant::WallpaperListSelectionChanged(const QItemSelection& selected)
{
    OpenItemWidgets();
    if (selected.isEmpty() || selected.indexes().isEmpty())
        return;
    const int row = selected.indexes().first().row();
    if (!m_productList || row >= static_cast<int>(m_productList->Size()))
        return;
    SetSelectedProduct(m_productList->At(static_cast<size_t>(row)));
    FocusSceneList();
    UpdateControls();
    UpdateSceneInfo();
}

void Lumerant::FocusSceneList()
{
    if (m_sceneListFocus)
        return;
    m_sceneListFocus = true;
    ApplyListFocus();
}

void Lumerant::SelectSceneListRow(int row)
{
    const QAbstractItemModel* model = ui->wallpapersListView->model();
    if (!model)
        return;
    ui->wallpapersListView->selectionModel()->setCurrentIndex(model->index(row, 0),
                                                              QItemSelectionModel::Select | QItemSelectionModel::Current);
}

void Lumerant::ApplyListFocus()
{
    if (!m_playlistEditor)
        return;
    if (!m_sceneListFocus)
    {
        QItemSelectionModel* selection = ui->wallpapersListView->selectionModel();
        selection->clearSelection();
        selection->clearCurrentIndex();
        m_playlistEditor->m_playlistMode = true;
        ui->playlists->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
        m_playlistEditor->RestoreWallpaperSelection();
        m_playlistEditor->UpdateWallpaperButtons();
        m_playlistEditor->UpdateAddButtons();
        return;
    }
    m_playlistEditor->m_playlistMode = false;
    ui->playlists->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->playlistView->selectionModel()->clearSelection();
    emit m_playlistEditor->SelectionChanged();
    m_playlistEditor->UpdateWallpaperButtons();
    m_playlistEditor->UpdateAddButtons();
    const int row = m_productList ? m_productList->IndexOf(m_selectedProduct) : -1;
    SelectSceneListRow(std::max(row, 0));
}

void Lumerant::FocusPlaylistEditor()
{
    if (!m_sceneListFocus)
        return;
    m_sceneListFocus = false;
    ApplyListFocus();
}

bool Lumerant::RowOutOfView(const QListView* view, int row)
{
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    return rect.top() >= view->viewport()->height() || rect.bottom() < 0;
}

void Lumerant::UpdateShowCurrentButton()
{
    const PSProductPtr& current = ScreensaverController::Instance()->GetCurrentProduct();
    const bool playsSelectedList =
        m_sceneListFocus ? AllScenesPlay() : m_playlistEditor && m_playlistEditor->IsCurrentPlaylist();
    const bool selectedPlays = current && current == GetSelectedProduct() && playsSelectedList;
    if (!((AllScenesPlay() || ui->tabs->currentIndex() == 1) && selectedPlays))
    {
        ui->showCurrentButton->setEnabled(true);
        return;
    }
    // The playing scene is selected: the button only brings it into view.
    if (m_sceneListFocus)
    {
        const int row = m_productList ? m_productList->IndexOf(current) : -1;
        ui->showCurrentButton->setEnabled(row >= 0 && ui->wallpapersListView->model()
                                          && RowOutOfView(ui->wallpapersListView, row));
        return;
    }
    if (!ModelOf(ui->playlistView))
    {
        ui->showCurrentButton->setEnabled(true);
        return;
    }
    ui->showCurrentButton->setEnabled(RowOutOfView(ui->playlistView, m_playlistEditor->SelectedWallpaperRow()));
}

void Lumerant::ShowCurrentButtonClicked()
{
    const PSProductPtr& current = ScreensaverController::Instance()->GetCurrentProduct();
    if (AllScenesPlay())
    {
        FocusSceneList();
        int row = m_productList ? m_productList->IndexOf(current) : -1;
        if (row < 0)
        {
            // The tag filter hides the playing scene: every scene is shown again.
            const PSProductListPtr& all = ProductManager::Instance()->GetAllProducts();
            row = all ? all->IndexOf(current) : -1;
            ToggleTag(QString());
            SetProductList(all);
        }
        SelectSceneListRow(row);
        if (const QAbstractItemModel* model = ui->wallpapersListView->model())
            ui->wallpapersListView->scrollTo(model->index(row, 0), QAbstractItemView::EnsureVisible);
    }
    else
    {
        if (ui->tabs->currentIndex() != 1)
            ui->tabs->setCurrentIndex(1);
        FocusPlaylistEditor();
        PlaylistController* controller = PlaylistController::Instance();
        const auto& playlists = controller->GetPlaylists();
        const int id = Settings::Instance()->GetPlaylistID();
        const auto playlist =
            std::find_if(playlists.begin(), playlists.end(), [id](const auto& entry) { return entry.id == id; });
        const int row = playlist == playlists.end() ? -1 : static_cast<int>(playlist - playlists.begin());
        if (row != m_playlistEditor->SelectedPlaylistRow())
            m_playlistEditor->SelectPlaylist(row);
        int scene = -1;
        if (current && playlist != playlists.end())
        {
            const auto& ids = playlist->productIds;
            const auto found = std::find(ids.begin(), ids.end(), current->GetId());
            scene = found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
        }
        m_playlistEditor->SelectWallpaper(scene);
    }
    ui->showCurrentButton->setEnabled(false);
}

void Lumerant::UpdateSceneInfo()
{
    if (m_sceneInfo)
        m_sceneInfo->Update(ui->tabs->currentIndex() == 0 ? GetSelectedProduct() : nullptr);
}
