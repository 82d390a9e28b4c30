#include "TabWidget.h"

#include "TabBar.h"

TabWidget::TabWidget(QWidget* parent)
    : QTabWidget(parent)
    , m_tabBar(new TabBar())
{
    setTabBar(m_tabBar);
}
