#include "TheChronelle/Photo/ChronelleImageView.h"

#include <QMouseEvent>

ChronelleImageView::ChronelleImageView(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::OpenHandCursor);
}

void ChronelleImageView::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (!m_DragEnabled || event->button() != Qt::LeftButton)
        return;
    setCursor(Qt::ClosedHandCursor);
    m_Dragging = true;
    m_LastPosition = event->position().toPoint();
}

void ChronelleImageView::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (!m_DragEnabled || event->button() != Qt::LeftButton)
        return;
    setCursor(Qt::OpenHandCursor);
    m_Dragging = false;
}

void ChronelleImageView::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    if (!m_DragEnabled || !m_Dragging)
        return;
    const QPoint position = event->position().toPoint();
    emit MouseDragged(position - m_LastPosition);
    m_LastPosition = position;
}
