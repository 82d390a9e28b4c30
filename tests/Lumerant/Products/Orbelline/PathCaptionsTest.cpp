// Path captions on the kit's "LakesTest.SSS" and "objects.db": which dummies
// make which caption and path, the database names they are looked up under,
// the per-caption and per-language tuning (start, size, spacing, the end
// written in English only), shadows, colours, and the captions' anchors.
#include "TextFixture.h"

#include "Orbelline/Captions/PathCaptions.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"

#include <TuningControl.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <filesystem>

using Orbelline3D::CObjectsDB;
using Orbelline3D::CPathCaptions;
using Orbelline3D::CStaticText3D;

namespace
{
class PathCaptionsTest : public TextFixture
{
protected:
    PathCaptionsTest()
    {
        const std::string folder = TestPaths::MakeTempDir("LakesKit");
        const std::string kit = TestPaths::BinDir() + "/Resources/OrbellineLite/";
        for (const char* file : {"LakesTest.SSS", "objects.db"})
            std::filesystem::copy_file(kit + file, folder + "/" + file);
        m_Render.AddFolder(folder);
    }

    std::unique_ptr<CPathCaptions> Make(const std::string& language, const std::string& prefix = "LK")
    {
        m_Database = std::make_unique<CObjectsDB>("objects.db", language);
        return std::make_unique<CPathCaptions>("Lakes", prefix, "LakesTest.SSS", &m_Tuning, m_Font.get(), true);
    }

    float Value(const std::string& name) { return m_Tuning.GetParameter(name, -99.0f).Value; }

    TuningControl m_Tuning;
    std::unique_ptr<CObjectsDB> m_Database;
};

size_t PassesOf(CStaticText3D* text)
{
    return text->GetEntities().at(0)->getSubEntity(0)->getMaterial()->getTechnique(0)->getNumPasses();
}
}

TEST_F(PathCaptionsTest, DummiesMakeOneCaptionPerNameAndNumberLookedUpUnderTheirDatabaseNames)
{
    const auto captions = Make("en");
    const auto& map = captions->GetCaptions();
    std::vector<std::string> keys;
    for (const auto& [key, caption] : map)
        keys.push_back(key);
    // Lake03 has a single dummy: no path, no caption.
    EXPECT_EQ((std::vector<std::string>{"Gulf_Stream", "Gulf_Stream1", "Lac_d_Eau", "Lake", "Lake1"}), keys);

    struct Case
    {
        const char* key;
        const char* databaseName;
        int32_t id;
        size_t dummies;
        Ogre::Vector3 first;
    };
    const Case cases[] = {
        {"Lake", "LK_Lake", 100, 3, {1000, 0, 0}},
        {"Lake1", "LK_Lake", 100, 2, {0, 1000, 0}},
        {"Gulf_Stream", "Gulf_Stream", 101, 2, {-1000, 0, 0}},
        // "_10" sorts before "_2".
        {"Gulf_Stream1", "Gulf_Stream", 101, 2, {0, -1000, 300}},
        {"Lac_d_Eau", "LK_Lac d'Eau", 102, 2, {0, 0, 1000}},
    };
    for (const Case& c : cases)
    {
        const CPathCaptions::PathCaptionRecord& caption = map.at(c.key);
        EXPECT_EQ(c.databaseName, caption.databaseName) << c.key;
        EXPECT_EQ(c.id, caption.objectId) << c.key;
        EXPECT_EQ(c.dummies + 2, caption.path.GetKeys().size()) << c.key;
        EXPECT_EQ(c.first, caption.path.GetKeys().front().point) << c.key;
    }
    EXPECT_EQ(L"Lac d'Eau", captions->GetMainText()->FindText(map.at("Lac_d_Eau").handle)->text);
    EXPECT_EQ(1, map.at("Gulf_Stream").customProperty);
    EXPECT_EQ(5u, captions->GetPickObjects().size());
    EXPECT_EQ(55, captions->GetMainText()->GetEntities().at(0)->getRenderQueueGroup());

    EXPECT_TRUE(captions->GetCaptionPoints(7).empty());
    const auto lakes = captions->GetCaptionPoints(100);
    ASSERT_EQ(2u, lakes.size());
    EXPECT_GT(lakes[0].x, 900.0f) << "Lake before Lake1";
    EXPECT_GT(lakes[1].y, 900.0f);
}

TEST_F(PathCaptionsTest, TheEndFollowsTheMeasuredLabelAndIsWrittenInEnglish)
{
    m_Tuning.SetParameter("Lakes.Captions.Lake.en.Start", 0.2f);
    m_Tuning.SetParameter("Lakes.Captions.Lake.en.Size", 0.01f);
    m_Tuning.SetParameter("Lakes.Captions.Lake.en.LetterSpacing", 0.1f);
    const auto captions = Make("en");
    // "Lake": 4 units of 10 × 122 / 20 on a path of 200.
    const float width = 4 * 10 * 122.0f / 20.0f;
    EXPECT_NEAR(0.2f + (3 * 0.1f + width * 0.01f) / 200.0f, Value("Lakes.Captions.Lake.en.End"), 1e-5f);
    const CStaticText3D::TextRecord* text =
        captions->GetMainText()->FindText(captions->GetCaptions().at("Lake").handle);
    EXPECT_FLOAT_EQ(0.01f, text->spacing);

    m_Tuning.SetParameter("Lakes.Captions.Lake.en.Start", 0.5f);
    EXPECT_NEAR(0.5f + (3 * 0.1f + width * 0.01f) / 200.0f, Value("Lakes.Captions.Lake.en.End"), 1e-5f);
    EXPECT_FLOAT_EQ(0.5f, text->start);
}

TEST_F(PathCaptionsTest, AnotherLanguageCopiesMissingValuesFromEnglishAndWritesNoEnd)
{
    m_Tuning.SetParameter("Lakes.Size", 2.0f);
    m_Tuning.SetParameter("Lakes.Captions.Lake.en.Start", 0.3f);
    m_Tuning.SetParameter("Lakes.Captions.Lake.en.Size", 0.5f);
    m_Tuning.SetParameter("Lakes.Captions.Lake.de.Size", 0.0f);
    m_Tuning.SetParameter("Lakes.Captions.Lake.en.LetterSpacing", 0.4f);
    m_Tuning.SetParameter("Lakes.Captions.Lake.de.LetterSpacing", 0.0f);
    const auto captions = Make("de");
    EXPECT_FLOAT_EQ(0.3f, Value("Lakes.Captions.Lake.de.Start"));
    EXPECT_FLOAT_EQ(0.5f, Value("Lakes.Captions.Lake.de.Size"));
    EXPECT_FLOAT_EQ(0.0f, Value("Lakes.Captions.Lake.de.LetterSpacing"));
    EXPECT_FLOAT_EQ(2.0f, Value("Lakes.Captions.Lake1.de.Size")) << "the group size";
    for (const char* key : {"Lake", "Lake1", "Gulf_Stream"})
    {
        EXPECT_FALSE(m_Tuning.HasParameter(std::string("Lakes.Captions.") + key + ".de.End")) << key;
        EXPECT_FALSE(m_Tuning.HasParameter(std::string("Lakes.Captions.") + key + ".en.End")) << key;
    }
    EXPECT_EQ(L"See", captions->GetMainText()->FindText(captions->GetCaptions().at("Lake").handle)->text);
}

TEST_F(PathCaptionsTest, NoShadowRemovesBothShadowPasses)
{
    m_Tuning.SetParameter("Lakes.Captions.Lake1.UseAlternativeShade", 1.0f);
    m_Tuning.SetParameter("Lakes.HasShadow", 0.0f);
    const auto captions = Make("en");
    ASSERT_NE(nullptr, captions->GetAlternativeText());
    EXPECT_EQ(captions->GetAlternativeText(), captions->GetCaptions().at("Lake1").textSet);
    EXPECT_EQ(1u, PassesOf(captions->GetMainText()));
    EXPECT_EQ(1u, PassesOf(captions->GetAlternativeText()));
    EXPECT_TRUE(m_Tuning.HasParameter("Atmosphere.Lighting.LakesTextShade2Color.r"));
    m_Tuning.SetParameter("Lakes.ShadowColor.r", 0.5f);
    EXPECT_EQ(1u, PassesOf(captions->GetMainText())) << "a later shadow colour brings no shadow back";
}

TEST_F(PathCaptionsTest, TheGroupColourRecolorsOnlyCaptionsWithoutTheirOwn)
{
    m_Tuning.SetParameter("Lakes.Captions.Lake.IndividualColor", 1.0f);
    m_Tuning.SetParameter("Lakes.Captions.Lake.Color.g", 0.5f);
    const auto captions = Make("en");
    CStaticText3D* text = captions->GetMainText();
    const auto colourOf = [&](const char* key) { return text->FindText(captions->GetCaptions().at(key).handle)->colour; };
    EXPECT_EQ(Ogre::ColourValue(1, 0.5f, 1, 1), colourOf("Lake"));
    m_Tuning.SetParameter("Lakes.TextColor.r", 0.25f);
    EXPECT_EQ(Ogre::ColourValue(1, 0.5f, 1, 1), colourOf("Lake"));
    EXPECT_EQ(Ogre::ColourValue(0.25f, 1, 1, 1), colourOf("Lake1"));
    m_Tuning.SetParameter("Lakes.Captions.Lake.Color.r", 0.0f);
    EXPECT_EQ(Ogre::ColourValue(0, 0.5f, 1, 1), colourOf("Lake"));
}

TEST_F(PathCaptionsTest, PickObjectsJoinThePickerAndLeaveItWithTheCaptions)
{
    auto captions = Make("en");
    Orbelline3D::CObjectPicker picker(nullptr, &m_Tuning);
    captions->RegisterPickObjects(picker);
    ASSERT_EQ(captions->GetPickObjects(), picker.GetObjects());
    const auto lakes = picker.FindObjectsByID(100);
    ASSERT_EQ(2u, lakes.size());
    EXPECT_EQ(Orbelline3D::CObjectPicker::kPathCaption, lakes[0]->GetType());
    EXPECT_EQ(9u, lakes[0]->GetObjectTypes().at(100));
    captions.reset();
    EXPECT_TRUE(picker.GetObjects().empty());
}

// The prefix is the database's: the captions' nodes go by it as text when the
// captions go, whatever characters it holds.
TEST_F(PathCaptionsTest, TheirNodesGoByTheDatabasePrefixTakenAsText)
{
    auto captions = Make("en", "L(K");
    Ogre::SceneNode* root = Scene()->getRootSceneNode();
    root->createChildSceneNode("L(K_Helper");
    root->createChildSceneNode("LXK_Helper");
    captions.reset();
    EXPECT_FALSE(Scene()->hasSceneNode("L(K_Helper"));
    EXPECT_TRUE(Scene()->hasSceneNode("LXK_Helper"));
}
