#pragma once

#include <QAbstractListModel>
#include <QMetaType>
#include <QString>

#include <vector>

class QDataStream;

// The user's playlists: named, ordered lists of catalogue ids, kept in the
// settings ("Playlists"/"List") and shown as a list model in the playlists
// view. Id 1 stands for all scenes and is never stored; new playlists get ids
// from 100 upwards. A process-wide object, created on first use; GUI thread.
class PlaylistController : public QAbstractListModel
{
    Q_OBJECT

public:
    // One playlist as it is stored (a stream record of version 1).
    struct PlaylistInfo
    {
        int version = 1;
        int id = -1;
        QString name;
        std::vector<int> productIds;
        bool seasonal = false;
        bool secondFlag = false;

        bool operator==(const PlaylistInfo& other) const;
    };

    // The id that stands for all scenes (the visible list); never stored.
    static constexpr int AllScenesPlaylistId = 1;

    static PlaylistController* Instance();
    ~PlaylistController() override;

    // Replaces the list by the stored playlists; nothing is checked or filtered.
    void LoadPlaylists();
    // Writes the whole list and flushes the settings at once.
    void SavePlaylists();
    // Appends "Welcome Set" (only with ids) and the seven seasonal playlists, then saves.
    void CreateBuiltInPlaylists(const std::vector<int>& builtInIds);
    // A playlist named "New Playlist" (numbered when taken); the new id. Not saved.
    int AddNewPlaylist(const std::vector<int>& productIds);
    // Appends a playlist with the smallest free id from 100 and a unique name; the new id. Not saved.
    int AddPlaylist(const QString& name, const std::vector<int>& productIds);
    // The name, or the name numbered up ("Mix" -> "Mix 2", "Top 10 Mix" -> "Top 11") until no playlist has it.
    QString MakeUniqueName(QString name) const;

    std::vector<PlaylistInfo>& GetPlaylists() { return m_playlists; }
    // The first playlist with the id; null when none has it.
    PlaylistInfo* FindPlaylist(int id);

    // QAbstractListModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                  int destinationChild) override;

private:
    PlaylistController();

    std::vector<PlaylistInfo> m_playlists;
};

QDataStream& operator<<(QDataStream& stream, const PlaylistController::PlaylistInfo& info);
// A record of another version is not read (the record keeps its values); a
// count of ids beyond the bytes that follow leaves a default record and a
// failed stream.
QDataStream& operator>>(QDataStream& stream, PlaylistController::PlaylistInfo& info);

Q_DECLARE_METATYPE(PlaylistController::PlaylistInfo)
