// The message box inside the main window: which answer each press gives, what
// it shows, stacking of a second box, and no box without a main window.

#include "Lumerant.h"
#include "MainWindowTest.h"
#include "OverlayDialog.h"
#include "OverlayWidget.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <vector>

namespace
{
using OverlayDialogTest = MainWindowTest;

// The open dialog's panel: the topmost shade's content.
QWidget* OpenPanel(const QWidget& window)
{
    for (auto it = window.children().crbegin(); it != window.children().crend(); ++it)
    {
        if (auto* shade = qobject_cast<OverlayWidget*>(*it); shade && shade->isVisible())
            return shade->findChild<QWidget*>(QStringLiteral("OverlayDialog"));
    }
    return nullptr;
}

QPushButton* Button(const QWidget* panel, int number)
{
    return panel->findChild<QPushButton*>(QStringLiteral("button%1").arg(number));
}

QStringList VisibleButtons(const QWidget* panel)
{
    QStringList captions;
    for (int number = 1; number <= 3; ++number)
        if (Button(panel, number)->isVisible())
            captions << Button(panel, number)->text();
    return captions;
}

const QPoint kShade(5, 5);

// Shows a dialog; once it is open, look() sees its panel and act() closes it.
int ShowAndAct(Lumerant& window, OverlayDialog* dialog, const std::function<void(QWidget*)>& look,
               const std::function<void(QWidget*)>& act)
{
    QTimer::singleShot(0, &window, [&window, look, act] {
        QWidget* panel = OpenPanel(window);
        ASSERT_NE(nullptr, panel);
        look(panel);
        act(panel);
    });
    return dialog->Show();
}

std::function<void(QWidget*)> PressButton(Lumerant& window, int number)
{
    return [&window, number](QWidget* panel) {
        QPushButton* button = Button(panel, number);
        ClickAt(window, button->mapTo(&window, button->rect().center()));
    };
}

std::function<void(QWidget*)> PressShade(Lumerant& window)
{
    return [&window](QWidget*) { ClickAt(window, kShade); };
}
}

TEST_F(OverlayDialogTest, AnswersTheButtonNumberOrZeroForTheShade)
{
    struct Case
    {
        const char* name;
        QStringList captions;
        QStringList visible;
        int press; // 0: the shade
        int result;
    };
    const Case cases[] = {
        {"yes", {"Yes", "No"}, {"Yes", "No"}, 1, 1},
        {"no", {"Yes", "No"}, {"Yes", "No"}, 2, 2},
        {"shade", {"Yes", "No"}, {"Yes", "No"}, 0, 0},
        {"four captions", {"A", "B", "C", "D"}, {"A", "B", "C"}, 3, 3},
        {"empty first caption", {"", "Later", "Never"}, {"Later", "Never"}, 2, 2},
        {"empty first caption, last button", {"", "Later", "Never"}, {"Later", "Never"}, 3, 3},
        {"no captions", {}, {}, 0, 0},
    };
    ApplyStyleSheet();
    Lumerant window;
    ShowAndWait(window);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OverlayDialog* dialog = OverlayDialog::Create("The scene has not yet been installed.", "Install now?", c.captions);
        ASSERT_NE(nullptr, dialog);
        QPointer<OverlayDialog> watch(dialog);
        const int result = ShowAndAct(
            window, dialog, [&c](QWidget* panel) { EXPECT_EQ(c.visible, VisibleButtons(panel)); },
            c.press == 0 ? PressShade(window) : PressButton(window, c.press));
        EXPECT_EQ(c.result, result);
        EXPECT_FALSE(watch.isNull()) << "deleted only later";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(watch.isNull()) << "the dialog deletes itself";
    }
}

TEST_F(OverlayDialogTest, PressesInsideThePanelDoNotCloseIt)
{
    Lumerant window;
    ShowAndWait(window);
    OverlayDialog* dialog = OverlayDialog::Create("Message", "Details", {"OK"});
    const int result = ShowAndAct(
        window, dialog,
        [&window](QWidget* panel) {
            ClickAt(window, panel->mapTo(&window, QPoint(2, 2)));
            EXPECT_NE(nullptr, OpenPanel(window)) << "still open";
        },
        PressButton(window, 1));
    EXPECT_EQ(1, result);
}

TEST_F(OverlayDialogTest, ShowsItsTextsAndHidesAnEmptyDetailsText)
{
    ApplyStyleSheet();
    Lumerant window;
    ShowAndWait(window);
    QSize withDetails, withoutDetails;
    for (const char* details : {"Install now?", ""})
    {
        SCOPED_TRACE(details);
        OverlayDialog* dialog = OverlayDialog::Create("The scene has not yet been installed.", details, {"Yes", "No"});
        QSize& size = *details ? withDetails : withoutDetails;
        ShowAndAct(
            window, dialog,
            [&](QWidget* panel) {
                auto* message = panel->findChild<QLabel*>("message");
                auto* detailsLabel = panel->findChild<QLabel*>("details");
                EXPECT_EQ("The scene has not yet been installed.", message->text());
                EXPECT_TRUE(message->isVisible());
                EXPECT_EQ(QString::fromUtf8(details), detailsLabel->text());
                EXPECT_EQ(*details != 0, detailsLabel->isVisible());
                EXPECT_EQ(panel->minimumSize(), panel->maximumSize()) << "fixed at its size";
                EXPECT_EQ(QPoint((window.width() - panel->width()) / 2, (window.height() - panel->height()) / 2), panel->pos());
                size = panel->size();
            },
            PressButton(window, 1));
    }
    EXPECT_EQ(withDetails.width(), withoutDetails.width());
    EXPECT_LT(withoutDetails.height(), withDetails.height()) << "sized to the message and the buttons";
}

TEST_F(OverlayDialogTest, ASecondDialogOpenedMeanwhileStacksAboveAndClosesFirst)
{
    Lumerant window;
    ShowAndWait(window);
    std::vector<std::string> journal;
    QTimer::singleShot(0, &window, [&] {
        QWidget* first = OpenPanel(window);
        ASSERT_NE(nullptr, first);
        OverlayDialog* second = OverlayDialog::Create("Second", "", {"Close"});
        const int result = ShowAndAct(
            window, second,
            [&](QWidget* panel) {
                EXPECT_NE(first, panel);
                EXPECT_EQ(panel->parentWidget(), window.childAt(kShade)) << "the second shade is on top";
            },
            PressShade(window));
        journal.push_back("second " + std::to_string(result));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(first, OpenPanel(window)) << "the first one is on top again";
        PressButton(window, 2)(first);
    });
    OverlayDialog* first = OverlayDialog::Create("First", "", {"Yes", "No"});
    journal.push_back("first " + std::to_string(first->Show()));
    EXPECT_EQ(std::vector<std::string>({"second 0", "first 2"}), journal);
}

TEST_F(OverlayDialogTest, NoDialogWithoutAMainWindow)
{
    QWidget other;
    other.show();
    EXPECT_EQ(nullptr, OverlayDialog::Create("Message", "", {"OK"}));

    Lumerant window;
    OverlayDialog* dialog = OverlayDialog::Create("Message", "", {"OK"});
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(&window, dialog->parent()) << "the main window, also while hidden";
}
