#pragma once

#include <QWidget>

// An overlay's content panel that keeps mouse presses on its free area to
// itself, so that they never reach the shade beneath (a plain QWidget lets
// them through to its parent). GUI thread.
class Widget : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
