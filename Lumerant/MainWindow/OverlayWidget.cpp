#include "OverlayWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

OverlayWidget::OverlayWidget(QWidget* parent)
    : QWidget(parent, {})
{
    // Lets the style sheet paint under the shade.
    setAttribute(Qt::WA_StyledBackground);
    if (parent)
    {
        FollowParent();
        setGeometry(QRect(QPoint(0, 0), parent->size()));
    }
}

void OverlayWidget::FollowParent()
{
    parentWidget()->installEventFilter(this);
    raise();
}

bool OverlayWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget())
    {
        if (event->type() == QEvent::Resize)
            resize(static_cast<QResizeEvent*>(event)->size());
        else if (event->type() == QEvent::ChildAdded)
            raise(); // widgets made later never cover the shade
    }
    return false;
}

bool OverlayWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ParentAboutToChange)
    {
        if (QWidget* oldParent = parentWidget())
            oldParent->removeEventFilter(this);
    }
    else if (event->type() == QEvent::ParentChange)
    {
        if (parentWidget())
            FollowParent();
    }
    return QWidget::event(event);
}

void OverlayWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 128));
}

void OverlayWidget::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit clicked();
}
