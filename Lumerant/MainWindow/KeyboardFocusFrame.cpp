#include "KeyboardFocusFrame.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QProxyStyle>
#include <QWidget>

namespace
{
// Puts the frame among the window's own children: among the framed widget's
// siblings a widget that fills its parent would cut the frame off.
class FrameAboveWidgetStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_FocusFrame_AboveWidget)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
}

KeyboardFocusFrame::KeyboardFocusFrame(QWidget* window)
    : QObject(window)
    , m_Window(window)
    , m_FrameStyle(std::make_unique<FrameAboveWidgetStyle>())
{
    qApp->installEventFilter(this);
}

KeyboardFocusFrame::~KeyboardFocusFrame()
{
    qApp->removeEventFilter(this);
    delete m_Frame;
}

QWidget* KeyboardFocusFrame::FramedWidget() const
{
    return m_Frame && m_Frame->isVisible() ? m_Frame->widget() : nullptr;
}

void KeyboardFocusFrame::Frame(QWidget* widget)
{
    if (!widget)
    {
        if (m_Frame)
            m_Frame->setWidget(nullptr);
        return;
    }
    if (!m_Frame)
    {
        m_Frame = new QFocusFrame(m_Window);
        m_Frame->setStyle(m_FrameStyle.get());
    }
    m_Frame->setWidget(widget);
}

bool KeyboardFocusFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_Window)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Focus that leaves for a popup or another window comes back as it was.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    if (event->type() == QEvent::FocusOut)
    {
        if (m_Frame && m_Frame->widget() == widget)
            Frame(nullptr);
        return false;
    }
    const bool byKeyboard =
        reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    Frame(byKeyboard ? widget : nullptr);
    return false;
}
