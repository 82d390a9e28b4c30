#include "PSTagController.h"

#include "CatalogueFixtures.h"
#include "Lumerant/TestSupport/CatalogueTestApp.h"

#include <gtest/gtest.h>

namespace
{
class PSTagControllerTest : public ::testing::Test
{
protected:
    PSTagControllerTest()
        : m_App("tags")
    {
        // In file order: winter, night, autumn, water.
        m_App.WriteFile("Tags.plist", CatalogueFixtures::Definitions({
                                          {"winter", {"title=Winter", "title_de=Winter", "group=season"}},
                                          {"night", {"title=Night", "title_de=Nacht", "group=mood"}},
                                          {"autumn", {"title=Autumn", "title_fr=", "group=season"}},
                                          {"water", {"title=Water", "title_en=Water (en)"}},
                                      }));
        m_App.WriteFile("TagGroups.plist", CatalogueFixtures::Definitions({
                                               {"season", {"title=Season", "title_de=Jahreszeit"}},
                                               {"mood", {"title=Mood"}},
                                           }));
    }

    static QStringList Names(const std::vector<PSTagPtr>& tags)
    {
        QStringList names;
        for (const PSTagPtr& tag : tags)
            names.append(tag->GetName());
        return names;
    }

    static PSProductPtr Product(int id, const QStringList& tags)
    {
        return std::make_shared<PSProduct>(QVariantHash{{"code", id}, {"tags", tags}});
    }

    CatalogueTestApp m_App;
};
}

TEST_F(PSTagControllerTest, TagsFollowTheFileOrderAndGroupsTheirFirstMention)
{
    PSTagController controller;
    EXPECT_EQ(controller.GetGroupNames(), (std::vector<QString>{"season", "mood"}));
    EXPECT_EQ(Names(controller.GetGroupTags(0, false)), (QStringList{"winter", "autumn"}));
    EXPECT_EQ(Names(controller.GetGroupTags(1, false)), QStringList{"night"});
    EXPECT_EQ(Names(controller.GetGroupTags(2, false)), QStringList{"water"}) << "past the groups: tags without group";
    EXPECT_TRUE(controller.GetGroupTags(0, true).empty()) << "no product asked for a tag yet";
    EXPECT_EQ(controller.GetGroupDefinitions().at("season").at("title_de"), "Jahreszeit");
}

TEST_F(PSTagControllerTest, StoredTagOrderComesFirst)
{
    {
        QSettings settings;
        settings.setValue("Product Selection/PSTagsOrder", QStringList{"water", "autumn"});
    }
    PSTagController controller;
    EXPECT_EQ(controller.GetGroupNames(), (std::vector<QString>{"season", "mood"}));
    EXPECT_EQ(Names(controller.GetGroupTags(0, false)), (QStringList{"autumn", "winter"}));
}

TEST_F(PSTagControllerTest, TagsOfProductsAreSharedAndUnknownOnesJoinNoGroup)
{
    PSTagController controller;
    const PSTagPtr winter = controller.GetOrCreateTag("winter");
    EXPECT_EQ(controller.GetOrCreateTag("winter"), winter);
    EXPECT_EQ(Names(controller.GetGroupTags(0, true)), QStringList{"winter"});

    const PSTagPtr meadow = controller.GetOrCreateTag("meadow");
    EXPECT_TRUE(meadow->GetGroup().isEmpty());
    EXPECT_EQ(meadow->GetTitle(), "meadow");
    EXPECT_EQ(Names(controller.GetGroupTags(2, true)), QStringList{"meadow"});
    EXPECT_EQ(controller.GetOrCreateTag("Meadow")->GetName(), "Meadow") << "names are compared exactly";
}

TEST_F(PSTagControllerTest, TitlesFollowTheLanguageWithFallbacks)
{
    PSTagController controller;
    const PSTagController::Attributes& autumn = controller.GetTagDefinitions().at("autumn");
    const PSTagController::Attributes& water = controller.GetTagDefinitions().at("water");
    PSTagController::SetLanguage("fr");
    EXPECT_EQ(controller.GetLocalizedTitle(autumn, "x"), "") << "a present but empty title counts";
    EXPECT_EQ(controller.GetLocalizedTitle(water, "x"), "Water (en)");
    PSTagController::SetLanguage("de");
    EXPECT_EQ(controller.GetLocalizedTitle(autumn, "x"), "Autumn");
    EXPECT_EQ(controller.GetLocalizedTitle({}, "fallback"), "fallback");
    EXPECT_EQ(controller.GetGroupTags(1, false).front()->GetTitle(), "Nacht") << "titles refresh for the language";
}

TEST_F(PSTagControllerTest, FilterKeepsProductsCarryingEverySelectedTag)
{
    const std::shared_ptr<PSTagController> controller = PSTagController::Instance();
    auto list = std::make_shared<PSProductList>();
    list->Add(Product(1, {"winter"}));
    list->Add(Product(2, {"winter", "night", "water"}));
    list->Add(Product(3, {"night"}));

    EXPECT_EQ(controller->Process(list), list) << "without selection the list itself";
    EXPECT_EQ(controller->Process(nullptr), nullptr);

    controller->SelectTag(controller->GetOrCreateTag("winter"));
    controller->SelectTag(controller->GetOrCreateTag("night"));
    EXPECT_EQ(controller->Process(list)->GetIds(), std::vector<int>{2});
    EXPECT_EQ(controller->Process(nullptr), nullptr);

    controller->SelectTag(controller->GetOrCreateTag("autumn"));
    EXPECT_EQ(controller->Process(list)->Size(), 0u);
    EXPECT_EQ(list->Size(), 3u);
}

TEST_F(PSTagControllerTest, SelectionSurvivesThroughTheSettings)
{
    {
        PSTagController controller;
        controller.SelectTag(controller.GetOrCreateTag("night"));
        controller.SelectTag(controller.GetOrCreateTag("retired"));
        controller.SaveSelectedTags();
    }
    PSTagController controller;
    controller.LoadSelectedTags();
    QStringList selected;
    for (const PSTagPtr& tag : controller.GetSelectedTags())
        selected.append(tag->GetName());
    selected.sort();
    EXPECT_EQ(selected, (QStringList{"night", "retired"}));
    EXPECT_EQ(Names(controller.GetGroupTags(2, true)), QStringList{"retired"}) << "an unknown name makes a new tag";
}

TEST_F(PSTagControllerTest, BrokenTagFilesContributeNothing)
{
    m_App.WriteFile("Tags.plist", "<plist><dict><key>winter</key><real>1</real></dict></plist>");
    m_App.WriteFile("TagGroups.plist", "<plist><array/></plist>");
    PSTagController controller;
    EXPECT_TRUE(controller.GetTagDefinitions().empty());
    EXPECT_TRUE(controller.GetGroupDefinitions().empty());
    EXPECT_TRUE(controller.GetGroupNames().empty());
    EXPECT_EQ(controller.GetOrCreateTag("winter")->GetTitle(), "winter");
}
