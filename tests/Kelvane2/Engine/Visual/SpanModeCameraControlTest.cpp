#include <HeadlessSceneRoot.h>

#include <EngineException.h>
#include <SpanModeCameraControl.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
const float kBase = 0.8f;

SpanDisplayRect Rect(float x, float y, float w, float h)
{
    SpanDisplayRect rect;
    rect.x = x;
    rect.y = y;
    rect.w = w;
    rect.h = h;
    return rect;
}

void ExpectMatrixNear(const Ogre::Matrix4& expected, const Ogre::Matrix4& actual)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(expected[r][c], actual[r][c], 1e-5f) << "[" << r << "][" << c << "]";
}

class SpanModeCameraControlTest : public ::testing::Test
{
protected:
    SpanModeCameraControlTest()
    {
        m_Camera = MakeCamera("Camera");
        m_Camera->setFOVy(Ogre::Radian(kBase));
    }

    Ogre::Camera* MakeCamera(const std::string& name)
    {
        Ogre::Camera* camera = m_Root.GetSceneManager()->createCamera(name);
        camera->setNearClipDistance(1.0f);
        m_Root.GetSceneManager()->getRootSceneNode()->createChildSceneNode()->attachObject(camera);
        return camera;
    }

    // The projection a camera of that field of view and aspect has of its own.
    Ogre::Matrix4 OwnProjection(float fovy, float aspect)
    {
        static int count = 0;
        Ogre::Camera* reference = MakeCamera("Reference" + std::to_string(++count));
        reference->setFOVy(Ogre::Radian(fovy));
        reference->setAspectRatio(aspect);
        return reference->getProjectionMatrix();
    }

    HeadlessSceneRoot m_Root;
    CSpanModeCameraControl m_Control;
    Ogre::Camera* m_Camera = nullptr;
};
}

TEST_F(SpanModeCameraControlTest, IsASingleInstance)
{
    EXPECT_EQ(&m_Control, CSpanModeCameraControl::getSingletonPtr());
    try
    {
        CSpanModeCameraControl second;
        FAIL() << "a second control was made";
    }
    catch (const Ogre::Exception& e)
    {
        EXPECT_EQ(ENGINE_ERR_RT_ASSERTION_FAILED, GetEngineErrorCode(e));
        EXPECT_NE(std::string::npos, e.getDescription().find("There can be only one singleton"));
    }
    EXPECT_EQ(&m_Control, CSpanModeCameraControl::getSingletonPtr());
}

TEST_F(SpanModeCameraControlTest, StartsEmpty)
{
    EXPECT_EQ(nullptr, m_Control.GetCamera());
    EXPECT_EQ(-1, m_Control.GetCurrentDisplay());
    EXPECT_TRUE(m_Control.GetDisplayRects().empty());
    EXPECT_FLOAT_EQ(1.0f, m_Control.GetSpanRect().aspect);
    EXPECT_FALSE(m_Control.IsWideScreenLimitEnabled());
    EXPECT_FALSE(m_Control.IsPerspectiveCorrectionEnabled());
    EXPECT_FLOAT_EQ(-0.6f, m_Control.GetCorrectionPower());
    EXPECT_FLOAT_EQ(1.7777778f, WideScreenAspectLimit);
}

TEST_F(SpanModeCameraControlTest, WideScreenRuleKeepsTheHorizontalFieldOfSixteenByNine)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        float aspect;
        float expected;
    } cases[] = {
        {1.7777778f, kBase},
        {4.0f / 3.0f, kBase},
        {3840.0f / 1080.0f, 2.0f * std::atan(std::tan(0.4f) * 0.5f)},
        {1.78f, 2.0f * std::atan(std::tan(0.4f) * 1.7777778f / 1.78f)},
        {nan, kBase},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.expected, CSpanModeCameraControl::LimitFOVy(kBase, c.aspect), 1e-6f) << c.aspect;
    EXPECT_NEAR(0.4167f, CSpanModeCameraControl::LimitFOVy(kBase, 3840.0f / 1080.0f), 1e-4f);
}

TEST_F(SpanModeCameraControlTest, ResetNormalisesTheDisplaysToTheSpan)
{
    m_Control.Reset(Rect(0, 0, 3840, 1080), {Rect(0, 0, 1920, 1080), Rect(1920, 0, 1920, 1080)});

    EXPECT_FLOAT_EQ(3840.0f / 1080.0f, m_Control.GetSpanRect().aspect);
    ASSERT_EQ(2u, m_Control.GetDisplayRects().size());
    const SpanDisplayRect& left = m_Control.GetDisplayRects()[0];
    const SpanDisplayRect& right = m_Control.GetDisplayRects()[1];
    EXPECT_FLOAT_EQ(-0.5f, left.x);
    EXPECT_FLOAT_EQ(-0.5f, left.y);
    EXPECT_FLOAT_EQ(0.5f, left.w);
    EXPECT_FLOAT_EQ(1.0f, left.h);
    EXPECT_FLOAT_EQ(1920.0f / 1080.0f, left.aspect);
    EXPECT_FLOAT_EQ(0.0f, right.x);

    m_Control.Reset(Rect(0, 0, 0, 0), {});
    EXPECT_FLOAT_EQ(1.0f, m_Control.GetSpanRect().aspect) << "no height: aspect 1";
    EXPECT_TRUE(m_Control.GetDisplayRects().empty());
}

TEST_F(SpanModeCameraControlTest, SetCameraTakesTheFieldOfViewOnce)
{
    m_Control.SetWideScreenLimitEnabled(true);
    m_Control.Reset(Rect(0, 0, 3840, 1080), {Rect(0, 0, 3840, 1080)});
    m_Control.SetCurrentDisplay(0);

    m_Control.SetCamera(m_Camera);
    EXPECT_FLOAT_EQ(kBase, m_Control.GetBaseFOVy());
    EXPECT_NEAR(0.4167f, m_Control.GetCurrentFOVy(), 1e-4f);
    EXPECT_FLOAT_EQ(kBase, m_Camera->getFOVy().valueRadians()) << "nothing is applied to the camera";

    Ogre::Camera* other = MakeCamera("Other");
    other->setFOVy(Ogre::Radian(1.2f));
    m_Control.SetCamera(other);
    EXPECT_EQ(other, m_Control.GetCamera());
    EXPECT_FLOAT_EQ(kBase, m_Control.GetBaseFOVy()) << "a field of view already taken stays";
}

TEST_F(SpanModeCameraControlTest, EachDisplayGetsItsCutOfTheSpan)
{
    const float wide = 2.0f * std::atan(std::tan(kBase / 2) * 1.7777778f / (3840.0f / 1080.0f));
    const struct
    {
        const char* name;
        bool limit;
        SpanDisplayRect span;
        std::vector<SpanDisplayRect> displays;
        int index;
        float fovy;   // the camera's vertical field of view
        float aspect; // the camera's aspect ratio
        float shiftX; // T[0][3]
        float shiftY; // T[1][3]
    } cases[] = {
        {"left of two", true, Rect(0, 0, 3840, 1080), {Rect(0, 0, 1920, 1080), Rect(1920, 0, 1920, 1080)}, 0,
         wide, 1920.0f / 1080, 1.0f, 0.0f},
        {"right of two", true, Rect(0, 0, 3840, 1080), {Rect(0, 0, 1920, 1080), Rect(1920, 0, 1920, 1080)}, 1,
         wide, 1920.0f / 1080, -1.0f, 0.0f},
        {"right of two, no limit", false, Rect(0, 0, 3840, 1080),
         {Rect(0, 0, 1920, 1080), Rect(1920, 0, 1920, 1080)}, 1, kBase, 1920.0f / 1080, -1.0f, 0.0f},
        {"lower of a stack", true, Rect(0, 0, 1920, 2160), {Rect(0, 0, 1920, 1080), Rect(0, 1080, 1920, 1080)}, 0,
         kBase * 0.5f, 1920.0f / 1080, 0.0f, 1.0f},
        {"upper of a stack", true, Rect(0, 0, 1920, 2160), {Rect(0, 0, 1920, 1080), Rect(0, 1080, 1920, 1080)}, 1,
         kBase * 0.5f, 1920.0f / 1080, 0.0f, -1.0f},
        {"one whole display", true, Rect(0, 0, 1280, 1024), {Rect(0, 0, 1280, 1024)}, 0, kBase, 1.25f, 0.0f,
         0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Camera->setFOVy(Ogre::Radian(kBase));
        m_Control.SetFOVy(kBase);
        m_Control.SetCamera(m_Camera);
        m_Control.SetWideScreenLimitEnabled(c.limit);
        m_Control.Reset(c.span, c.displays);

        m_Control.SetCurrentDisplay(c.index);

        EXPECT_EQ(c.index, m_Control.GetCurrentDisplay());
        EXPECT_NEAR(c.fovy, m_Camera->getFOVy().valueRadians(), 1e-5f);
        EXPECT_FLOAT_EQ(c.aspect, m_Camera->getAspectRatio());
        ASSERT_TRUE(m_Camera->isCustomProjectionMatrixEnabled());
        Ogre::Matrix4 shift = Ogre::Matrix4::IDENTITY;
        shift[0][3] = c.shiftX;
        shift[1][3] = c.shiftY;
        ExpectMatrixNear(shift * OwnProjection(c.fovy, c.aspect), m_Camera->getProjectionMatrix());
        m_Camera->setCustomProjectionMatrix(false);
    }
}

TEST_F(SpanModeCameraControlTest, NoDisplaySetsTheBaseFieldOfViewAndLeavesTheProjection)
{
    m_Control.SetCamera(m_Camera);
    m_Control.SetWideScreenLimitEnabled(true);
    m_Control.Reset(Rect(0, 0, 3840, 1080), {Rect(0, 0, 3840, 1080)});
    m_Camera->setFOVy(Ogre::Radian(0.3f));

    for (const int index : {-1, 1, 7})
    {
        m_Control.SetCurrentDisplay(index);
        EXPECT_FLOAT_EQ(index == -1 ? kBase : m_Control.GetCurrentFOVy(), m_Camera->getFOVy().valueRadians());
        EXPECT_FALSE(m_Camera->isCustomProjectionMatrixEnabled()) << index;
    }
    EXPECT_NEAR(0.4167f, m_Control.GetCurrentFOVy(), 1e-4f) << "an index without record still narrows";
}

// A display, or a whole span, of no width or height shows nothing of the
// picture: selecting it leaves the camera a projection it can draw with.
TEST_F(SpanModeCameraControlTest, ADisplayOrSpanOfNoSizeLeavesTheCameraASoundProjection)
{
    const struct
    {
        const char* name;
        SpanDisplayRect span;
        std::vector<SpanDisplayRect> displays;
    } cases[] = {
        {"display without width", Rect(0, 0, 1920, 1080), {Rect(0, 0, 0, 1080), Rect(0, 0, 1920, 1080)}},
        {"display without height", Rect(0, 0, 1920, 1080), {Rect(0, 0, 1920, 0), Rect(0, 0, 1920, 1080)}},
        {"span without width", Rect(0, 0, 0, 1080), {Rect(0, 0, 1920, 1080)}},
        {"span without height", Rect(0, 0, 1920, 0), {Rect(0, 0, 1920, 1080)}},
        {"span of nothing", Rect(0, 0, 0, 0), {Rect(0, 0, 0, 0)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Camera->setCustomProjectionMatrix(false);
        m_Camera->setFOVy(Ogre::Radian(kBase));
        m_Control.SetCamera(m_Camera);
        m_Control.SetWideScreenLimitEnabled(true);
        m_Control.SetFOVy(kBase);
        m_Control.Reset(c.span, c.displays);
        for (const SpanDisplayRect& display : m_Control.GetDisplayRects())
            for (float value : {display.x, display.y, display.w, display.h, display.aspect})
                EXPECT_TRUE(std::isfinite(value)) << value;

        m_Control.SetCurrentDisplay(0);
        m_Control.SetFOVy(kBase);
        EXPECT_EQ(0, m_Control.GetCurrentDisplay());
        EXPECT_FALSE(m_Camera->isCustomProjectionMatrixEnabled());
        const float fovy = m_Camera->getFOVy().valueRadians();
        EXPECT_GT(fovy, 0.0f);
        EXPECT_LE(fovy, kBase);
        const Ogre::Matrix4& projection = m_Camera->getProjectionMatrix();
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 4; ++col)
                EXPECT_TRUE(std::isfinite(projection[r][col])) << "[" << r << "][" << col << "]";
    }
}

TEST_F(SpanModeCameraControlTest, SetFOVyScalesByTheCurrentDisplaysHeight)
{
    m_Control.SetCamera(m_Camera);
    m_Control.Reset(Rect(0, 0, 1920, 2160), {Rect(0, 0, 1920, 1080), Rect(0, 1080, 1920, 1080)});
    m_Control.SetCurrentDisplay(1);

    m_Control.SetFOVy(1.0f);
    EXPECT_FLOAT_EQ(1.0f, m_Control.GetBaseFOVy());
    EXPECT_FLOAT_EQ(0.5f, m_Camera->getFOVy().valueRadians());

    m_Control.SetCurrentDisplay(-1);
    m_Control.SetFOVy(0.9f);
    EXPECT_FLOAT_EQ(0.9f, m_Camera->getFOVy().valueRadians());
}

TEST_F(SpanModeCameraControlTest, PerspectiveCorrectionFollowsTheCameraTilt)
{
    m_Control.SetCamera(m_Camera);
    const Ogre::Matrix4 projection = OwnProjection(kBase, 1.5f);
    // Looking along the horizon: the camera's up vector is the world Z axis.
    m_Camera->getParentSceneNode()->setOrientation(
        Ogre::Quaternion(Ogre::Radian(Ogre::Math::HALF_PI), Ogre::Vector3::UNIT_X));

    m_Control.SetPerspectiveCorrection(true, 0.0f, -0.6f);
    ExpectMatrixNear(projection, m_Control.GetCorrectedProjectionMatrix(projection));

    m_Control.SetPerspectiveCorrection(true, -0.2f, -0.6f);
    Ogre::Matrix4 correction = Ogre::Matrix4::IDENTITY;
    correction[1][1] = 1.1f;
    correction[2][1] = -0.2f;
    correction[3][1] = -0.2f;
    ExpectMatrixNear(correction * projection, m_Control.GetCorrectedProjectionMatrix(projection));

    // Tilted up by 0.3 rad: m = angle * power * cos(angle) * 2 / pi.
    const float angle = 0.3f;
    m_Camera->getParentSceneNode()->setOrientation(
        Ogre::Quaternion(Ogre::Radian(Ogre::Math::HALF_PI + angle), Ogre::Vector3::UNIT_X));
    m_Control.SetPerspectiveCorrection(true, 0.0f, -0.6f);
    const float m = angle * -0.6f * std::cos(angle) * 2.0f / Ogre::Math::PI;
    correction[1][1] = 1.0f + std::fabs(m / 2);
    correction[2][1] = m;
    correction[3][1] = m;
    ExpectMatrixNear(correction * projection, m_Control.GetCorrectedProjectionMatrix(projection));

    m_Control.SetPerspectiveCorrection(false, -0.2f, -0.6f);
    ExpectMatrixNear(projection, m_Control.GetCorrectedProjectionMatrix(projection));
}

TEST_F(SpanModeCameraControlTest, UpdateCameraGivesTheCameraTheWholeSpan)
{
    m_Control.UpdateCamera(); // no camera: nothing happens
    m_Control.SetCamera(m_Camera);
    m_Control.Reset(Rect(0, 0, 3000, 1000), {Rect(0, 0, 1500, 1000), Rect(1500, 0, 1500, 1000)});
    m_Control.SetCurrentDisplay(1);

    m_Control.UpdateCamera();

    EXPECT_FLOAT_EQ(kBase, m_Camera->getFOVy().valueRadians());
    EXPECT_FLOAT_EQ(3.0f, m_Camera->getAspectRatio());
    EXPECT_TRUE(m_Camera->isCustomProjectionMatrixEnabled());
    ExpectMatrixNear(OwnProjection(kBase, 3.0f), m_Camera->getProjectionMatrix());
}
