#include "OverlayWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

namespace
{
bool IsKeyboardEvent(const QEvent* event)
{
    switch (event->type())
    {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

// The widget a key event is meant for: the receiver itself, or the widget a
// shortcut object belongs to.
QWidget* TargetWidget(QObject* receiver)
{
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return widget;
    return receiver && receiver->parent() && receiver->parent()->isWidgetType()
        ? static_cast<QWidget*>(receiver->parent())
        : nullptr;
}
}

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

OverlayWidget::~OverlayWidget()
{
    qApp->removeEventFilter(this);
    // An overlay deleted while it shows; a window that goes hides its shade first.
    if (isVisible())
        GiveFocusBack();
}

void OverlayWidget::FollowParent()
{
    parentWidget()->installEventFilter(this);
    raise();
}

bool OverlayWidget::IsTopmost() const
{
    const QObjectList& siblings = parentWidget()->children();
    for (auto sibling = siblings.rbegin(); sibling != siblings.rend(); ++sibling)
    {
        const auto* shade = qobject_cast<const OverlayWidget*>(*sibling);
        if (shade && shade->isVisible())
            return shade == this;
    }
    return false;
}

bool OverlayWidget::KeepsKeyFrom(QObject* receiver) const
{
    const QWidget* target = TargetWidget(receiver);
    // Other windows (menus, the preview) keep their keys.
    if (!target || !parentWidget() || target->window() != window() || !IsTopmost())
        return false;
    return target != this && !isAncestorOf(target);
}

QList<QWidget*> OverlayWidget::FocusablePanelWidgets() const
{
    QList<QWidget*> widgets;
    for (QWidget* widget : findChildren<QWidget*>())
    {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled())
            widgets << widget;
    }
    return widgets;
}

void OverlayWidget::CycleFocus(bool forward)
{
    const QList<QWidget*> widgets = FocusablePanelWidgets();
    if (widgets.isEmpty())
        return;
    const qsizetype at = widgets.indexOf(window()->focusWidget());
    const qsizetype count = widgets.size();
    const qsizetype next = at < 0 ? 0 : (at + (forward ? 1 : count - 1)) % count;
    widgets[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void OverlayWidget::GiveFocusBack()
{
    const QWidget* focus = window()->focusWidget();
    if (m_FocusBefore && (!focus || focus == this || isAncestorOf(focus)))
        m_FocusBefore->setFocus(Qt::OtherFocusReason);
    m_FocusBefore = nullptr;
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
    if (!IsKeyboardEvent(event))
        return false;
    if (KeepsKeyFrom(watched))
    {
        // An accepted override also keeps the window's shortcuts from firing.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && IsTopmost() && isAncestorOf(TargetWidget(watched)))
    {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        {
            CycleFocus(key == Qt::Key_Tab);
            return true;
        }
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

void OverlayWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Keys and shortcuts reach the application's filters before any widget.
    qApp->installEventFilter(this);
    // The window's focus widget, also while another window is active.
    QWidget* focus = window()->focusWidget();
    if (!m_FocusBefore && focus && focus != this && !isAncestorOf(focus))
        m_FocusBefore = focus;
    if (!isAncestorOf(focus))
        CycleFocus(true);
}

void OverlayWidget::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    GiveFocusBack();
    QWidget::hideEvent(event);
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
