// The main window's tab bar: tabs share the tab widget's width, the current
// tab shows its highlighted icon, and the text keeps one light colour.

#include "Lumerant.h"
#include "MainWindowTest.h"
#include "TabBar.h"
#include "TabWidget.h"
#include "ui_Lumerant.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <vector>

namespace
{
using TabBarTest = MainWindowTest;

// The bar's own size hints next to the ones QTabBar would give.
class ProbeBar : public TabBar
{
public:
    using TabBar::TabBar;
    QSize Hint(int index) const { return tabSizeHint(index); }
    QSize BaseHint(int index) const { return QTabBar::tabSizeHint(index); }
};

QIcon TwoColourIcon(const QColor& normal, const QColor& selected)
{
    QIcon icon;
    for (const auto& [colour, mode] : {std::pair{normal, QIcon::Normal}, std::pair{selected, QIcon::Selected}})
    {
        QPixmap pixmap(32, 32);
        pixmap.fill(colour);
        icon.addPixmap(pixmap, mode, QIcon::Off);
    }
    return icon;
}

// The brightest pixel of a rectangle: the full colour of text drawn there.
QColor Brightest(const QImage& image, const QRect& rect)
{
    QColor brightest(Qt::black);
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y).lightness() > brightest.lightness())
                brightest = image.pixelColor(x, y);
    return brightest;
}

// Where a tab's icon shows its own colour: below the icon's top edge, in the middle.
QPoint IconPoint(const QRect& tab)
{
    return QPoint(tab.center().x(), tab.top() + 3 + 5);
}

QRect TextBand(const QRect& tab)
{
    return QRect(tab.left(), tab.bottom() - 3 - 14, tab.width(), 14);
}
}

TEST_F(TabBarTest, TabsShareTheOwnersWidthAndGain15PixelsOfHeight)
{
    struct Case
    {
        int ownerWidth;
        int tabs;
        std::vector<int> widths; // empty: the base widths
    };
    const Case cases[] = {
        {760, 5, {152, 152, 152, 152, 152}},
        {760, 3, {253, 253, 254}},
        {761, 2, {380, 381}},
        {0, 3, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("owner " + std::to_string(c.ownerWidth) + ", tabs " + std::to_string(c.tabs));
        QWidget owner;
        owner.resize(c.ownerWidth, 100);
        ASSERT_EQ(c.ownerWidth, owner.width());
        ProbeBar bar(&owner);
        for (int i = 0; i < c.tabs; ++i)
            bar.addTab(QStringLiteral("Tab %1").arg(i));
        int total = 0;
        for (int i = 0; i < c.tabs; ++i)
        {
            const QSize base = bar.BaseHint(i);
            EXPECT_EQ(c.widths.empty() ? base.width() : c.widths[i], bar.Hint(i).width()) << "tab " << i;
            EXPECT_EQ(base.height() + 15, bar.Hint(i).height()) << "tab " << i;
            total += bar.Hint(i).width();
        }
        if (!c.widths.empty())
        {
            EXPECT_EQ(c.ownerWidth, total);
        }
    }

    ProbeBar orphan;
    orphan.addTab(QStringLiteral("Alone"));
    EXPECT_EQ(orphan.BaseHint(0).width(), orphan.Hint(0).width());
    EXPECT_EQ(orphan.BaseHint(0).height() + 15, orphan.Hint(0).height());
}

TEST_F(TabBarTest, TheWindowsFiveTabsAre152Wide)
{
    Lumerant window;
    ShowAndWait(window);
    QTabBar* bar = window.ui->tabs->tabBar();
    ASSERT_NE(nullptr, dynamic_cast<TabBar*>(bar)) << "the tab widget shows its tabs on a TabBar";
    EXPECT_EQ(window.ui->tabs, bar->parentWidget());
    EXPECT_EQ(760, window.ui->tabs->width());
    for (int i = 0; i < bar->count(); ++i)
        EXPECT_EQ(QRect(152 * i, 0, 152, bar->height()), bar->tabRect(i)) << "tab " << i;
}

TEST_F(TabBarTest, CurrentTabShowsItsSelectedIconAndTextStaysLight)
{
    // A sheet that asks for dark text: the light colour is the bar's own.
    TabWidget tabs;
    tabs.setStyleSheet(QStringLiteral("QTabBar::tab { background: rgb(32, 32, 32); color: black; }"
                                      "QTabBar::tab:selected { background: rgb(60, 20, 20); color: blue; }"));
    tabs.resize(760, 200);
    tabs.setIconSize(QSize(32, 32));
    const QColor normal(40, 90, 200);
    const QColor selected(230, 120, 20);
    for (const char* text : {"Left", "Middle", "Right"})
        tabs.addTab(new QWidget, TwoColourIcon(normal, selected), QString::fromLatin1(text));
    tabs.addTab(new QWidget, QIcon(), QStringLiteral("Plain"));
    ShowAndWait(tabs);

    QTabBar* bar = tabs.tabBar();
    for (int current : {0, 2, 3})
    {
        SCOPED_TRACE("current " + std::to_string(current));
        tabs.setCurrentIndex(current);
        const QImage image = Grab(bar);
        for (int i = 0; i < bar->count(); ++i)
        {
            SCOPED_TRACE("tab " + std::to_string(i));
            const QRect tab = bar->tabRect(i);
            if (i < 3)
                EXPECT_EQ(Rgb(i == current ? selected : normal), Rgb(image.pixelColor(IconPoint(tab))));
            else
                EXPECT_NE(Rgb(normal), Rgb(image.pixelColor(IconPoint(tab)))) << "a tab without icon paints none";
            EXPECT_EQ("#e6e6e6", Rgb(Brightest(image, TextBand(tab))));
        }
    }
}

TEST_F(TabBarTest, WindowTabsUseTheHighlightedPictureAndTheSheetsColours)
{
    ApplyStyleSheet();
    Lumerant window;
    ShowAndWait(window);
    QTabBar* bar = window.ui->tabs->tabBar();
    const QImage normal(":/Lumerant/Buttons/tab_playlists@2x.png");
    const QImage highlighted(":/Lumerant/Buttons/tab_playlists_act@2x.png");
    const QPoint inPicture(2 * 16, 2 * 5);
    ASSERT_NE(normal.pixelColor(inPicture), highlighted.pixelColor(inPicture));

    for (int current : {0, 1})
    {
        SCOPED_TRACE("current " + std::to_string(current));
        window.ui->tabs->setCurrentIndex(current);
        const QImage image = Grab(bar);
        const QRect tab = bar->tabRect(1);
        const QImage& expected = current == 1 ? highlighted : normal;
        EXPECT_EQ(Rgb(expected.pixelColor(inPicture)), Rgb(image.pixelColor(IconPoint(tab))));
        EXPECT_EQ("#e6e6e6", Rgb(Brightest(image, TextBand(tab))));
        EXPECT_EQ(current == 1 ? "#1d1d1d" : "#393939", Rgb(image.pixelColor(tab.left() + 4, tab.center().y())))
            << "the current tab is dark, the others grey";
    }
}
