#include "PlaylistController.h"

#include "Settings.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>

namespace
{
PlaylistController* g_Instance = nullptr;

const char* const PlaylistMimeType = "application/com.orvella.playlist_data";
const char* const PlaylistsGroup = "Playlists";
const char* const ListKey = "List";
const int RecordVersion = 1;
const int FirstCreatedId = 100;

struct SeasonalPlaylist
{
    int id;
    const char* name;
    std::vector<int> productIds;
};

// The seasonal playlists in the order they are created.
const std::vector<SeasonalPlaylist>& SeasonalPlaylists()
{
    static const std::vector<SeasonalPlaylist> playlists = {
        {3, QT_TRANSLATE_NOOP("PlaylistController", "Golden Autumn"), {49, 16, 42, 2, 6}},
        {7, QT_TRANSLATE_NOOP("PlaylistController", "Trick or Treat"), {56, 50, 43, 19, 18}},
        {4, QT_TRANSLATE_NOOP("PlaylistController", "Winter's Tale"), {51, 17, 44, 21, 5}},
        {6, QT_TRANSLATE_NOOP("PlaylistController", "White Christmas"), {52, 45, 17, 20}},
        {5, QT_TRANSLATE_NOOP("PlaylistController", "Springtime"), {8, 39, 38}},
        {8, QT_TRANSLATE_NOOP("PlaylistController", "Happy Easter"), {54, 46, 40}},
        {2, QT_TRANSLATE_NOOP("PlaylistController", "Sunny Days"), {41, 12, 11, 7, 36}},
    };
    return playlists;
}

// The settings file is read whole on the first read of any setting, and a
// stored playlist whose type is not known by then stays unreadable for the
// whole run: the type is known before main runs.
struct PlaylistInfoRegistration
{
    PlaylistInfoRegistration()
    {
        qRegisterMetaType<PlaylistController::PlaylistInfo>("PlaylistController::PlaylistInfo");
        // The name the settings file's records carry.
        qRegisterMetaType<PlaylistController::PlaylistInfo>("PlaylistInfo");
    }
} g_PlaylistInfoRegistration;

PlaylistController::PlaylistInfo MakePlaylist(int id, const QString& name, const std::vector<int>& productIds,
                                              bool seasonal)
{
    PlaylistController::PlaylistInfo info;
    info.id = id;
    info.name = name;
    info.productIds = productIds;
    info.seasonal = seasonal;
    return info;
}
}

bool PlaylistController::PlaylistInfo::operator==(const PlaylistInfo& other) const
{
    return version == other.version && id == other.id && name == other.name && name.isNull() == other.name.isNull() &&
           productIds == other.productIds && seasonal == other.seasonal && secondFlag == other.secondFlag;
}

QDataStream& operator<<(QDataStream& stream, const PlaylistController::PlaylistInfo& info)
{
    stream << qint32(info.version) << qint32(info.id) << info.name << info.seasonal << info.secondFlag
           << qint64(info.productIds.size());
    for (int id : info.productIds)
        stream << qint32(id);
    return stream;
}

QDataStream& operator>>(QDataStream& stream, PlaylistController::PlaylistInfo& info)
{
    qint32 version = 0;
    stream >> version;
    if (version != RecordVersion)
        return stream;
    PlaylistController::PlaylistInfo read;
    qint32 id = 0;
    qint64 count = 0;
    stream >> id >> read.name >> read.seasonal >> read.secondFlag >> count;
    read.id = id;
    // The count comes from the stored bytes: it must not make us allocate
    // more ids than the bytes that follow can hold.
    const qint64 available = stream.device() ? stream.device()->bytesAvailable() : 0;
    if (stream.status() != QDataStream::Ok || count < 0 || count > available / qint64(sizeof(qint32)))
    {
        stream.setStatus(QDataStream::ReadCorruptData);
        info = PlaylistController::PlaylistInfo();
        return stream;
    }
    read.productIds.resize(static_cast<size_t>(count));
    for (int& productId : read.productIds)
    {
        qint32 value = 0;
        stream >> value;
        productId = value;
    }
    info = std::move(read);
    return stream;
}

PlaylistController* PlaylistController::Instance()
{
    if (!g_Instance)
        g_Instance = new PlaylistController();
    return g_Instance;
}

PlaylistController::PlaylistController() = default;

PlaylistController::~PlaylistController()
{
    if (g_Instance == this)
        g_Instance = nullptr;
}

void PlaylistController::LoadPlaylists()
{
    beginResetModel();
    m_playlists.clear();
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(PlaylistsGroup));
    for (const QVariant& element : settings.value(QString::fromLatin1(ListKey)).toList())
        m_playlists.push_back(element.canConvert<PlaylistInfo>() ? element.value<PlaylistInfo>() : PlaylistInfo());
    endResetModel();
}

void PlaylistController::SavePlaylists()
{
    QVariantList list;
    for (const PlaylistInfo& playlist : m_playlists)
        list.append(QVariant::fromValue(playlist));
    QSettings settings;
    settings.beginGroup(QString::fromLatin1(PlaylistsGroup));
    settings.setValue(QString::fromLatin1(ListKey), list);
    Settings::WriteBack(settings, "SavePlaylists");
}

void PlaylistController::CreateBuiltInPlaylists(const std::vector<int>& builtInIds)
{
    const int first = static_cast<int>(m_playlists.size());
    const int count = static_cast<int>(SeasonalPlaylists().size()) + (builtInIds.empty() ? 0 : 1);
    beginInsertRows(QModelIndex(), first, first + count - 1);
    if (!builtInIds.empty())
        m_playlists.push_back(MakePlaylist(0, tr("Welcome Set"), builtInIds, false));
    for (const SeasonalPlaylist& playlist : SeasonalPlaylists())
        m_playlists.push_back(MakePlaylist(playlist.id, tr(playlist.name), playlist.productIds, true));
    endInsertRows();
    SavePlaylists();
}

int PlaylistController::AddNewPlaylist(const std::vector<int>& productIds)
{
    return AddPlaylist(tr("New Playlist"), productIds);
}

int PlaylistController::AddPlaylist(const QString& name, const std::vector<int>& productIds)
{
    int id = FirstCreatedId;
    while (FindPlaylist(id))
        ++id;
    const int row = static_cast<int>(m_playlists.size());
    // Announced as an inserted row, so that attached views and selections follow.
    beginInsertRows(QModelIndex(), row, row);
    m_playlists.push_back(MakePlaylist(id, MakeUniqueName(name), productIds, false));
    endInsertRows();
    return id;
}

QString PlaylistController::MakeUniqueName(QString name) const
{
    static const QRegularExpression numbered(QStringLiteral("(.*)(\\s+(\\d+))"));
    auto taken = [this](const QString& candidate) {
        return std::any_of(m_playlists.begin(), m_playlists.end(),
                           [&candidate](const PlaylistInfo& playlist) { return playlist.name == candidate; });
    };
    while (taken(name))
    {
        const QRegularExpressionMatch match = numbered.match(name);
        if (match.hasMatch())
            name = match.captured(1) + QLatin1Char(' ') + QString::number(match.captured(3).toInt() + 1);
        else
            name += QStringLiteral(" 2");
    }
    return name;
}

PlaylistController::PlaylistInfo* PlaylistController::FindPlaylist(int id)
{
    const auto found = std::find_if(m_playlists.begin(), m_playlists.end(),
                                    [id](const PlaylistInfo& playlist) { return playlist.id == id; });
    return found == m_playlists.end() ? nullptr : &*found;
}

int PlaylistController::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_playlists.size());
}

QVariant PlaylistController::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return QVariant();
    const PlaylistInfo& playlist = m_playlists[static_cast<size_t>(index.row())];
    switch (role)
    {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return playlist.name;
    case Qt::UserRole:
        return playlist.id == Settings::Instance()->GetPlaylistID();
    default:
        return QVariant();
    }
}

bool PlaylistController::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (index.row() < 0 || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    const QString name = value.toString();
    if (name.isEmpty())
        return false;
    PlaylistInfo& playlist = m_playlists[static_cast<size_t>(index.row())];
    if (name == playlist.name)
        return true;
    playlist.name = name;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags PlaylistController::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags base = QAbstractListModel::flags(index);
    if (index.isValid())
        return base | Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
    return base | Qt::ItemIsDropEnabled;
}

Qt::DropActions PlaylistController::supportedDropActions() const
{
    return Qt::MoveAction;
}

QStringList PlaylistController::mimeTypes() const
{
    return {QString::fromLatin1(PlaylistMimeType)};
}

bool PlaylistController::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                         const QModelIndex&) const
{
    return action == Qt::MoveAction && data && data->hasFormat(QString::fromLatin1(PlaylistMimeType));
}

bool PlaylistController::removeRows(int row, int count, const QModelIndex& parent)
{
    if (count < 1 || row < 0 || row + count > rowCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_playlists.erase(m_playlists.begin() + row, m_playlists.begin() + row + count);
    endRemoveRows();
    return true;
}

bool PlaylistController::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                                  const QModelIndex& destinationParent, int destinationChild)
{
    const int size = rowCount();
    if (sourceRow < 0 || sourceRow + count - 1 >= size || destinationChild < 0 || destinationChild > size ||
        destinationChild == sourceRow || destinationChild == sourceRow + 1 || count <= 0 || sourceParent.isValid() ||
        destinationParent.isValid())
        return false;
    if (!beginMoveRows(sourceParent, sourceRow, sourceRow + count - 1, destinationParent, destinationChild))
        return false;
    const auto first = m_playlists.begin() + sourceRow;
    const auto last = first + count;
    const auto destination = m_playlists.begin() + destinationChild;
    // The block keeps its inner order on both ways.
    if (destinationChild < sourceRow)
        std::rotate(destination, first, last);
    else
        std::rotate(first, last, destination);
    endMoveRows();
    return true;
}
