// Objects groups: which captions give way where they overlap, how the
// cover alpha eases, how a caption's size and alpha follow the view (the
// minimum size, the limb, the far side, behind the camera), the caption size
// per view height, the records' tuning keys and their neighbours.
#include "TextFixture.h"

#include "Orbelline/Captions/CaptionKey.h"
#include "Orbelline/Groups/FontScaling.h"
#include "Orbelline/Groups/OrbellineObjectsGroup.h"

#include <CGlobalTimer.h>
#include <SpanModeCameraControl.h>
#include <TuningControl.h>

#include <OgreBillboardSet.h>
#include <OgreCamera.h>
#include <OgreSceneNode.h>
#include <OgreTimer.h>

#include <gtest/gtest.h>

using Orbelline3D::AlphaPlaneAngles;
using Orbelline3D::COrbellineObjectsGroup;
using Orbelline3D::FontScaling;
using Orbelline3D::OrbellineObject;

namespace
{
OrbellineObject Record(const std::string& name, const Ogre::Vector3& position, float relativeSize = 0.5f)
{
    OrbellineObject record;
    record.name = name;
    record.label = std::wstring(name.begin(), name.end());
    record.position = position;
    record.relativeSize = relativeSize;
    record.hasCaption = true;
    return record;
}

// Places a record's caption on the screen as the last frame left it.
void Place(OrbellineObject& record, float x, float y, float width, float height)
{
    record.placed = true;
    record.displayMask = 1;
    record.screenX = x;
    record.screenY = y;
    record.screenWidth = width;
    record.screenHeight = height;
}

// Three records a degree apart, neighbours of each other.
class CoverageTest : public ::testing::Test
{
protected:
    void AddThree(float sizeA, float sizeB, float sizeC)
    {
        for (auto [name, size, y] : {std::tuple{"A", sizeA, 0.0f}, {"B", sizeB, 1.0f}, {"C", sizeC, 2.0f}})
        {
            OrbellineObject record = Record(name, Ogre::Vector3(100, y, 0), size);
            m_Group.AddObject(record);
        }
        m_Group.FindNeighbours(m_Group);
    }
    std::vector<OrbellineObject>& Records() { return m_Group.GetRecords(); }

    COrbellineObjectsGroup m_Group;
};

struct Covering : COrbellineObjectsGroup::CCoveringObject
{
    bool IntersectsScreenRect(const float rect[4]) override { return rect[0] < 5.0f; }
};
}

TEST_F(CoverageTest, ACoveredCaptionCoversNothing)
{
    AddThree(0.9f, 0.5f, 0.1f);
    Place(Records()[0], 0, 0, 10, 10);
    Place(Records()[1], 5, 0, 10, 10);
    Place(Records()[2], 12, 0, 10, 10);
    EXPECT_EQ(1u, m_Group.UpdateVisibility(1.0f, false, true, false));
    EXPECT_FALSE(Records()[0].captionCovered);
    EXPECT_TRUE(Records()[1].captionCovered);
    EXPECT_FALSE(Records()[2].captionCovered);
    EXPECT_EQ(0u, m_Group.UpdateVisibility(1.0f, false, true, false)) << "nothing changes the next time";
}

TEST_F(CoverageTest, OfTwoEqualSizesTheEarlierRecordGivesWayAndTouchingIsNoOverlap)
{
    AddThree(0.5f, 0.5f, 0.5f);
    Place(Records()[0], 0, 0, 10, 10);
    Place(Records()[1], 5, 5, 10, 10);
    Place(Records()[2], 15, 0, 10, 5);
    m_Group.UpdateVisibility(1.0f, false, true, false);
    EXPECT_TRUE(Records()[0].captionCovered);
    EXPECT_FALSE(Records()[1].captionCovered);
    EXPECT_FALSE(Records()[2].captionCovered);
}

TEST_F(CoverageTest, AGroupGivenItselfNeverListsARecordAsItsOwnNeighbour)
{
    AddThree(0.5f, 0.5f, 0.5f);
    OrbellineObject far = Record("Far", Ogre::Vector3(0, 100, 0));
    OrbellineObject centre = Record("Centre", Ogre::Vector3(0.5f, 0, 0));
    COrbellineObjectsGroup other;
    other.AddObject(far);
    other.AddObject(centre);
    m_Group.FindNeighbours(other);
    for (const OrbellineObject& record : Records())
    {
        for (const OrbellineObject* neighbour : record.neighbours)
            EXPECT_NE(&record, neighbour) << record.name;
        // Two of the group's own, then the record at the centre of the other group.
        ASSERT_EQ(3u, record.neighbours.size()) << record.name;
        EXPECT_EQ("Centre", record.neighbours[2]->name);
    }
}

TEST_F(CoverageTest, CoveringBodiesHideCaptionsAndExpiredOnesAreErased)
{
    AddThree(0.5f, 0.5f, 0.5f);
    Place(Records()[0], 0, 0, 1, 1);
    Place(Records()[1], 50, 0, 1, 1);
    Place(Records()[2], 100, 0, 1, 1);
    auto body = std::make_shared<Covering>();
    m_Group.m_CoveringObjects.push_back(std::make_shared<Covering>());
    m_Group.m_CoveringObjects.push_back(body);
    m_Group.UpdateVisibility(1.0f, false, true, false);
    ASSERT_EQ(1u, m_Group.m_CoveringObjects.size());
    EXPECT_TRUE(Records()[0].captionCovered);
    EXPECT_FALSE(Records()[1].captionCovered);
}

TEST_F(CoverageTest, TheCoverAlphaEasesAtItsSpeed)
{
    AddThree(0.9f, 0.5f, 0.1f);
    Place(Records()[0], 0, 0, 10, 10);
    Place(Records()[1], 5, 0, 10, 10);
    Place(Records()[2], 100, 0, 10, 10);
    m_Group.m_CoverScaleRange = {0.5f, 0.85f};
    m_Group.m_fCoverEasingSpeed = 5.0f;
    Ogre::Timer engineTimer;
    CGlobalTimer clock(&engineTimer);
    for (auto& record : Records())
        record.captionCoverAlpha = 1.0f;

    struct Case
    {
        float frame, alpha;
    };
    // Scale 0 covers down to 0.25: a 0.1 s frame goes halfway, 0.2 s all the way.
    for (const Case& c : {Case{0.1f, 0.625f}, Case{0.2f, 0.25f}})
    {
        Records()[1].captionCoverAlpha = 1.0f;
        clock.delta = c.frame;
        m_Group.UpdateVisibility(0.0f, false, true, true);
        EXPECT_FLOAT_EQ(0.25f, m_Group.m_fCoverAlpha);
        EXPECT_FLOAT_EQ(c.alpha, Records()[1].captionCoverAlpha) << c.frame;
        EXPECT_FLOAT_EQ(1.0f, Records()[0].captionCoverAlpha);
    }
}

TEST(CaptionScalingTest, SizeFollowsTheViewHeightAndStaysAboveZeroOnTallViews)
{
    FontScaling::h1200 = 72.0f;
    FontScaling::h768 = 92.0f;
    FontScaling::MinHeight = 1200.0f;
    FontScaling::MinHeightScale = 1.2f;
    EXPECT_NEAR(86.4f, FontScaling::CaptionSize(1200.0f), 1e-3f);
    EXPECT_NEAR(110.4f, FontScaling::CaptionSize(768.0f), 1e-3f);
    const float at2160 = FontScaling::CaptionSize(2160.0f);
    EXPECT_NEAR(72.0f - 960.0f * 20.0f / 432.0f, at2160, 1e-3f);
    for (float height : {2755.0f, 2880.0f, 4320.0f})
        EXPECT_NEAR(at2160 * 2160.0f / height, FontScaling::CaptionSize(height), 1e-3f) << height;

    AlphaPlaneAngles::NearAngle = 0.2f;
    AlphaPlaneAngles::FarAngle = 0.4f;
    for (auto [g, alpha] : {std::pair{0.1f, 1.0f}, {0.2f, 1.0f}, {0.3f, 0.5f}, {0.4f, 0.0f}, {0.9f, 0.0f}})
        EXPECT_NEAR(alpha, AlphaPlaneAngles::HorizonAlpha(g), 1e-5f) << g;
}

TEST(ObjectsGroupTuningTest, ARecordReadsItsIndividualParametersUnderItsTuningKey)
{
    TuningControl tuning;
    tuning.SetParameter("Objects.CITY.Captions.New_York.UseIndividualParameters", 1.0f);
    tuning.SetParameter("Objects.CITY.Name.ColorGeo.r", 255.0f);
    COrbellineObjectsGroup group;
    OrbellineObject york = Record("New York", Ogre::Vector3(100, 0, 0));
    OrbellineObject paris = Record("Paris", Ogre::Vector3(0, 100, 0));
    group.AddObject(york);
    group.AddObject(paris);
    group.AddToTuning("CITY", tuning);
    EXPECT_EQ("New_York", Orbelline3D::CaptionKey("New York"));
    EXPECT_TRUE(group.GetRecords()[0].individualParameters);
    EXPECT_FALSE(group.GetRecords()[1].individualParameters);
    EXPECT_TRUE(tuning.HasParameter("Objects.CITY.Captions.New_York.Name.ColorGeo.r"));
    EXPECT_EQ(255.0f, tuning.GetParameter("Objects.CITY.Captions.New_York.Name.ColorGeo.r", 0.0f).Value);
    EXPECT_FALSE(tuning.HasParameter("Objects.CITY.Captions.Paris.Name.ColorGeo.r"));
    EXPECT_EQ(0.05f, group.m_fMinVisibleAlpha);
    EXPECT_EQ(5.0f, group.m_fCoverEasingSpeed);
}

namespace
{
// A group seen by the render root's camera from (0, 0, 200), looking at the
// centre unless a test turns it.
class GroupViewTest : public TextFixture
{
protected:
    GroupViewTest()
    {
        FontScaling::h1200 = 72.0f;
        FontScaling::h768 = 92.0f;
        FontScaling::MinHeight = 1200.0f;
        FontScaling::MinHeightScale = 1.2f;
        FontScaling::FontSizeFactor = 1.0f;
        FontScaling::DisplayFactor = 1.0f;
        AlphaPlaneAngles::NearAngle = 0.2f;
        AlphaPlaneAngles::FarAngle = 0.4f;
        Camera()->getParentSceneNode()->setPosition(0, 0, 200);
        m_Group.m_FadeRange = {0.0f, -1.0f};
        m_Group.m_CaptionSizeRange = {1.0f, 1.0f};
        m_Group.m_fMinimalVisibleScale = 20.0f;
    }

    Ogre::Camera* Camera() const { return m_Render.GetCamera(); }

    void Frame()
    {
        m_Group.UpdateVisibility(0.0f, false, false, false);
        m_Group.UpdateCaptions(Camera(), Camera(), Ogre::Matrix4::IDENTITY, false, false);
    }

    COrbellineObjectsGroup m_Group;
};
}

TEST_F(GroupViewTest, ACaptionFadesInOverItsFirstTenPixels)
{
    // The view is 128 pixels high: the point scale is 128 × 1.2 / 1200.
    OrbellineObject record = Record("Near", Ogre::Vector3(0, 0, 100));
    m_Group.AddObject(record);
    m_Group.SetFont(m_Font.get(), "");
    m_Group.CreateCaptions("OrbellineText");
    const float pointScale = 128.0f * 1.2f / 1200.0f;
    struct Case
    {
        float pixels, alpha;
    };
    for (const Case& c : {Case{25.0f, 0.5f}, Case{30.0f, 1.0f}, Case{35.0f, 1.0f}, Case{19.0f, 0.0f}})
    {
        m_Group.m_fMaxCaptionScale = c.pixels / pointScale;
        Frame();
        const OrbellineObject& shown = m_Group.GetRecords()[0];
        if (c.alpha > 0.0f)
        {
            EXPECT_NEAR(c.alpha, shown.alpha, 1e-4f) << c.pixels;
            EXPECT_TRUE(shown.placed);
            EXPECT_NEAR(c.pixels, shown.screenHeight, 1e-3f) << "one line: its pixel size";
        }
        else
        {
            EXPECT_FALSE(shown.placed) << c.pixels;
            EXPECT_EQ(0.0f, shown.screenHeight);
        }
    }
}

TEST_F(GroupViewTest, AFarSideRecordLosesItsPointAndOneBehindTheCameraKeepsIt)
{
    // Looking along the surface: a record can lie behind the camera on the near side.
    Camera()->getParentSceneNode()->lookAt(Ogre::Vector3(0, -1000, 200), Ogre::Node::TS_WORLD);
    m_Group.CreatePoints(Scene(), Ogre::FloatRect(0, 0, 1, 1), 1);
    ASSERT_NE(nullptr, m_Group.GetPoints());
    OrbellineObject far = Record("Far", Ogre::Vector3(0, -100, 0));
    OrbellineObject behind = Record("Behind", Ogre::Vector3(0, 30, 150));
    m_Group.AddObject(far);
    m_Group.AddObject(behind);
    ASSERT_NE(nullptr, m_Group.GetRecords()[0].pointBillboard);
    Ogre::Billboard* kept = m_Group.GetRecords()[1].pointBillboard;
    ASSERT_NE(nullptr, kept);
    m_Group.m_fMaxCaptionScale = 1000.0f;
    Frame();
    EXPECT_EQ(nullptr, m_Group.GetRecords()[0].pointBillboard);
    EXPECT_FALSE(m_Group.GetRecords()[0].placed);
    EXPECT_EQ(kept, m_Group.GetRecords()[1].pointBillboard);
    EXPECT_FALSE(m_Group.GetRecords()[1].placed);
    EXPECT_EQ(1u, m_Group.GetPoints()->getNumBillboards());
}

TEST_F(GroupViewTest, HiddenCaptionsLeaveThePointsAndAreNotPlaced)
{
    m_Group.CreatePoints(Scene(), Ogre::FloatRect(0, 0, 1, 1), 1);
    OrbellineObject record = Record("Near", Ogre::Vector3(0, 0, 100));
    m_Group.AddObject(record);
    m_Group.SetFont(m_Font.get(), "");
    m_Group.CreateCaptions("OrbellineText");
    m_Group.m_fMaxCaptionScale = 1000.0f;
    Frame();
    ASSERT_TRUE(m_Group.GetRecords()[0].placed);
    m_Group.UpdateCaptions(Camera(), Camera(), Ogre::Matrix4::IDENTITY, true, false);
    EXPECT_FALSE(m_Group.GetRecords()[0].placed);
    EXPECT_NE(nullptr, m_Group.GetRecords()[0].pointBillboard);
    EXPECT_FALSE(m_Group.GetCaptionBatch()->GetEntities()[0]->getVisible());
}

TEST_F(GroupViewTest, InSpanModeCaptionsArePlacedInTheSpanAndOnlyThisDisplaysMove)
{
    OrbellineObject near = Record("Near", Ogre::Vector3(0, 0, 100));
    OrbellineObject aside = Record("Aside", Ogre::Vector3(0, 0, 100));
    m_Group.AddObject(near);
    m_Group.AddObject(aside);
    m_Group.SetFont(m_Font.get(), "");
    m_Group.CreateCaptions("OrbellineText");
    // No limit: the caption's size follows the pixels it is drawn in.
    m_Group.m_fMaxCaptionScale = 1.0e6f;
    Frame();
    const OrbellineObject alone = m_Group.GetRecords()[0];
    ASSERT_TRUE(alone.placed);
    ASSERT_GT(alone.screenHeight, 0.0f);

    // Two displays of 128 × 128 side by side; the right one, drawn now, has a
    // scale of 2, so it draws in twice the pixels and its rectangles shrink
    // back into the span. The second record lies off that display.
    CSpanModeCameraControl span;
    SpanDisplayRect left{0, 0, 128, 128};
    SpanDisplayRect right{128, 0, 128, 128};
    right.scale = 2.0f;
    span.Reset(SpanDisplayRect{0, 0, 256, 128}, {left, right});
    span.SetCurrentDisplay(1);
    m_Group.GetRecords()[1].captionAnchor = Ogre::Vector3(-1000, 0, 100);
    m_Group.GetRecords()[1].screenX = 7.0f;
    Frame();

    const OrbellineObject& shown = m_Group.GetRecords()[0];
    EXPECT_TRUE(shown.placed);
    EXPECT_EQ(3u, shown.displayMask) << "the left display's bit stays";
    EXPECT_NEAR(alone.screenX + 128.0f, shown.screenX, 0.01f);
    EXPECT_NEAR(alone.screenY, shown.screenY, 0.01f);
    EXPECT_NEAR(alone.screenWidth, shown.screenWidth, 0.01f);
    EXPECT_NEAR(alone.screenHeight, shown.screenHeight, 0.01f);
    const OrbellineObject& off = m_Group.GetRecords()[1];
    EXPECT_EQ(1u, off.displayMask);
    EXPECT_EQ(7.0f, off.screenX) << "a caption off this display keeps its rectangle";
}
