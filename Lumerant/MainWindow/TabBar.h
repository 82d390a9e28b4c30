#pragma once

#include <QTabBar>

// The main window's tab bar: the tabs share the width of the tab widget that
// holds the bar in equal parts, and each tab shows its icon centred at the
// top and its text centred at the bottom, always in the light text colour.
// The current tab shows the icon's Selected picture. GUI thread.
class TabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit TabBar(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize tabSizeHint(int index) const override;
};
