#pragma once

#include <QImage>
#include <QStyledItemDelegate>

// Paints a playlist row as usual and marks the playlist that is playing
// (Qt::UserRole true) with the play picture at the row's right end. GUI thread.
class PlaylistTableItemDelegate : public QStyledItemDelegate
{
public:
    explicit PlaylistTableItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the mark goes in a row's rectangle.
    static QRect MarkRect(const QRect& itemRect);

private:
    QImage m_playMark;
};
