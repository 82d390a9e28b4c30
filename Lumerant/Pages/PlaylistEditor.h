#pragma once

#include "PSProductList.h"

#include <QItemSelection>
#include <QModelIndex>
#include <QObject>

#include <vector>

namespace Ui { class LumerantClass; }
class WallpaperListModel;
class PlaylistTableItemDelegate;
class WallpaperListItemDelegate;

// The playlists page of the main window: the playlists view (select, rename,
// create, delete, reorder) and the scenes of the selected playlist (remove,
// reorder, add the selected or all listed scenes). Every change is stored at
// once; a change to the current playlist reloads it in the product manager.
// The widgets belong to the window's form. GUI thread.
class PlaylistEditor : public QObject
{
    Q_OBJECT

public:
    explicit PlaylistEditor(Ui::LumerantClass* form);
    ~PlaylistEditor() override;

    void RestoreWallpaperSelection();
    void UpdateWallpaperButtons();
    void UpdateAddButtons();
    void OpenItemWidgets();
    // Whether the selected playlist is the one that plays ("PlaylistID").
    bool IsCurrentPlaylist() const;
    // The selected rows of the playlists view and of the playlist's scenes; -1 for none.
    int SelectedPlaylistRow() const { return m_playlistRow; }
    int SelectedWallpaperRow() const { return m_wallpaperRow; }
    // Select a row, clamped to the rows there are (the scene row is scrolled to).
    void SelectPlaylist(int row);
    void SelectWallpaper(int row);

    // Set by the main window while it shows the page for editing.
    bool m_playlistMode = false;

signals:
    void FocusRequired();
    void SelectionChanged();

protected slots:
    void PlaylistSelected(const QItemSelection& selected, const QItemSelection& deselected);
    void PlaylistMoved(const QModelIndex& parent, int start, int end, const QModelIndex& destination, int row);
    void WallpaperSelected(const QItemSelection& selected, const QItemSelection& deselected);
    void WallpaperMoved(const QModelIndex& parent, int start, int end, const QModelIndex& destination, int row);
    void WallpaperRemoved(const QModelIndex& parent, int first, int last);
    void NewPlaylistClicked();
    void DeletePlaylistClicked();
    void MovePlaylistUpClicked();
    void MovePlaylistDownClicked();
    void RemoveFromPlaylistClicked();
    void MoveWallpaperUpClicked();
    void MoveWallpaperDownClicked();
    void AddButtonClicked();
    void AddAllButtonClicked();

public slots:
    void LumerantSelectedWallpaper(PSProductPtr);

private:
    void ShowPlaylist();
    void SyncPlaylistFromContent();
    // The ids of the selected playlist with these appended; stored, saved and
    // reloaded when it plays, then shown.
    void AppendToPlaylist(const std::vector<int>& ids);
    // The content model, null when the view shows another model.
    WallpaperListModel* ContentModel() const;
    // The ids of the selected playlist; empty without one.
    std::vector<int> SelectedPlaylistIds() const;
    int SelectedPlaylistId() const;
    // The scenes the page adds from: the visible list, or all while there is none.
    PSProductListPtr ListedProducts() const;

    Ui::LumerantClass* m_form;
    int m_playlistRow = -1;
    int m_wallpaperRow = -1;
    PSProductPtr m_selectedProduct;
    WallpaperListModel* m_contentModel;
    WallpaperListItemDelegate* m_contentDelegate;
    PlaylistTableItemDelegate* m_playlistDelegate;
};
