#include "PlaylistTableItemDelegate.h"

#include <QPainter>

PlaylistTableItemDelegate::PlaylistTableItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_playMark(QStringLiteral(":/Lumerant/Buttons/playicon@2x.png"))
{
}

void PlaylistTableItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (!index.data(Qt::UserRole).toBool())
        return;
    painter->save();
    painter->drawImage(MarkRect(option.rect), m_playMark);
    painter->restore();
}

QRect PlaylistTableItemDelegate::MarkRect(const QRect& itemRect)
{
    return QRect(itemRect.x() + itemRect.width() - 23, itemRect.y() + 1, 24, 24);
}
