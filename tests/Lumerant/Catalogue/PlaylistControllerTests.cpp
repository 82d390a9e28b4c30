#include "PlaylistController.h"

#include "Lumerant/TestSupport/CatalogueTestApp.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QMimeData>
#include <QSettings>

namespace
{
using PlaylistInfo = PlaylistController::PlaylistInfo;

class PlaylistControllerTest : public ::testing::Test
{
protected:
    PlaylistControllerTest()
        : m_App("playlists")
    {
    }

    ~PlaylistControllerTest() override { delete PlaylistController::Instance(); }

    // A controller holding playlists with these ids and names.
    PlaylistController* WithPlaylists(const std::vector<std::pair<int, QString>>& playlists)
    {
        PlaylistController* controller = PlaylistController::Instance();
        for (const auto& [id, name] : playlists)
        {
            PlaylistInfo info;
            info.id = id;
            info.name = name;
            controller->GetPlaylists().push_back(info);
        }
        return controller;
    }

    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (const PlaylistInfo& playlist : PlaylistController::Instance()->GetPlaylists())
            ids.push_back(playlist.id);
        return ids;
    }

    CatalogueTestApp m_App;
};

// Big-endian bytes as the stream writes them.
QByteArray Int32(qint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((quint32(value) >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

QByteArray Int64(qint64 value)
{
    return Int32(qint32(quint64(value) >> 32)) + Int32(qint32(quint64(value) & 0xFFFFFFFF));
}

QByteArray Record(const QByteArray& name, bool seasonal, bool second, const std::vector<int>& ids, qint32 version = 1,
                  qint32 id = 5)
{
    QByteArray bytes = Int32(version) + Int32(id) + name + char(seasonal) + char(second) + Int64(qint64(ids.size()));
    for (int productId : ids)
        bytes += Int32(productId);
    return bytes;
}

PlaylistInfo PlaylistControllerRead(const QByteArray& bytes, QDataStream::Status* status = nullptr)
{
    QDataStream stream(bytes);
    PlaylistInfo info;
    stream >> info;
    if (status)
        *status = stream.status();
    return info;
}

QByteArray PlaylistControllerWrite(const PlaylistInfo& info)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << info;
    return bytes;
}
}

TEST_F(PlaylistControllerTest, BuiltInPlaylistsAreCreatedInTheirOrderAndStoredAtOnce)
{
    PlaylistController* controller = PlaylistController::Instance();
    controller->CreateBuiltInPlaylists({11, 23, 30});

    EXPECT_EQ(Ids(), (std::vector<int>{0, 3, 7, 4, 6, 5, 8, 2}));
    const std::vector<PlaylistInfo>& playlists = controller->GetPlaylists();
    const char* const names[] = {"Welcome Set",     "Golden Autumn", "Trick or Treat", "Winter's Tale",
                                 "White Christmas", "Springtime",    "Happy Easter",   "Sunny Days"};
    for (size_t i = 0; i < playlists.size(); ++i)
    {
        EXPECT_EQ(playlists[i].name, names[i]);
        EXPECT_EQ(playlists[i].seasonal, i != 0) << names[i];
        EXPECT_FALSE(playlists[i].secondFlag) << names[i];
    }
    EXPECT_EQ(playlists[0].productIds, (std::vector<int>{11, 23, 30}));
    EXPECT_EQ(playlists[1].productIds, (std::vector<int>{49, 16, 42, 2, 6}));
    EXPECT_EQ(playlists[4].productIds, (std::vector<int>{52, 45, 17, 20}));

    // Stored at once: a new controller reads the same list back.
    const std::vector<PlaylistInfo> created = playlists;
    delete controller;
    PlaylistController::Instance()->LoadPlaylists();
    EXPECT_EQ(PlaylistController::Instance()->GetPlaylists(), created);
}

TEST_F(PlaylistControllerTest, WithoutBuiltInProductsThereIsNoWelcomeSet)
{
    PlaylistController::Instance()->CreateBuiltInPlaylists({});
    EXPECT_EQ(Ids(), (std::vector<int>{3, 7, 4, 6, 5, 8, 2}));
}

TEST_F(PlaylistControllerTest, RecordsReadBackAndWriteTheSameBytes)
{
    const QByteArray name = Int32(6) + QByteArray("\0T\0o\0p", 6);
    const struct
    {
        const char* what;
        QByteArray bytes;
        QString name;
        std::vector<int> ids;
        bool seasonal;
    } cases[] = {
        {"a name and ids", Record(name, true, false, {7, -3, 100}), "Top", {7, -3, 100}, true},
        {"a null name", Record(Int32(-1), false, true, {}), QString(), {}, false},
        {"an empty name", Record(Int32(0), false, false, {42}), QString(""), {42}, false},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        QDataStream::Status status = QDataStream::Ok;
        const PlaylistInfo info = PlaylistControllerRead(test.bytes, &status);
        EXPECT_EQ(status, QDataStream::Ok);
        EXPECT_EQ(info.version, 1);
        EXPECT_EQ(info.id, 5);
        EXPECT_EQ(info.name, test.name);
        EXPECT_EQ(info.name.isNull(), test.name.isNull());
        EXPECT_EQ(info.productIds, test.ids);
        EXPECT_EQ(info.seasonal, test.seasonal);
        EXPECT_EQ(PlaylistControllerWrite(info), test.bytes);
    }
}

TEST_F(PlaylistControllerTest, ForeignOrOversizedRecordsReadAsDefaultRecords)
{
    const PlaylistInfo defaults;
    EXPECT_EQ(PlaylistControllerRead(Record(Int32(0), true, true, {1, 2}, 2, 9)), defaults) << "version 2";

    // A count of 2^40 ids with the bytes of two ids behind it.
    QByteArray oversized = Record(Int32(0), true, false, {}, 1, 9);
    oversized.chop(8);
    oversized += Int64(qint64(1) << 40) + Int32(7) + Int32(8);
    QDataStream::Status status = QDataStream::Ok;
    const PlaylistInfo info = PlaylistControllerRead(oversized, &status);
    EXPECT_EQ(info, defaults);
    EXPECT_EQ(info.productIds.capacity(), 0u) << "nothing allocated for the count";
    EXPECT_NE(status, QDataStream::Ok);

    QByteArray negative = Record(Int32(0), true, false, {}, 1, 9);
    negative.chop(8);
    EXPECT_EQ(PlaylistControllerRead(negative + Int64(-1)), defaults) << "negative count";
}

TEST_F(PlaylistControllerTest, StoredListKeepsForeignElementsAsDefaultRecords)
{
    PlaylistInfo stored;
    stored.id = 103;
    stored.name = "Evenings";
    stored.productIds = {3, 9};
    PlaylistController::Instance(); // registers the record's type
    {
        QSettings settings;
        settings.setValue("Playlists/List", QVariantList{QVariant::fromValue(stored), QVariant("text"), 12});
    }
    PlaylistController::Instance()->LoadPlaylists();
    EXPECT_EQ(PlaylistController::Instance()->GetPlaylists(),
              (std::vector<PlaylistInfo>{stored, PlaylistInfo(), PlaylistInfo()}));

    QSettings().remove("Playlists/List");
    PlaylistController::Instance()->LoadPlaylists();
    EXPECT_TRUE(PlaylistController::Instance()->GetPlaylists().empty());
}

TEST_F(PlaylistControllerTest, NewPlaylistsTakeTheSmallestFreeIdAndAUniqueName)
{
    PlaylistController* controller = WithPlaylists({{100, "A"}, {102, "B"}, {0, "Top 10 Mix"}});
    std::vector<int> insertedRows;
    QObject::connect(controller, &QAbstractItemModel::rowsInserted,
                     [&insertedRows](const QModelIndex&, int first, int) { insertedRows.push_back(first); });

    EXPECT_EQ(controller->AddNewPlaylist({1}), 101);
    EXPECT_EQ(controller->AddNewPlaylist({}), 103);
    EXPECT_EQ(controller->AddNewPlaylist({2}), 104);
    EXPECT_EQ(controller->AddPlaylist("Top 10 Mix", {}), 105);

    std::vector<QString> names;
    for (const PlaylistInfo& playlist : controller->GetPlaylists())
        names.push_back(playlist.name);
    EXPECT_EQ(names, (std::vector<QString>{"A", "B", "Top 10 Mix", "New Playlist", "New Playlist 2", "New Playlist 3",
                                           "Top 11"}));
    EXPECT_EQ(insertedRows, (std::vector<int>{3, 4, 5, 6})) << "each new row is announced";
    EXPECT_EQ(controller->GetPlaylists()[3].productIds, (std::vector<int>{1}));
    EXPECT_EQ(controller->MakeUniqueName("Fresh"), "Fresh");
}

TEST_F(PlaylistControllerTest, MovesAndRemovalsRefuseInvalidRanges)
{
    const struct
    {
        const char* what;
        int source;
        int count;
        int destination;
        bool accepted;
        std::vector<int> after;
    } moves[] = {
        {"onto itself", 2, 1, 2, false, {10, 11, 12, 13}},
        {"just below itself", 2, 1, 3, false, {10, 11, 12, 13}},
        {"negative source", -1, 1, 0, false, {10, 11, 12, 13}},
        {"past the end", 3, 2, 0, false, {10, 11, 12, 13}},
        {"destination past the end", 0, 1, 5, false, {10, 11, 12, 13}},
        {"no rows", 1, 0, 3, false, {10, 11, 12, 13}},
        {"down", 0, 1, 3, true, {11, 12, 10, 13}},
        {"to the end", 0, 2, 4, true, {12, 13, 10, 11}},
        {"up, keeping the block's order", 2, 2, 0, true, {12, 13, 10, 11}},
    };
    for (const auto& move : moves)
    {
        SCOPED_TRACE(move.what);
        delete PlaylistController::Instance();
        PlaylistController* controller = WithPlaylists({{10, "a"}, {11, "b"}, {12, "c"}, {13, "d"}});
        EXPECT_EQ(controller->moveRows(QModelIndex(), move.source, move.count, QModelIndex(), move.destination),
                  move.accepted);
        EXPECT_EQ(Ids(), move.after);
    }

    PlaylistController* controller = PlaylistController::Instance();
    const QModelIndex child = controller->index(0);
    EXPECT_FALSE(controller->moveRows(child, 0, 1, QModelIndex(), 3)) << "a valid parent";
    for (auto [row, count] : {std::pair{-1, 1}, {0, 0}, {3, 2}, {4, 1}})
        EXPECT_FALSE(controller->removeRows(row, count)) << row << " " << count;
    EXPECT_TRUE(controller->removeRows(1, 2));
    EXPECT_EQ(Ids(), (std::vector<int>{12, 11}));
}

TEST_F(PlaylistControllerTest, ModelShowsNamesMarksTheCurrentPlaylistAndTakesOnlyMoves)
{
    PlaylistController* controller = WithPlaylists({{10, "a"}, {11, "b"}, {10, "c"}});
    for (const auto& [playlistId, marked] :
         {std::pair{10, std::vector<bool>{true, false, true}}, {1, std::vector<bool>{false, false, false}}})
    {
        Settings::Instance()->SetPlaylistID(playlistId);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(controller->data(controller->index(row), Qt::UserRole).toBool(), marked[size_t(row)])
                << "PlaylistID " << playlistId << " row " << row;
    }
    EXPECT_EQ(controller->data(controller->index(1), Qt::DisplayRole), "b");
    EXPECT_FALSE(controller->data(controller->index(1), Qt::ToolTipRole).isValid());

    EXPECT_FALSE(controller->setData(controller->index(1), "", Qt::EditRole)) << "empty names are refused";
    EXPECT_FALSE(controller->setData(controller->index(1), "x", Qt::ToolTipRole));
    EXPECT_TRUE(controller->setData(controller->index(1), "a", Qt::EditRole)) << "names need not stay unique";
    EXPECT_EQ(controller->GetPlaylists()[1].name, "a");

    QMimeData playlistData;
    playlistData.setData("application/com.orvella.playlist_data", "rows");
    QMimeData text;
    text.setText("rows");
    EXPECT_TRUE(controller->canDropMimeData(&playlistData, Qt::MoveAction, 0, 0, QModelIndex()));
    EXPECT_FALSE(controller->canDropMimeData(&playlistData, Qt::CopyAction, 0, 0, QModelIndex()));
    EXPECT_FALSE(controller->canDropMimeData(&text, Qt::MoveAction, 0, 0, QModelIndex()));
    EXPECT_TRUE(controller->flags(controller->index(0)) & Qt::ItemIsDragEnabled);
    EXPECT_TRUE(controller->flags(controller->index(0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(controller->flags(QModelIndex()) & Qt::ItemIsDropEnabled);
    EXPECT_EQ(controller->supportedDropActions(), Qt::MoveAction);
}
