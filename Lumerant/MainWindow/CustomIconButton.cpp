#include "CustomIconButton.h"

#include <QPainter>

CustomIconButton::CustomIconButton(QWidget* parent)
    : QPushButton(parent)
{
}

void CustomIconButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    const QPixmap& picture = !isEnabled() && !m_disabledIcon.isNull() ? m_disabledIcon : m_icon;
    if (picture.isNull())
        return;
    const QSizeF size = picture.deviceIndependentSize();
    QPainter painter(this);
    painter.drawPixmap(QPointF(width() - size.width() - m_rightMargin, (height() - size.height()) * 0.5), picture);
}
