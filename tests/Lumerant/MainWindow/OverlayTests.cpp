// Overlay panels: a shade over the whole main window with the content centred
// on it; presses and keys on the shade, later widgets, resizing and destruction.

#include "Lumerant.h"
#include "MainWindowTest.h"
#include "Overlay.h"
#include "OverlayWidget.h"

#include <PrivateServerMonitors.h>

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <array>
#include <memory>

namespace
{
using OverlayTest = MainWindowTest;

// Opens an overlay whose content is fixed at a size; answers the content.
QWidget* Open(Overlay& overlay, QSize size)
{
    QWidget* content = nullptr;
    overlay.ShowContent([&content, size](QWidget* widget) {
        content = widget;
        widget->resize(size);
    });
    return content;
}

OverlayWidget* Shade(const QWidget& window)
{
    return window.findChild<OverlayWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

// A window of the main window's design size; the main window itself is
// taller with this style (see the form's tests).
class DesignSizeWindow : public QWidget
{
public:
    DesignSizeWindow() { resize(1260, 675); }
};
}

TEST_F(OverlayTest, ContentIsFixedAndCentredOverhangingEquallyWhenTooLarge)
{
    struct Case
    {
        QSize content;
        QPoint position;
    };
    const Case cases[] = {
        {{500, 300}, {380, 187}},
        {{1260, 675}, {0, 0}},
        {{1262, 677}, {-1, -1}},
        {{1263, 680}, {-1, -2}}, // one pixel more over the right and bottom edges
        {{2001, 1000}, {-370, -162}},
    };
    DesignSizeWindow window;
    ShowAndWait(window);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.content.width()) + "x" + std::to_string(c.content.height()));
        Overlay overlay(&window, true);
        QWidget* content = Open(overlay, c.content);
        EXPECT_EQ(QRect(c.position, c.content), content->geometry());
        EXPECT_EQ(c.content, content->minimumSize());
        EXPECT_EQ(c.content, content->maximumSize());
        const int left = -c.position.x();
        const int right = content->geometry().right() - (window.width() - 1);
        if (left > 0)
        {
            EXPECT_TRUE(right == left || right == left + 1) << left << " " << right;
        }
    }
}

TEST_F(OverlayTest, ContentTakesItsLayoutsSizeAndOpensAboveEverything)
{
    Lumerant window;
    ShowAndWait(window);
    Overlay overlay(&window, false);
    OverlayWidget* shade = Shade(window);
    ASSERT_NE(nullptr, shade);
    EXPECT_FALSE(shade->isVisible()) << "nothing is shown before ShowContent";

    QStringList steps;
    QObject::connect(&overlay, &Overlay::aboutToShow, [&] {
        steps << (shade->isVisible() ? "aboutToShow while shown" : "aboutToShow");
    });
    QWidget* content = nullptr;
    overlay.ShowContent([&](QWidget* widget) {
        steps << "setup";
        content = widget;
        auto* layout = new QVBoxLayout(widget);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* button = new QPushButton(QStringLiteral("OK"), widget);
        button->setFixedSize(200, 100);
        layout->addWidget(button);
    });
    EXPECT_EQ(QStringList({"setup", "aboutToShow"}), steps);
    const QPoint centred(530, (window.height() - 100) / 2);
    EXPECT_EQ(QRect(centred, QSize(200, 100)), content->geometry());
    EXPECT_EQ(shade, content->parentWidget());
    EXPECT_TRUE(content->autoFillBackground());
    EXPECT_TRUE(shade->isVisible());
    EXPECT_EQ(window.rect(), shade->geometry());
    EXPECT_EQ(shade, window.children().last()) << "the shade is the topmost child";
    EXPECT_EQ(content, window.childAt(centred)->parentWidget());
}

TEST_F(OverlayTest, PressesOnTheShadeReportAClickPressesOnAKeepingContentDoNot)
{
    struct Case
    {
        const char* name;
        bool plainContent;
        QPoint point; // in the window; the content is at (380, 187, 500, 300)
        int clicks;
    };
    const Case cases[] = {
        {"shade", false, {10, 10}, 1},
        {"shade beside a plain content", true, {1250, 660}, 1},
        {"free area of a keeping content", false, {400, 200}, 0},
        {"free area of a plain content", true, {400, 200}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DesignSizeWindow window;
        ShowAndWait(window);
        Overlay overlay(&window, c.plainContent);
        Open(overlay, {500, 300});
        int clicks = 0;
        QObject::connect(&overlay, &Overlay::clicked, [&clicks] { ++clicks; });
        ClickAt(window, c.point);
        EXPECT_EQ(c.clicks, clicks);
    }
}

TEST_F(OverlayTest, ShadeStaysAboveLaterWidgetsAndDimsTheWindow)
{
    ApplyStyleSheet();
    Lumerant window;
    ShowAndWait(window);
    Overlay overlay(&window, false);
    QWidget* content = Open(overlay, {500, 300});
    OverlayWidget* shade = Shade(window);

    auto* later = new QPushButton(QStringLiteral("Later"), &window);
    later->setGeometry(0, 0, 200, 50);
    later->show();
    EXPECT_EQ(shade, window.childAt(QPoint(10, 10))) << "a widget made later stays under the shade";
    int clicks = 0;
    QObject::connect(&overlay, &Overlay::clicked, [&clicks] { ++clicks; });
    int laterClicks = 0;
    QObject::connect(later, &QPushButton::clicked, [&laterClicks] { ++laterClicks; });
    ClickAt(window, QPoint(10, 10));
    EXPECT_EQ(1, clicks);
    EXPECT_EQ(0, laterClicks);

    // Half-transparent black over the window's #1d1d1d; the panel in the sheet's #1d1d1d.
    const QImage image = Grab(&window);
    const QColor shaded = image.pixelColor(90, 600);
    EXPECT_NEAR(0x1d / 2, shaded.red(), 1);
    EXPECT_EQ(shaded.red(), shaded.green());
    EXPECT_EQ(shaded.red(), shaded.blue());
    EXPECT_EQ("#1d1d1d", Rgb(image.pixelColor(content->mapTo(&window, QPoint(10, 10)))));
}

TEST_F(OverlayTest, WhileTheShadeShowsKeysReachOnlyItsPanelAndTabStaysThere)
{
    // It takes the keyboard: on a server of its own, where no parallel test takes it away.
    if (!OnPrivateServer())
        return RunOnPrivateServer({{0, 0, 1280, 720}});
    DesignSizeWindow window;
    auto* list = new QListWidget(&window);
    list->addItems({"one", "two", "three"});
    list->setCurrentRow(1);
    list->setFocus();
    int shortcuts = 0;
    auto* shortcut = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_D), &window);
    QObject::connect(shortcut, &QShortcut::activated, [&shortcuts] { ++shortcuts; });
    ShowAndWait(window);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    std::array<QPushButton*, 2> buttons{};
    {
        Overlay overlay(&window, false);
        overlay.ShowContent([&buttons](QWidget* content) {
            auto* layout = new QHBoxLayout(content);
            for (QPushButton*& button : buttons)
                layout->addWidget(button = new QPushButton(QStringLiteral("Button"), content));
        });
        EXPECT_EQ(buttons[0], window.focusWidget()) << "the panel takes the focus";

        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(&window, Qt::Key_Down);
        QTest::keyClick(&window, Qt::Key_D, Qt::ShiftModifier);
        EXPECT_EQ(1, list->currentRow()) << "the list under the shade keeps its row";
        EXPECT_EQ(0, shortcuts) << "the window's shortcut waits";

        for (QPushButton* next : {buttons[1], buttons[0], buttons[1]})
        {
            QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(next, window.focusWidget()) << "Tab goes round the panel";
        }
        QTest::keyClick(window.focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(buttons[0], window.focusWidget());

        int clicks = 0;
        QObject::connect(buttons[0], &QPushButton::clicked, [&clicks] { ++clicks; });
        QTest::keyClick(buttons[0], Qt::Key_Space);
        EXPECT_EQ(1, clicks) << "the panel's own keys work";
    }

    EXPECT_EQ(list, window.focusWidget()) << "the focus comes back";
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(&window, Qt::Key_D, Qt::ShiftModifier);
    EXPECT_EQ(2, list->currentRow());
    EXPECT_EQ(1, shortcuts);
}

TEST_F(OverlayTest, ShadeFollowsTheWindowsSizeAndTheContentStays)
{
    DesignSizeWindow window;
    ShowAndWait(window);
    Overlay overlay(&window, true);
    QWidget* content = Open(overlay, {500, 300});
    window.resize(900, 500);
    EXPECT_EQ(QRect(0, 0, 900, 500), Shade(window)->geometry());
    EXPECT_EQ(QRect(380, 187, 500, 300), content->geometry()) << "the content keeps its place until reopened";
}

TEST_F(OverlayTest, ShadeFollowsANewParent)
{
    QWidget first;
    first.resize(400, 300);
    first.show();
    QWidget second;
    second.resize(600, 500);
    second.show();
    Overlay overlay(&first, true);
    OverlayWidget* shade = Shade(first);
    ASSERT_NE(nullptr, shade);
    EXPECT_EQ(first.rect(), shade->geometry());

    shade->setParent(&second);
    second.resize(640, 480);
    EXPECT_EQ(QSize(640, 480), shade->size());
    first.resize(100, 100);
    EXPECT_EQ(QSize(640, 480), shade->size()) << "the old parent is no longer followed";
    auto* later = new QWidget(&second);
    EXPECT_LT(second.children().indexOf(later), second.children().indexOf(shade));
    shade->setParent(&first); // give it back before the overlay ends
}

TEST_F(OverlayTest, OverlayWithoutParentOpensWithoutPlacingItsContent)
{
    Overlay overlay(nullptr, true);
    QWidget* content = Open(overlay, {120, 80});
    EXPECT_EQ(QRect(0, 0, 120, 80), content->geometry());
    EXPECT_EQ(QSize(0, 0), content->minimumSize()) << "not fixed either";
}

TEST_F(OverlayTest, DestroyingTheWindowWithAnOpenOverlayEndsOverlayAndShadeOnce)
{
    auto window = std::make_unique<Lumerant>();
    ShowAndWait(*window);
    auto* overlay = new Overlay(window.get(), false);
    QWidget* content = Open(*overlay, {500, 300});
    int overlays = 0, shades = 0, contents = 0;
    QObject::connect(overlay, &QObject::destroyed, [&overlays] { ++overlays; });
    QObject::connect(Shade(*window), &QObject::destroyed, [&shades] { ++shades; });
    QObject::connect(content, &QObject::destroyed, [&contents] { ++contents; });
    window.reset();
    EXPECT_EQ(1, overlays);
    EXPECT_EQ(1, shades);
    EXPECT_EQ(1, contents);
}
