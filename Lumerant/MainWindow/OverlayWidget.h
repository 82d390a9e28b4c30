#pragma once

#include <QPointer>
#include <QWidget>

// The shade of an overlay: a child of the widget it shades that covers the
// whole parent, stays above the parent's other children and dims them with
// half-transparent black. Follows the parent's size and a change of parent.
// While it shows, the window's keyboard belongs to the topmost shade: keys
// and shortcuts meant for widgets under it are dropped, the focus moves onto
// the panel and Tab keeps it there; the focus goes back where it was when the
// shade hides. GUI thread.
class OverlayWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OverlayWidget(QWidget* parent);
    ~OverlayWidget() override;

signals:
    // A mouse press reached the shade (outside the overlay's content).
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FollowParent();
    // Whether this is the highest shade that shows on its parent.
    bool IsTopmost() const;
    // Whether a key event for receiver must not reach it: it is meant for
    // the window under the topmost shade.
    bool KeepsKeyFrom(QObject* receiver) const;
    // The panel's widgets that take the focus by Tab, in their order.
    QList<QWidget*> FocusablePanelWidgets() const;
    // Moves the focus to the panel's next (or previous) focusable widget, round the end.
    void CycleFocus(bool forward);
    void GiveFocusBack();

    QPointer<QWidget> m_FocusBefore;
};
