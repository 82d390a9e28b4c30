// The village pond under the harness: its three pictures read back (what
// lies under the water, the mirror of what stands above it, the sun's
// highlight), the option and value that switch the mirror off, the picture
// sizes and names, and the oblique projection.
#include "HathercombeHarness.h"

#include <TestRerun.h>
#include <WindowRecord.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <vector>

namespace
{
struct Texel
{
    uint8_t r;
    uint8_t g;
    uint8_t b;
};

std::vector<Texel> ReadBack(const Ogre::TexturePtr& texture)
{
    const size_t width = texture->getWidth();
    const size_t height = texture->getHeight();
    std::vector<uint8_t> bytes(width * height * 4);
    texture->getBuffer()->blitToMemory(Ogre::PixelBox(width, height, 1, Ogre::PF_BYTE_RGBA, bytes.data()));
    std::vector<Texel> texels;
    for (size_t i = 0; i < width * height; ++i)
        texels.push_back({bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2]});
    return texels;
}

size_t VillagePondCount(const std::vector<Texel>& texels, const std::function<bool(const Texel&)>& kind)
{
    size_t count = 0;
    for (const Texel& texel : texels)
        count += kind(texel) ? 1 : 0;
    return count;
}

// The kit's pond: a red dinghy under the water, a straw bale on the bank, a blue crate sunk but listed above
// the water.
bool Red(const Texel& t)
{
    return t.r > 60 && t.r > 2 * t.g && t.r > 2 * t.b;
}
bool Yellow(const Texel& t)
{
    return t.r > 80 && t.g > 60 && t.b * 2 < t.g;
}
bool Blue(const Texel& t)
{
    return t.b > 60 && t.b > 2 * t.r && t.b > 2 * t.g;
}
bool Bright(const Texel& t)
{
    return t.r > 200 && t.g > 180;
}

int NumberOf(const Ogre::TexturePtr& texture)
{
    std::smatch match;
    const std::string name = texture->getName();
    EXPECT_TRUE(std::regex_match(name, match, std::regex(R"(renderTexture(\d+))"))) << name;
    return std::stoi(match[1]);
}

// The kit asks for pictures of 256 square: the three take the window picture's size where it is smaller.
void ExpectThePicturesFit(const VillageBase& village, unsigned int width, unsigned int height)
{
    for (const Ogre::TexturePtr& picture :
         {village.GetRefractionTexture(), village.GetReflectionTexture(), village.GetSpecularTexture()})
    {
        EXPECT_EQ(picture->getWidth(), std::min(256u, width)) << picture->getName();
        EXPECT_EQ(picture->getHeight(), std::min(256u, height)) << picture->getName();
    }
}
}

// The kit asks for pictures of 256 square: they take the smaller window's size.
TEST(VillagePondTest, ThePicturesShowWhatLiesUnderAndAboveTheWaterAndTheSun)
{
    auto harness = LoadHathercombe();
    ASSERT_TRUE(harness);
    harness->Frame(3);
    const VillageBase& village = Village(*harness);
    ASSERT_TRUE(village.GetRefractionTexture());
    ASSERT_LT(harness->Height(), 256u);
    ExpectThePicturesFit(village, harness->Width(), harness->Height());

    const std::vector<Texel> refraction = ReadBack(village.GetRefractionTexture());
    EXPECT_GT(VillagePondCount(refraction, Red), 20u) << "the dinghy under the water";
    EXPECT_EQ(VillagePondCount(refraction, Yellow), 0u) << "the bank is not under the water";

    const std::vector<Texel> reflection = ReadBack(village.GetReflectionTexture());
    EXPECT_GT(VillagePondCount(reflection, Yellow), 20u) << "the bale on the bank, mirrored";
    EXPECT_EQ(VillagePondCount(reflection, Blue), 0u) << "below the clip plane nothing is mirrored";

    EXPECT_GT(VillagePondCount(ReadBack(village.GetSpecularTexture()), Bright), 0u) << "the sun's highlight";
}

// The pond reads its mirror and its highlights where it lies: the sky and
// the mirrored village fill those pictures over the pond, beside it they
// stay cleared.
TEST(VillagePondTest, TheMirrorAndTheHighlightsAreDrawnOnlyWhereThePondReadsThem)
{
    auto harness = LoadHathercombe();
    ASSERT_TRUE(harness);
    harness->Frame(3);
    const VillageBase& village = Village(*harness);
    const auto cleared = [](const Texel& t) { return t.r + t.g + t.b == 0; };

    const std::vector<Texel> reflection = ReadBack(village.GetReflectionTexture());
    EXPECT_GT(VillagePondCount(reflection, Yellow), 20u) << "the bale on the bank, mirrored";
    EXPECT_GT(VillagePondCount(reflection, cleared), reflection.size() / 4);
    const std::vector<Texel> specular = ReadBack(village.GetSpecularTexture());
    EXPECT_GT(VillagePondCount(specular, Bright), 0u) << "the sun's highlight";
}

// The occluders draw black over the sun's highlight: the kit's straw bale,
// laid as a wide thin slab just above the water, stands between the mirror
// and every highlight above it.
TEST(VillagePondTest, AnOccluderAboveTheWaterBlacksOutTheSunsHighlight)
{
    auto harness = LoadHathercombe();
    ASSERT_TRUE(harness);
    harness->Frame(3);
    Hathercombe& village = Village(*harness);
    ASSERT_GT(VillagePondCount(ReadBack(village.GetSpecularTexture()), Bright), 0u) << "the sun's highlight before";

    const Ogre::Plane& water = village.GetWaterPlane();
    const float level = -water.d / water.normal.z;
    const Ogre::Vector3 eye = village.GetCurrentCamera()->getDerivedPosition();
    ASSERT_GT(eye.z, level + 100.0f) << "the camera looks down on the slab";
    Ogre::Entity* bale = village.sceneManager->getEntity("Bank_bale01");
    const std::vector<Ogre::Entity*>& occluders = village.GetSpecularOccluders();
    ASSERT_NE(std::find(occluders.begin(), occluders.end(), bale), occluders.end());
    Ogre::SceneNode* node = bale->getParentSceneNode();
    node->_setDerivedPosition(Ogre::Vector3(eye.x, eye.y, level + 30.0f));
    node->setScale(1000.0f, 1000.0f, 0.1f);
    harness->Frame(2);

    const std::vector<Texel> specular = ReadBack(village.GetSpecularTexture());
    EXPECT_EQ(VillagePondCount(specular, Bright), 0u);
    EXPECT_EQ(VillagePondCount(specular, [](const Texel& t) { return t.r + t.g + t.b > 0; }), 0u) << "black wherever it stands";
}

TEST(VillagePondTest, ThePicturesFollowTheWindowsPictureWhenItIsResized)
{
    auto harness = LoadHathercombe();
    ASSERT_TRUE(harness);
    harness->Frame(3);
    const VillageBase& village = Village(*harness);
    ASSERT_TRUE(village.GetRefractionTexture());
    const Ogre::TexturePtr firstDepth = village.GetPond().GetDepthTexture();
    ASSERT_TRUE(firstDepth);
    const Ogre::Pass* pass = village.GetPond().GetMaterial()->getTechnique(0)->getPass(0);

    // The window's picture shrinks to half and grows back, as a resized window's does.
    Ogre::Viewport* viewport = village.windows.front()->viewport;
    for (const unsigned int part : {2u, 1u})
    {
        SCOPED_TRACE(part);
        viewport->setDimensions(0.0f, 0.0f, 1.0f / float(part), 1.0f / float(part));
        const unsigned int width = unsigned(viewport->getActualWidth());
        const unsigned int height = unsigned(viewport->getActualHeight());
        harness->Frame(2);

        ExpectThePicturesFit(village, width, height);
        const Ogre::TexturePtr& depth = village.GetPond().GetDepthTexture();
        EXPECT_EQ(depth->getWidth(), std::min<unsigned int>(firstDepth->getWidth(), width));
        EXPECT_EQ(depth->getHeight(), std::min<unsigned int>(firstDepth->getHeight(), height));
        const std::pair<const char*, const Ogre::TexturePtr*> units[] = {
            {"Refraction", &village.GetRefractionTexture()},
            {"Specular", &village.GetSpecularTexture()},
            {"Depth", &depth}};
        for (const auto& [unit, texture] : units)
            EXPECT_EQ(pass->getTextureUnitState(unit)->getTextureName(), (*texture)->getName()) << unit;

        EXPECT_GT(VillagePondCount(ReadBack(village.GetRefractionTexture()), Red), 5u) << "the dinghy under the water";
        EXPECT_GT(VillagePondCount(ReadBack(village.GetReflectionTexture()), Yellow), 5u) << "the bale on the bank, mirrored";
    }
}

TEST(VillagePondTest, TheSpecularPictureHasTheReflectionsSize)
{
    SceneHarnessOptions options = HathercombeOptions();
    UseValues(options, "Pond.RefractionTexture.Width 128\nPond.RefractionTexture.Height 64\n"
                       "Pond.ReflectionTexture.Width 64\nPond.ReflectionTexture.Height 32\n");
    auto harness = LoadHathercombe(options);
    ASSERT_TRUE(harness);
    const VillageBase& village = Village(*harness);
    EXPECT_EQ(village.GetRefractionTexture()->getWidth(), 128u);
    EXPECT_EQ(village.GetRefractionTexture()->getHeight(), 64u);
    for (const Ogre::TexturePtr& same : {village.GetReflectionTexture(), village.GetSpecularTexture()})
    {
        EXPECT_EQ(same->getWidth(), 64u);
        EXPECT_EQ(same->getHeight(), 32u);
    }
}

TEST(VillagePondTest, WithoutSizesThePondHasNoPicturesAndSaysSoOnce)
{
    SceneHarnessOptions options = HathercombeOptions();
    UseValues(options, "Pond.ReflectionTexture.Width 0\n");
    auto harness = LoadHathercombe(options);
    ASSERT_TRUE(harness);
    harness->Frame(2);
    const VillageBase& village = Village(*harness);
    EXPECT_FALSE(village.GetRefractionTexture());
    EXPECT_FALSE(village.GetReflectionTexture());
    EXPECT_FALSE(village.GetSpecularTexture());
    size_t lines = 0;
    for (const std::string& line : harness->Log().Lines())
        lines += line.find("the pond draws without them") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1u);
    EXPECT_EQ(village.GetPondPassCounts(), (std::array<int, 3>{0, 0, 0}));
}

TEST(VillagePondTest, TheMirrorIsOnFromAValueOfOneAndUnlessTheOptionSaysFalse)
{
    const struct
    {
        const char* value;
        const char* option;
        bool mirrored;
    } cases[] = {{"0.99", nullptr, false}, {"1.0", nullptr, true}, {"1.0", "False", false}, {"1.0", "false", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.value) + " / " + (c.option ? c.option : "(none)"));
        SceneHarnessOptions options = HathercombeOptions();
        UseValues(options, std::string("Pond.UsePlanarReflectionTexture ") + c.value + "\n");
        if (c.option)
            options.options["EnableWaterReflections"] = c.option;
        auto harness = LoadHathercombe(options);
        ASSERT_TRUE(harness);
        // The first frame follows the window's arrival and draws no pond picture.
        harness->Frame(3);
        const VillageBase& village = Village(*harness);
        EXPECT_EQ(village.GetPond().usePlanarReflection, c.mirrored);
        const std::string material = village.GetPond().GetMaterial()->getName();
        EXPECT_EQ(material.rfind(c.mirrored ? "BrightholmWaterSpec" : "BrightholmWater", 0), 0u) << material;
        if (!c.mirrored)
        {
            EXPECT_EQ(material.find("Spec"), std::string::npos) << material;
        }
        // Refraction and specular draw either way; the mirror only when on.
        EXPECT_EQ(village.GetPondPassCounts(), (std::array<int, 3>{2, c.mirrored ? 2 : 0, 2}));
    }
}

TEST(VillagePondTest, AFrameAfterAWindowWentRunsNoPondPass)
{
    auto harness = LoadHathercombe();
    ASSERT_TRUE(harness);
    harness->Frame(1);
    const std::array<int, 3> before = Village(*harness).GetPondPassCounts();
    Village(*harness).windowsChanged = true;
    harness->Frame(1);
    EXPECT_EQ(Village(*harness).GetPondPassCounts(), before);
    harness->Frame(1);
    EXPECT_EQ(Village(*harness).GetPondPassCounts()[0], before[0] + 1);
}

TEST(VillagePondTest, ASecondVillageNumbersItsPicturesOnFromTheFirst)
{
    if (TestRerun::InANewProcess())
        return;
    int first = 0;
    {
        auto harness = LoadHathercombe();
        ASSERT_TRUE(harness);
        first = NumberOf(Village(*harness).GetRefractionTexture());
    }
    auto harness = LoadHathercombe();
    ASSERT_TRUE(harness);
    const VillageBase& village = Village(*harness);
    EXPECT_GT(NumberOf(village.GetRefractionTexture()), first + 2);
    EXPECT_EQ(NumberOf(village.GetReflectionTexture()), NumberOf(village.GetRefractionTexture()) + 1);
}

TEST(VillagePondTest, APointOnTheClipPlaneLandsOnTheNearEndOfTheDepthRange)
{
    auto harness = LoadHathercombe();
    ASSERT_TRUE(harness);
    const VillageBase& village = Village(*harness);
    const Ogre::Camera* camera = village.GetCurrentCamera();
    const Ogre::Plane& plane = village.GetClipPlane();
    Ogre::Matrix4 oblique;
    CalcObliqueProjection(oblique, camera, plane);
    // Points of the plane in front of the camera.
    for (const Ogre::Vector3& along : {Ogre::Vector3(0, 800, 0), Ogre::Vector3(-300, 1500, 0), Ogre::Vector3(400, 2500, 0)})
    {
        Ogre::Vector3 point = camera->getDerivedPosition() + along;
        point.z = -plane.d / plane.normal.z;
        const Ogre::Vector4 clip = oblique * (camera->getViewMatrix() * Ogre::Vector4(point.x, point.y, point.z, 1.0f));
        EXPECT_NEAR(clip.z / clip.w, -1.0f, 1e-3f);
    }
}
