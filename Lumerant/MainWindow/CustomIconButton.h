#pragma once

#include <QPixmap>
#include <QPushButton>

// A push button that paints an extra picture at its right edge, vertically
// centred, over the usual button (the row actions and the scene information
// buttons). The owner sets the members directly. GUI thread.
class CustomIconButton : public QPushButton
{
public:
    explicit CustomIconButton(QWidget* parent = nullptr);

    // Null: nothing extra is painted.
    QPixmap m_icon;
    // Shown while the button is disabled; null stands for m_icon.
    QPixmap m_disabledIcon;
    // Gap between the picture and the right edge, in device-independent pixels.
    int m_rightMargin = 8;

protected:
    void paintEvent(QPaintEvent* event) override;
};
