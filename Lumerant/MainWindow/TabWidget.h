#pragma once

#include <QTabWidget>

class TabBar;

// The main window's tab widget (`tabs` of its form): a QTabWidget showing
// its tabs on a TabBar. GUI thread.
class TabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit TabWidget(QWidget* parent = nullptr);

private:
    // Owned through the parent tree: setTabBar makes this widget its parent.
    TabBar* m_tabBar;
};
