#include "WallpaperListModel.h"

#include "ScreensaverController.h"
#include "Store.h"

#include <QIcon>
#include <QMimeData>

WallpaperListModel::WallpaperListModel()
    : QAbstractListModel(nullptr)
{
    // Removed content changes the rows' states.
    connect(Store::Instance(), &Store::DeinstallationFinished, this, &WallpaperListModel::RefreshAll);
}

int WallpaperListModel::ProductCount() const
{
    return m_products ? static_cast<int>(m_products->Size()) : 0;
}

int WallpaperListModel::rowCount(const QModelIndex&) const
{
    return ProductCount() + (m_showPlaceholder ? 1 : 0);
}

QVariant WallpaperListModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (row < 0 || row >= rowCount())
        return QVariant();
    if (IsPlaceholderRow(row))
        return PlaceholderData(role);
    const PSProductPtr product = m_products->At(static_cast<size_t>(row));
    return product ? ProductData(*product, role) : QVariant();
}

QVariant WallpaperListModel::PlaceholderData(int role) const
{
    switch (role)
    {
    case Qt::DisplayRole:
        return m_placeholderText;
    case Qt::SizeHintRole:
        return kRowSize;
    case ContentStateRole:
        return static_cast<int>(PlaceholderRow);
    case IsCurrentRole:
        return false;
    case ProductIdRole:
        return 0;
    default:
        return QVariant();
    }
}

QVariant WallpaperListModel::ProductData(const PSProduct& product, int role) const
{
    switch (role)
    {
    case Qt::DisplayRole:
        return product.GetName();
    case Qt::DecorationRole:
    {
        QIcon icon;
        icon.addPixmap(product.GetThumbnail(), QIcon::Normal, QIcon::Off);
        icon.addPixmap(product.GetThumbnail(), QIcon::Selected, QIcon::Off);
        return icon;
    }
    case Qt::SizeHintRole:
        return kRowSize;
    case ContentStateRole:
    {
        const TStoreProductPtr& content = product.GetHostedContent();
        return static_cast<int>(content && !content->IsInstalled() ? NotInstalled : Installed);
    }
    case IsCurrentRole:
    {
        // A scene that could not start is not shown as playing.
        const ScreensaverController* controller = ScreensaverController::Instance();
        return m_markCurrentProduct && controller->GetCurrentProduct().get() == &product
            && !controller->CurrentProductFailed();
    }
    case ProductIdRole:
        return product.GetId();
    case BadgeRole:
        return product.GetBadge();
    default:
        return QVariant();
    }
}

Qt::ItemFlags WallpaperListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractListModel::flags(index);
    if (!m_dragEnabled || IsPlaceholderRow(index.row()))
        return flags;
    return flags | (index.isValid() ? Qt::ItemIsDragEnabled : Qt::ItemIsDropEnabled);
}

Qt::DropActions WallpaperListModel::supportedDropActions() const
{
    return m_dragEnabled ? Qt::MoveAction : Qt::IgnoreAction;
}

QStringList WallpaperListModel::mimeTypes() const
{
    return {m_mimeType};
}

bool WallpaperListModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                         const QModelIndex&) const
{
    return action == Qt::MoveAction && data && data->hasFormat(m_mimeType);
}

bool WallpaperListModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                                  const QModelIndex& destinationParent, int destinationChild)
{
    if (m_showPlaceholder && (sourceRow == 0 || destinationChild == 0))
        return false;
    if (sourceRow < 0)
        return false;
    const int last = sourceRow + count - 1;
    if (last >= rowCount(sourceParent) || destinationChild < 0 || destinationChild > rowCount(destinationParent))
        return false;
    if (destinationChild == sourceRow || destinationChild == sourceRow + 1 || count <= 0)
        return false;
    if (sourceParent.isValid() || destinationParent.isValid())
        return false;
    if (!beginMoveRows(QModelIndex(), sourceRow, last, QModelIndex(), destinationChild))
        return false;
    // The same one-element move, repeated, carries the block over in order.
    const int from = destinationChild < sourceRow ? last : sourceRow;
    const int to = destinationChild < sourceRow ? destinationChild : destinationChild - 1;
    if (m_products)
    {
        for (int step = 0; step < count; ++step)
            m_products->Move(static_cast<size_t>(from), static_cast<size_t>(to));
    }
    endMoveRows();
    return true;
}

bool WallpaperListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    const int size = ProductCount();
    if (!m_products || row < 0 || row >= size || count < 0 || row + count > size || parent.isValid())
        return false;
    // An empty range is no removal to announce.
    if (count == 0)
        return true;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    for (int step = 0; step < count; ++step)
        m_products->RemoveAt(static_cast<size_t>(row));
    endRemoveRows();
    return true;
}

void WallpaperListModel::SetProducts(std::shared_ptr<PSProductList> products, bool showPlaceholder,
                                     const QString& placeholderText)
{
    beginResetModel();
    m_products = std::move(products);
    m_showPlaceholder = showPlaceholder;
    m_placeholderText = placeholderText;
    endResetModel();
}

void WallpaperListModel::RefreshAll()
{
    const int rows = rowCount();
    if (rows > 0)
        emit dataChanged(index(0), index(rows - 1));
}
