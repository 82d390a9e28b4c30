#pragma once

#include <QWidget>

// The shade of an overlay: a child of the widget it shades that covers the
// whole parent, stays above the parent's other children and dims them with
// half-transparent black. Follows the parent's size and a change of parent.
// GUI thread.
class OverlayWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OverlayWidget(QWidget* parent);

signals:
    // A mouse press reached the shade (outside the overlay's content).
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void FollowParent();
};
