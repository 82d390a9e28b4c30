#include "WallpaperListItemDelegate.h"

#include "WallpaperListItemWidget.h"
#include "WallpaperListModel.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPixmap>

namespace
{
// A badge picture at the row's bottom-left corner, at its device-independent size.
void DrawBadge(QPainter* painter, const QRect& row, const QPixmap& picture)
{
    const QSizeF size = picture.deviceIndependentSize();
    const int width = static_cast<int>(size.width());
    const int height = static_cast<int>(size.height());
    painter->drawPixmap(QRect(row.left() + 2, row.bottom() - height - 3, width, height), picture);
}
}

WallpaperListItemDelegate::WallpaperListItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QSize WallpaperListItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return WallpaperListModel::kRowSize;
}

void WallpaperListItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignLeft | Qt::AlignTop;
    option->decorationPosition = QStyleOptionViewItem::Left;
}

void WallpaperListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    if (index.data(WallpaperListModel::ContentStateRole).toInt() == WallpaperListModel::PlaceholderRow)
    {
        painter->save();
        painter->setFont(item.font);
        painter->setPen(QColor(QStringLiteral("#f29733")));
        painter->drawText(item.rect, Qt::AlignCenter | Qt::TextWordWrap, index.data(Qt::DisplayRole).toString());
        painter->restore();
        return;
    }

    painter->save();
    item.text.clear();
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const QRect row = option.rect;
    const QRect text = row.adjusted(item.decorationSize.width() + 8, 0, 0, -32);
    painter->setFont(item.font);
    painter->setPen(QColor(QStringLiteral("#e6e6e6")));
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, index.data(Qt::DisplayRole).toString());

    const QPixmap badge = index.data(WallpaperListModel::BadgeRole).value<QPixmap>();
    if (!badge.isNull())
        DrawBadge(painter, row, badge);
    if (index.data(WallpaperListModel::IsCurrentRole).toBool())
    {
        const QPixmap play(QStringLiteral("Wallpapers/Badge_Play@2x.png"));
        if (!play.isNull())
            DrawBadge(painter, row, play);
    }
    painter->restore();
}

QWidget* WallpaperListItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                 const QModelIndex& index) const
{
    auto* row = new WallpaperListItemWidget(parent, index.data(WallpaperListModel::ProductIdRole).toInt());
    connect(row, &WallpaperListItemWidget::SettingsButtonClicked, this, &WallpaperListItemDelegate::SettingsButtonClicked);
    connect(row, &WallpaperListItemWidget::UninstallButtonClicked, this,
            &WallpaperListItemDelegate::UninstallButtonClicked);
    connect(row, &WallpaperListItemWidget::UIUpdated, this, &WallpaperListItemDelegate::ItemWidgetUIUpdated);
    if (m_selectionModel)
    {
        connect(m_selectionModel, &QItemSelectionModel::selectionChanged, row,
                &WallpaperListItemWidget::OnSelectionChanged);
        row->OnSelectionChanged(m_selectionModel->selection(), QItemSelection());
    }
    connect(this, &WallpaperListItemDelegate::OnSceneInfoShown, row, [row] { row->UpdateButtons(); });
    return row;
}

void WallpaperListItemDelegate::destroyEditor(QWidget* editor, const QModelIndex&) const
{
    editor->deleteLater();
}

void WallpaperListItemDelegate::setEditorData(QWidget*, const QModelIndex&) const
{
}

void WallpaperListItemDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const
{
}

void WallpaperListItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                     const QModelIndex&) const
{
    const QRect& row = option.rect;
    const int decoration = option.decorationSize.width();
    editor->setGeometry(QRect(QPoint(row.left() + decoration + 4, row.top() + 54),
                              QPoint(row.right() - 2, row.bottom() - 10)));
}
