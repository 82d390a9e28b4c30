// The tag filter buttons (selection, fall-backs, layout) and the sort selector.

#include "WindowTest.h"

#include "PSTagController.h"

#include <QStyle>
#include <QStyleOptionButton>

#include <map>
#include <set>

namespace
{
class TagFilterTest : public WindowTest
{
protected:
    QPushButton* TagButton(const QString& name)
    {
        for (QPushButton* button : m_Window->GetTagButtons())
        {
            if (button->property("tag").toString() == name)
                return button;
        }
        ADD_FAILURE() << "no button for " << name.toStdString();
        return nullptr;
    }

    QStringList Selected()
    {
        QStringList names;
        for (const PSTagPtr& tag : PSTagController::Instance()->GetSelectedTags())
            names << tag->GetName();
        names.sort();
        return names;
    }

    // The width the style gives a flat push button around its text in the pinned font.
    static int NaturalWidth(QPushButton* button)
    {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.features |= QStyleOptionButton::Flat;
        const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        return button->style()->sizeFromContents(QStyle::CT_PushButton, &option, text, button).width();
    }

    // Rebuilds the buttons in a tag frame whose contents are width x height.
    void LayOut(int width, int height)
    {
        const QMargins margins = Form().tagsFrame->contentsMargins();
        Form().tagsFrame->setFixedSize(width + margins.left() + margins.right(),
                                       height + margins.top() + margins.bottom());
        m_Window->CreateTagButtons();
    }

    // The extra width of the mood buttons (natural width + extra), all alike.
    int MoodExtra()
    {
        std::set<int> extras;
        for (const char* mood : {"calm", "stormy", "misty"})
            extras.insert(TagButton(mood)->width() - NaturalWidth(TagButton(mood)));
        EXPECT_EQ(1u, extras.size());
        return *extras.begin();
    }
};
}

TEST_F(TagFilterTest, TwoDisjointTagsLeaveTheLastClickedAndOneMatchingNothingClearsTheFilter)
{
    Build();
    ShowWindow();
    EXPECT_FALSE(Form().allWallpapersButton->isEnabled()) << "nothing selected";

    TagButton("forest")->click();
    EXPECT_EQ(QStringList({"forest"}), Selected());
    EXPECT_EQ(QStringList({"Alpha", "Charlie"}), ListedNames());
    EXPECT_TRUE(Form().allWallpapersButton->isEnabled());
    EXPECT_TRUE(TagButton("forest")->isChecked());
    EXPECT_TRUE(TagButton("night")->property("highlighted").toBool()) << "Charlie carries it too";
    EXPECT_FALSE(TagButton("sea")->property("highlighted").toBool());
    EXPECT_FALSE(TagButton("forest")->property("highlighted").toBool()) << "selected tags are not highlighted";

    TagButton("sea")->click();
    EXPECT_EQ(QStringList({"sea"}), Selected()) << "forest and sea never meet";
    EXPECT_EQ(QStringList({"Bravo", "Delta"}), ListedNames());
    EXPECT_FALSE(TagButton("forest")->isChecked());
    EXPECT_EQ(QStringList({"sea"}), QSettings().value("Product Selection/PSSelectedTags").toStringList());

    TagButton("night")->click();
    EXPECT_EQ(QStringList({"night", "sea"}), Selected());
    EXPECT_EQ(QStringList({"Bravo"}), ListedNames());

    // A tag no scene carries falls back to itself alone, then to no filter.
    PSTagController::Instance()->GetOrCreateTag("unused");
    QPushButton unused;
    unused.setProperty("tag", "unused");
    QObject::connect(&unused, SIGNAL(clicked()), m_Window.get(), SLOT(TagButtonClicked()));
    unused.click();
    EXPECT_TRUE(Selected().isEmpty());
    EXPECT_EQ(5, ListedNames().size());
    EXPECT_FALSE(Form().allWallpapersButton->isEnabled());

    TagButton("day")->click();
    Form().allWallpapersButton->click();
    EXPECT_TRUE(Selected().isEmpty()) << "all scenes clears the filter";
    EXPECT_EQ(5, ListedNames().size());
    m_Window->CreateTagButtons();
    for (QPushButton* button : m_Window->GetTagButtons())
        EXPECT_FALSE(button->property("tag").toString().isEmpty()) << "a rebuild adds no button without a tag";
}

TEST_F(TagFilterTest, ButtonsCarryTheirTagLanguageTipAndGroupCaptions)
{
    Build();
    ShowWindow();
    QStringList tags;
    for (QPushButton* button : m_Window->GetTagButtons())
    {
        tags << button->property("tag").toString();
        EXPECT_TRUE(button->isFlat() && button->isCheckable());
        EXPECT_EQ("en", button->property("lang").toString());
        EXPECT_EQ("Filter scene list", button->toolTip());
    }
    EXPECT_EQ(QStringList({"forest", "sea", "desert", "day", "night", "calm", "stormy", "misty"}), tags);
    QStringList captions;
    for (const QLabel* label : Form().tagsFrame->findChildren<QLabel*>())
        captions << label->text();
    EXPECT_EQ(QStringList({"Places", "Time of day", "Moods"}), captions);
}

TEST_F(TagFilterTest, TwoPerRowGroupsHalveTheFrameAndOtherGroupsTakeTheExtraWidthThatFits)
{
    Build();
    ShowWindow();
    const int height = 400;
    LayOut(600, height);
    const int half = (600 - 6) / 2;

    // Places: three buttons of half the width, two in the first row and one below.
    EXPECT_EQ(QRect(0, 19, half, 18), TagButton("forest")->geometry());
    EXPECT_EQ(QRect(half + 6, 19, half, 18), TagButton("sea")->geometry());
    EXPECT_EQ(QRect(0, 44, half, 18), TagButton("desert")->geometry());
    EXPECT_EQ(QRect(0, 90, half, 18), TagButton("day")->geometry());
    EXPECT_EQ(90, TagButton("night")->y());
    EXPECT_EQ(136, TagButton("calm")->y()) << "28 below the last row plus its 18";
    EXPECT_EQ(40, MoodExtra()) << "room to spare";

    // Room for an extra width of 2k but not 2k + 2 in one row of moods: the
    // row that 2k + 2 would start at 161 + 18 does not fit into a height of 170.
    int naturals = 0;
    for (const char* mood : {"calm", "stormy", "misty"})
        naturals += NaturalWidth(TagButton(mood));
    for (const int k : {0, 7, 18})
    {
        SCOPED_TRACE(k);
        LayOut(naturals + 3 * 2 * k + 2 * 6, 170);
        EXPECT_EQ(2 * k, MoodExtra());
        EXPECT_EQ(TagButton("calm")->y(), TagButton("misty")->y()) << "one row";
    }

    // A narrow frame wraps the moods; the first groups never hold three in a row.
    LayOut(150, height);
    std::map<int, int> perRow;
    for (const char* tag : {"forest", "sea", "desert", "day", "night"})
        perRow[TagButton(tag)->y()] += 1;
    for (const auto& [y, count] : perRow)
        EXPECT_LE(count, 2) << "row at " << y;
    EXPECT_LT(TagButton("calm")->y(), TagButton("misty")->y()) << "long names wrap";
}

TEST_F(TagFilterTest, TheSortChoiceIsStoredAndANewWindowRestoresIt)
{
    Build();
    ShowWindow();
    EXPECT_EQ(QStringList({"Popularity", "Name", "Release Date"}),
              QStringList({Form().sortByComboBox->itemText(0), Form().sortByComboBox->itemText(1),
                           Form().sortByComboBox->itemText(2)}));
    Form().sortByComboBox->setCurrentIndex(2);
    EXPECT_EQ(2, Settings::Instance()->GetWallpaperSortingType());
    EXPECT_EQ(QStringList({"Delta", "Echo", "Charlie", "Bravo", "Alpha"}), ListedNames()) << "newest first";
    m_Window.reset();

    m_Window = std::make_unique<Lumerant>();
    m_Window->Init();
    ShowWindow();
    EXPECT_EQ(2, Form().sortByComboBox->currentIndex());
    EXPECT_EQ(2, Settings::Instance()->GetWallpaperSortingType());
    EXPECT_EQ(QStringList({"Delta", "Echo", "Charlie", "Bravo", "Alpha"}), ListedNames());
}
