#include "TabBar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionTab>

namespace
{
// Room below the base height for the text under the icon.
const int kExtraHeight = 15;
// Gap between the tab's edges and its icon (top) or text (bottom).
const int kLabelInset = 3;
const QColor kTextColour(0xe6, 0xe6, 0xe6);
}

TabBar::TabBar(QWidget* parent)
    : QTabBar(parent)
{
}

QSize TabBar::tabSizeHint(int index) const
{
    QSize size = QTabBar::tabSizeHint(index);
    if (const QWidget* owner = parentWidget())
    {
        const int width = owner->width();
        if (width > 0)
        {
            // The last tab takes what the division leaves, so the widths add up to the owner's.
            const int share = width / count();
            size.setWidth(index < count() - 1 ? share : width - share * (count() - 1));
        }
    }
    size.rheight() += kExtraHeight;
    return size;
}

void TabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QStyle* barStyle = style();
    QStyleOptionTab option;
    for (int i = 0; i < count(); ++i)
    {
        const bool current = i == currentIndex();
        initStyleOption(&option, i);
        // The shape only: the style's own icon and text would sit side by side.
        barStyle->drawControl(QStyle::CE_TabBarTabShape, &option, &painter, this);

        const QPixmap icon = option.icon.pixmap(option.iconSize, devicePixelRatio(),
                                                current ? QIcon::Selected : QIcon::Normal, QIcon::Off);
        barStyle->drawItemPixmap(&painter, option.rect.adjusted(0, kLabelInset, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                                 icon);

        painter.setPen(kTextColour);
        barStyle->drawItemText(&painter, option.rect.adjusted(0, 0, 0, -kLabelInset),
                               Qt::AlignHCenter | Qt::AlignBottom, option.palette, true, option.text,
                               QPalette::NoRole);
    }
}
