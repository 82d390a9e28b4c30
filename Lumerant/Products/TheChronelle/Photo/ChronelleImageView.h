#pragma once

#include <QLabel>
#include <QPoint>

// The photo dialog's preview: a label that reports left-button drags as
// whole-pixel moves, with the open hand over it and the closed hand while
// dragging. With dragging off (the default picture) it reports nothing.
// GUI thread.
class ChronelleImageView : public QLabel
{
    Q_OBJECT

public:
    explicit ChronelleImageView(QWidget* parent = nullptr);

    void SetDragEnabled(bool enabled) { m_DragEnabled = enabled; }

signals:
    // The move since the previous position, both rounded to whole pixels.
    void MouseDragged(const QPoint& displ);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool m_DragEnabled = true;
    bool m_Dragging = false;
    QPoint m_LastPosition;
};
