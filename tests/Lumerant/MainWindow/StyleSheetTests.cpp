// The application's style sheet on the main window: the colours of the
// buttons' states and dynamic properties, radio buttons, language rules, and
// every picture the sheet names.

#include "Lumerant.h"
#include "MainWindowTest.h"
#include "ui_Lumerant.h"

#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>

namespace
{
using StyleSheetTest = MainWindowTest;

const QColor kBlue(71, 164, 219);
const QColor kOrange(242, 151, 51);
const QColor kRing(221, 119, 18);

// Sets a dynamic property and lets the sheet read the button again.
void SetProperty(QWidget* widget, const char* name, const QVariant& value)
{
    widget->setProperty(name, value);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

// The darkest pixel of a rectangle: the full colour of dark text drawn there.
QColor Darkest(const QImage& image, const QRect& rect)
{
    QColor darkest(Qt::white);
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y).lightness() < darkest.lightness())
                darkest = image.pixelColor(x, y);
    return darkest;
}

// A tag button as the tag filter places them: in the tag frame, without layout.
QPushButton* AddTagButton(Lumerant& window, const QString& text, int y)
{
    auto* button = new QPushButton(text, window.ui->tagsFrame);
    button->setGeometry(4, y, 120, 20);
    button->show();
    return button;
}
}

TEST_F(StyleSheetTest, WindowColumnsTakeTheDarkLook)
{
    ApplyStyleSheet();
    Lumerant window;
    ShowAndWait(window);
    const QImage image = Grab(&window);
    struct Case
    {
        QWidget* widget;
        QPoint point;
        const char* colour;
    };
    const Ui::LumerantClass& ui = *window.ui;
    const Case cases[] = {
        {ui.leftFrame, {90, 600}, "#1d1d1d"},
        {ui.wallpapersListView, {100, 300}, "#0f0f0f"},
        {ui.sortByFrame, {5, 5}, "#1d1d1d"},
        {ui.bottomBar, {3, 3}, "#0f0f0f"},
        {ui.SceneInfo, {300, 520}, "#1d1d1d"},
        {ui.allWallpapersButton, {20, 13}, "#47a4db"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.colour, Rgb(image.pixelColor(c.widget->mapTo(&window, c.point))))
            << c.widget->objectName().toStdString();
    }
    EXPECT_EQ(QColor(0xe6, 0xe6, 0xe6), ui.siVersionTitle->palette().color(QPalette::WindowText));
    EXPECT_TRUE(ui.siVersionTitle->font().bold());
    EXPECT_EQ(14, ui.siVersionTitle->font().pixelSize());
}

TEST_F(StyleSheetTest, TagButtonsAreBlueOrangeWhenCheckedAndRingedWhenHighlighted)
{
    ApplyStyleSheet();
    Lumerant window;
    ShowAndWait(window);
    QPushButton* plain = AddTagButton(window, QString(), 10);
    QPushButton* checked = AddTagButton(window, QString(), 40);
    checked->setCheckable(true);
    checked->setChecked(true);
    QPushButton* highlighted = AddTagButton(window, QString(), 70);
    SetProperty(highlighted, "highlighted", true);
    QPushButton* checkedText = AddTagButton(window, QStringLiteral("MMMMMMMM"), 100);
    checkedText->setCheckable(true);
    checkedText->setChecked(true);

    const QImage image = Grab(&window);
    struct Case
    {
        QPushButton* button;
        QColor face;
        QColor border;
    };
    const Case cases[] = {{plain, kBlue, kBlue}, {checked, kOrange, kOrange}, {highlighted, kBlue, kRing}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(Rgb(c.face), Rgb(image.pixelColor(c.button->mapTo(&window, QPoint(60, 10)))));
        EXPECT_EQ(Rgb(c.border), Rgb(image.pixelColor(c.button->mapTo(&window, QPoint(60, 0)))));
    }
    const QRect text(checkedText->mapTo(&window, QPoint(10, 3)), QSize(100, 14));
    EXPECT_EQ("#5f2703", Rgb(Darkest(image, text))) << "dark text on the orange face";
}

TEST_F(StyleSheetTest, TagButtonsAreBoldExceptInChinese)
{
    ApplyStyleSheet();
    Lumerant window;
    ShowAndWait(window);
    struct Case
    {
        const char* lang;
        bool bold;
    };
    const Case cases[] = {{"en", true}, {"de", true}, {"zh_CN", false}};
    int y = 10;
    for (const Case& c : cases)
    {
        QPushButton* button = AddTagButton(window, QStringLiteral("Winter"), y += 30);
        SetProperty(button, "lang", QString::fromLatin1(c.lang));
        EXPECT_EQ(c.bold, button->font().bold()) << c.lang;
        EXPECT_EQ(11, button->font().pixelSize()) << c.lang;
    }
}

TEST_F(StyleSheetTest, PlayButtonShowsTheScreenSaverAndPlayingHighlights)
{
    ApplyStyleSheet();
    Lumerant window;
    ShowAndWait(window);
    QPushButton* play = window.ui->playButton;
    ASSERT_EQ(QSize(64, 32), play->size());
    // On the middle line the ring at x 2 (4 pixels wide) and the face at x 10, left of the icon.
    struct Case
    {
        const char* property;
        QColor face;
        QColor ring;
    };
    const Case cases[] = {
        {nullptr, kBlue, kBlue},
        {"highlighted_scr", kBlue, kOrange},
        {"highlighted", kOrange, kOrange},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.property ? c.property : "none");
        SetProperty(play, "highlighted_scr", false);
        SetProperty(play, "highlighted", false);
        if (c.property)
            SetProperty(play, c.property, true);
        const QImage image = Grab(&window);
        auto at = [&image, play, &window](int x, int y) { return Rgb(image.pixelColor(play->mapTo(&window, QPoint(x, y)))); };
        EXPECT_EQ(Rgb(c.face), at(10, 16));
        EXPECT_EQ(Rgb(c.ring), at(2, 16));
        EXPECT_EQ(Rgb(c.ring), at(32, 2));
        EXPECT_EQ("#0f0f0f", at(0, 0)) << "the rounded corner shows the bar";
    }
}

TEST_F(StyleSheetTest, CheckForUpdatesWidthFollowsTheLanguage)
{
    ApplyStyleSheet();
    Lumerant window;
    QPushButton* button = window.ui->checkForUpdatesButton;
    const int natural = button->sizeHint().width();
    struct Case
    {
        const char* lang;
        int width; // 0: the natural width
    };
    const Case cases[] = {{"en", 188}, {"de", 213}, {"fr", 288}, {"ru", 283}, {"zh_CN", 98}, {"it", 0}};
    for (const Case& c : cases)
    {
        SetProperty(button, "lang", QString::fromLatin1(c.lang));
        // The sheet's width is the content's, inside the 1-pixel border.
        EXPECT_EQ(c.width ? c.width + 2 : natural, button->sizeHint().width()) << c.lang;
    }
    EXPECT_NE(213 + 2, natural);
}

TEST_F(StyleSheetTest, EveryPictureTheSheetNamesIsCompiledIn)
{
    const QString sheet = StyleSheet();
    ASSERT_FALSE(sheet.isEmpty());
    QRegularExpression url(QStringLiteral(R"re(url\("(:/Lumerant/Buttons/[^"]+)"\))re"));
    QStringList pictures;
    for (const QRegularExpressionMatch& match : url.globalMatch(sheet))
        pictures << match.captured(1);
    pictures.removeDuplicates();
    EXPECT_EQ(12, pictures.size()) << pictures.join(' ').toStdString();
    for (const QString& picture : pictures)
        EXPECT_FALSE(QImage(picture).isNull()) << picture.toStdString();
}

TEST_F(StyleSheetTest, TheChosenRadioButtonIsFilledAndTheOthersHollow)
{
    ApplyStyleSheet();
    Lumerant window;
    window.ui->tabs->setCurrentIndex(3);
    window.ui->opModeWallpaperOnly->setChecked(true);
    ShowAndWait(window);
    const QImage image = Grab(&window);
    for (QRadioButton* radio : {window.ui->opModeWallpaperAndScreensaver, window.ui->opModeWallpaperOnly,
                                window.ui->opModeScreensaverOnly})
    {
        SCOPED_TRACE(radio->objectName().toStdString());
        QStyleOptionButton option;
        option.initFrom(radio);
        const QRect indicator = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
        const QColor centre = image.pixelColor(radio->mapTo(&window, indicator.center()));
        if (radio->isChecked())
        {
            EXPECT_GT(centre.lightness(), 150) << Rgb(centre).toStdString();
        }
        else
        {
            EXPECT_LT(centre.lightness(), 80) << Rgb(centre).toStdString();
        }
    }
}
