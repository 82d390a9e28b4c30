#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QFocusFrame;
class QStyle;
class QWidget;

// Shows where the keyboard is: a frame (a QFocusFrame, which the style sheet
// draws) around the window's widget that took the focus by Tab, Backtab or a
// shortcut. A mouse click that moves the focus, or the focus leaving the
// widget, takes the frame away; a visit to another window leaves it. A child
// of the window; GUI thread.
class KeyboardFocusFrame : public QObject
{
    Q_OBJECT
public:
    explicit KeyboardFocusFrame(QWidget* window);
    ~KeyboardFocusFrame() override;

    // The widget framed now; null for none.
    QWidget* FramedWidget() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Frame(QWidget* widget);

    QWidget* m_Window;
    // Declared before the frame, which draws with it.
    std::unique_ptr<QStyle> m_FrameStyle;
    // The frame lives among the framed widget's siblings, so it can go with them.
    QPointer<QFocusFrame> m_Frame;
};
