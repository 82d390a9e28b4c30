#pragma once

#include "PSProductList.h"

#include <QAbstractListModel>
#include <QSize>
#include <QString>

#include <memory>

// The model behind every list of scenes: one row per product of a list it
// shares with its owner, in list order, or a single text row (the
// placeholder) in place of an empty list. It answers the roles the row
// painter and the row widgets read and reorders its list when rows are
// dragged inside a view. The owner writes the members and calls RefreshAll
// after a change. GUI thread.
class WallpaperListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        ContentStateRole = Qt::UserRole,
        IsCurrentRole = Qt::UserRole + 1,
        ProductIdRole = Qt::UserRole + 3,
        BadgeRole = Qt::UserRole + 4,
    };

    // ContentStateRole of a row.
    enum ContentState
    {
        PlaceholderRow = 0,
        NotInstalled = 1,
        Installed = 5,
    };

    // Every row is this high; the width comes from the view.
    static constexpr QSize kRowSize{0, 86};

    WallpaperListModel();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    // Moves a block of rows of the root and keeps its order; false (and no
    // notification) for a move onto itself, out of range or from or to the placeholder.
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                  int destinationChild) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    // Every row repaints (all roles); nothing while the model has no rows.
    void RefreshAll();
    // Replaces the list and the placeholder row together, announced to the
    // views as new rows (a reset), since the number of rows may change.
    void SetProducts(std::shared_ptr<PSProductList> products, bool showPlaceholder, const QString& placeholderText);

    // The products shown; shared with the owner, which moves and removals change.
    std::shared_ptr<PSProductList> m_products;
    bool m_dragEnabled = false;
    // Row 0 shows m_placeholderText; only while the list is empty.
    bool m_showPlaceholder = false;
    QString m_placeholderText;
    // The row of the playing scene answers true for IsCurrentRole.
    bool m_markCurrentProduct = false;
    QString m_mimeType = QStringLiteral("application/com.orvella.playlist_data");

private:
    bool IsPlaceholderRow(int row) const { return m_showPlaceholder && row == 0; }
    int ProductCount() const;
    QVariant PlaceholderData(int role) const;
    QVariant ProductData(const PSProduct& product, int role) const;
};
