#include "PlaylistEditor.h"

#include "CustomIconButton.h"
#include "PlaylistController.h"
#include "PlaylistTableItemDelegate.h"
#include "ProductManager.h"
#include "Settings.h"
#include "WallpaperListItemDelegate.h"
#include "WallpaperListModel.h"
#include "ui_Lumerant.h"

#include <algorithm>
#include <climits>

namespace
{
// Clears the view's selection and makes the row of the model the current,
// selected one; nothing when the model has no rows.
void SelectRow(QAbstractItemView* view, int row)
{
    QAbstractItemModel* model = view->model();
    const int count = model ? model->rowCount() : 0;
    if (count == 0)
        return;
    QItemSelectionModel* selection = view->selectionModel();
    selection->clearSelection();
    selection->setCurrentIndex(model->index(std::clamp(row, 0, count - 1), 0),
                               QItemSelectionModel::Select | QItemSelectionModel::Current);
}

// The row a block of rows lands on after rowsMoved (start, row).
int MovedToRow(int start, int row)
{
    return row > start ? row - 1 : row;
}

bool Holds(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void SetPictures(CustomIconButton* button, const QString& normal, const QString& disabled)
{
    button->m_icon = QPixmap(normal);
    button->m_disabledIcon = QPixmap(disabled);
    button->update();
}
}

PlaylistEditor::PlaylistEditor(Ui::LumerantClass* form)
    : m_form(form)
    , m_contentModel(new WallpaperListModel)
    , m_contentDelegate(new WallpaperListItemDelegate(this))
    , m_playlistDelegate(new PlaylistTableItemDelegate(this))
{
    // Selections travel through the meta-object to the slots below.
    qRegisterMetaType<QItemSelection>();
    m_contentModel->setParent(this);

    SetPictures(form->addToPlaylist, QStringLiteral(":/Lumerant/Buttons/addtoplaylist@2x.png"),
                QStringLiteral(":/Lumerant/Buttons/addtoplaylist_disabled@2x.png"));
    connect(form->addToPlaylist, &QPushButton::clicked, this, &PlaylistEditor::AddButtonClicked);
    SetPictures(form->addAllToPlaylist, QStringLiteral(":/Lumerant/Buttons/addalltoplaylist@2x.png"),
                QStringLiteral(":/Lumerant/Buttons/addalltoplaylist_disabled@2x.png"));
    connect(form->addAllToPlaylist, &QPushButton::clicked, this, &PlaylistEditor::AddAllButtonClicked);

    form->playlistView->setItemDelegate(m_contentDelegate);
    form->playlistView->setModel(m_contentModel);
    m_contentModel->m_dragEnabled = true;
    connect(m_contentModel, &QAbstractItemModel::rowsMoved, this, &PlaylistEditor::WallpaperMoved);
    connect(m_contentModel, &QAbstractItemModel::rowsRemoved, this, &PlaylistEditor::WallpaperRemoved);
    connect(form->playlistView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PlaylistEditor::WallpaperSelected);
    m_contentDelegate->m_selectionModel = form->playlistView->selectionModel();

    connect(form->removeFromPlaylistButton, &QPushButton::clicked, this, &PlaylistEditor::RemoveFromPlaylistClicked);
    connect(form->moveUpInPlaylist, &QPushButton::clicked, this, &PlaylistEditor::MoveWallpaperUpClicked);
    connect(form->moveDownInPlaylist, &QPushButton::clicked, this, &PlaylistEditor::MoveWallpaperDownClicked);

    PlaylistController* playlists = PlaylistController::Instance();
    form->playlists->setItemDelegate(m_playlistDelegate);
    form->playlists->setModel(playlists);
    form->playlists->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    connect(form->playlists, &QAbstractItemView::clicked, this, &PlaylistEditor::FocusRequired);

    const std::vector<PlaylistController::PlaylistInfo>& stored = playlists->GetPlaylists();
    const int currentId = Settings::Instance()->GetPlaylistID();
    const auto current = std::find_if(stored.begin(), stored.end(),
                                      [currentId](const PlaylistController::PlaylistInfo& p) { return p.id == currentId; });
    const int currentRow = current == stored.end() ? 0 : static_cast<int>(current - stored.begin());
    connect(form->playlists->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PlaylistEditor::PlaylistSelected);
    SelectPlaylist(currentRow);

    connect(playlists, &QAbstractItemModel::rowsMoved, this, &PlaylistEditor::PlaylistMoved);
    connect(form->newPlaylistButton, &QPushButton::clicked, this, &PlaylistEditor::NewPlaylistClicked);
    connect(form->deletePlaylistButton, &QPushButton::clicked, this, &PlaylistEditor::DeletePlaylistClicked);
    connect(form->movePlaylistUpButton, &QPushButton::clicked, this, &PlaylistEditor::MovePlaylistUpClicked);
    connect(form->movePlaylistDownButton, &QPushButton::clicked, this, &PlaylistEditor::MovePlaylistDownClicked);
    connect(ProductManager::Instance(), &ProductManager::ProductListChanged, this, &PlaylistEditor::UpdateAddButtons);
}

PlaylistEditor::~PlaylistEditor() = default;

bool PlaylistEditor::IsCurrentPlaylist() const
{
    const PlaylistController* playlists = PlaylistController::Instance();
    return m_playlistRow >= 0 && m_playlistRow < playlists->rowCount()
        && SelectedPlaylistId() == Settings::Instance()->GetPlaylistID();
}

WallpaperListModel* PlaylistEditor::ContentModel() const
{
    return qobject_cast<WallpaperListModel*>(m_form->playlistView->model());
}

int PlaylistEditor::SelectedPlaylistId() const
{
    const std::vector<PlaylistController::PlaylistInfo>& stored = PlaylistController::Instance()->GetPlaylists();
    return m_playlistRow >= 0 && m_playlistRow < static_cast<int>(stored.size()) ? stored[m_playlistRow].id : -1;
}

std::vector<int> PlaylistEditor::SelectedPlaylistIds() const
{
    const std::vector<PlaylistController::PlaylistInfo>& stored = PlaylistController::Instance()->GetPlaylists();
    return m_playlistRow >= 0 && m_playlistRow < static_cast<int>(stored.size()) ? stored[m_playlistRow].productIds
                                                                                  : std::vector<int>();
}

PSProductListPtr PlaylistEditor::ListedProducts() const
{
    const ProductManager* manager = ProductManager::Instance();
    return manager->GetProductList() ? manager->GetProductList() : manager->GetAllProducts();
}

void PlaylistEditor::SelectPlaylist(int row)
{
    SelectRow(m_form->playlists, row);
}

void PlaylistEditor::SelectWallpaper(int row)
{
    SelectRow(m_form->playlistView, row);
    if (m_form->playlistView->currentIndex().isValid())
        m_form->playlistView->scrollTo(m_form->playlistView->currentIndex());
}

void PlaylistEditor::PlaylistSelected(const QItemSelection& selected, const QItemSelection&)
{
    emit FocusRequired();
    const int row = selected.indexes().isEmpty() ? 0 : selected.indexes().first().row();
    if (row == m_playlistRow)
        return;
    m_playlistRow = row;
    m_wallpaperRow = 0;
    ShowPlaylist();
    m_form->movePlaylistUpButton->setEnabled(row > 0);
    m_form->movePlaylistDownButton->setEnabled(row < PlaylistController::Instance()->rowCount() - 1);
}

void PlaylistEditor::ShowPlaylist()
{
    const ProductManager* manager = ProductManager::Instance();
    auto list = std::make_shared<PSProductList>();
    for (int id : SelectedPlaylistIds())
        list->Add(manager->GetAllProducts()->FindById(id));

    if (WallpaperListModel* model = ContentModel())
    {
        model->m_markCurrentProduct = IsCurrentPlaylist();
        model->RefreshAll();
        const bool empty = list->Size() == 0;
        model->SetProducts(list, empty, empty ? tr("This playlist is currently empty") : QString());
        model->RefreshAll();

        QListView* view = m_form->playlistView;
        for (int row = 0; row < model->rowCount(); ++row)
            view->closePersistentEditor(model->index(row));
        const int nextRow = list->IndexOf(manager->GetNextProduct());
        if (manager->GetNextProduct() && nextRow >= 0)
            view->selectionModel()->setCurrentIndex(model->index(nextRow),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Current);
    }

    RestoreWallpaperSelection();
    UpdateWallpaperButtons();
    UpdateAddButtons();
    OpenItemWidgets();
}

void PlaylistEditor::RestoreWallpaperSelection()
{
    m_form->playlistView->selectionModel()->clearSelection();
    if (m_playlistMode)
        SelectWallpaper(m_wallpaperRow);
    emit SelectionChanged();
}

void PlaylistEditor::UpdateWallpaperButtons()
{
    const WallpaperListModel* model = ContentModel();
    const int count = model ? model->rowCount() : 0;
    m_form->removeFromPlaylistButton->setEnabled(m_playlistMode && count > 0);
    m_form->moveUpInPlaylist->setEnabled(m_playlistMode && m_wallpaperRow > 0);
    m_form->moveDownInPlaylist->setEnabled(m_playlistMode && m_wallpaperRow < count - 1);
}

void PlaylistEditor::UpdateAddButtons()
{
    const std::vector<int> ids = SelectedPlaylistIds();
    m_form->addToPlaylist->setEnabled(m_selectedProduct && !Holds(ids, m_selectedProduct->GetId()) && !m_playlistMode);

    bool anyMissing = false;
    if (const PSProductListPtr listed = ListedProducts())
        for (size_t i = 0; i < listed->Size() && !anyMissing; ++i)
            anyMissing = !Holds(ids, listed->At(i)->GetId());
    m_form->addAllToPlaylist->setEnabled(anyMissing);
}

void PlaylistEditor::OpenItemWidgets()
{
    const WallpaperListModel* model = ContentModel();
    if (!model || !model->m_products)
        return;
    const int products = static_cast<int>(model->m_products->Size());
    for (int row = 0; row < products; ++row)
        m_form->playlistView->openPersistentEditor(model->index(row));
}

void PlaylistEditor::WallpaperSelected(const QItemSelection& selected, const QItemSelection&)
{
    if (!selected.isEmpty())
    {
        m_wallpaperRow = selected.indexes().first().row();
        emit FocusRequired();
        emit SelectionChanged();
    }
    UpdateWallpaperButtons();
    OpenItemWidgets();
}

void PlaylistEditor::SyncPlaylistFromContent()
{
    const WallpaperListModel* model = ContentModel();
    PlaylistController* playlists = PlaylistController::Instance();
    PlaylistController::PlaylistInfo* playlist = playlists->FindPlaylist(SelectedPlaylistId());
    if (!model || !playlist)
        return;
    playlist->productIds = model->m_products ? model->m_products->GetIds() : std::vector<int>();
    playlists->SavePlaylists();
    if (playlist->id == Settings::Instance()->GetPlaylistID())
        ProductManager::Instance()->LoadCurrentPlaylist();
}

void PlaylistEditor::NewPlaylistClicked()
{
    emit FocusRequired();
    PlaylistController* playlists = PlaylistController::Instance();
    playlists->AddNewPlaylist({});
    SelectPlaylist(INT_MAX);
    playlists->SavePlaylists();
}

void PlaylistEditor::DeletePlaylistClicked()
{
    emit FocusRequired();
    PlaylistController* playlists = PlaylistController::Instance();
    const int row = m_playlistRow;
    if (row >= 0 && row < playlists->rowCount())
    {
        playlists->removeRows(row, 1);
        playlists->SavePlaylists();
        // The row now holds another playlist (or none): show it even when
        // the selection lands on the same row number.
        m_playlistRow = -1;
    }
    SelectPlaylist(row);
    if (playlists->rowCount() == 0)
        ShowPlaylist();
}

void PlaylistEditor::MovePlaylistUpClicked()
{
    emit FocusRequired();
    PlaylistController::Instance()->moveRows(QModelIndex(), m_playlistRow, 1, QModelIndex(), m_playlistRow - 1);
}

void PlaylistEditor::MovePlaylistDownClicked()
{
    emit FocusRequired();
    PlaylistController::Instance()->moveRows(QModelIndex(), m_playlistRow, 1, QModelIndex(), m_playlistRow + 2);
}

void PlaylistEditor::PlaylistMoved(const QModelIndex&, int start, int, const QModelIndex&, int row)
{
    SelectPlaylist(MovedToRow(start, row));
    PlaylistController::Instance()->SavePlaylists();
}

void PlaylistEditor::RemoveFromPlaylistClicked()
{
    if (WallpaperListModel* model = ContentModel())
    {
        model->removeRows(m_wallpaperRow, 1);
        SyncPlaylistFromContent();
    }
}

void PlaylistEditor::MoveWallpaperUpClicked()
{
    if (WallpaperListModel* model = ContentModel())
        model->moveRows(QModelIndex(), m_wallpaperRow, 1, QModelIndex(), m_wallpaperRow - 1);
}

void PlaylistEditor::MoveWallpaperDownClicked()
{
    if (WallpaperListModel* model = ContentModel())
        model->moveRows(QModelIndex(), m_wallpaperRow, 1, QModelIndex(), m_wallpaperRow + 2);
}

void PlaylistEditor::WallpaperMoved(const QModelIndex&, int start, int, const QModelIndex&, int row)
{
    SelectWallpaper(MovedToRow(start, row));
    // Every reorder, by button or by dragging, is written to the playlist at once.
    SyncPlaylistFromContent();
    UpdateWallpaperButtons();
}

void PlaylistEditor::WallpaperRemoved(const QModelIndex&, int first, int)
{
    SelectWallpaper(first);
    PlaylistController::Instance()->SavePlaylists();
    UpdateWallpaperButtons();
    UpdateAddButtons();
    const WallpaperListModel* model = ContentModel();
    if (model && model->rowCount() == 0)
    {
        SyncPlaylistFromContent();
        ShowPlaylist();
    }
}

void PlaylistEditor::AddButtonClicked()
{
    if (m_selectedProduct && !Holds(SelectedPlaylistIds(), m_selectedProduct->GetId()))
        AppendToPlaylist({m_selectedProduct->GetId()});
}

void PlaylistEditor::AddAllButtonClicked()
{
    const std::vector<int> held = SelectedPlaylistIds();
    std::vector<int> missing;
    if (const PSProductListPtr listed = ListedProducts())
        for (size_t i = 0; i < listed->Size(); ++i)
            if (!Holds(held, listed->At(i)->GetId()) && !Holds(missing, listed->At(i)->GetId()))
                missing.push_back(listed->At(i)->GetId());
    if (!missing.empty())
        AppendToPlaylist(missing);
}

void PlaylistEditor::AppendToPlaylist(const std::vector<int>& ids)
{
    PlaylistController* playlists = PlaylistController::Instance();
    PlaylistController::PlaylistInfo* playlist = playlists->FindPlaylist(SelectedPlaylistId());
    if (!playlist)
        return;
    std::vector<int> productIds = SelectedPlaylistIds();
    productIds.insert(productIds.end(), ids.begin(), ids.end());
    playlist->productIds = productIds;
    playlists->SavePlaylists();
    if (playlist->id == Settings::Instance()->GetPlaylistID())
        ProductManager::Instance()->LoadCurrentPlaylist();
    ShowPlaylist();
}

void PlaylistEditor::LumerantSelectedWallpaper(PSProductPtr product)
{
    m_selectedProduct = std::move(product);
    UpdateAddButtons();
}
