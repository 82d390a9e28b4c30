// What a viewer of the garden sees on its kit: the waterfall drawn as water,
// not as a black sheet, the river's water between its banks, the stars
// shining in the night sky, and the witches at the cauldron in their robes.
#include "NightharrowScene.h"

#include <Common/Camera/CCameraControl.h>

#include <Common/Starry Sky/StarrySky.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
unsigned Brightness(uint32_t rgb)
{
    return ((rgb >> 16) & 0xff) + ((rgb >> 8) & 0xff) + (rgb & 0xff);
}

// The garden held on one of its cameras.
class StillGarden : public Nightharrow
{
public:
    void Hold(const std::string& camera)
    {
        m_CameraControl.reset();
        SetCurrentCamera(sceneManager->getCamera(camera));
    }
};

class NightharrowLookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SceneHarnessOptions options = GardenOptions();
        options.width = 640;
        options.height = 360;
        // Time stands still: frames differ only by what a test changes.
        options.step = 0.0f;
        options.date = UtcTime(2026, 12, 14, 22, 30);
        m_Garden = new StillGarden();
        m_Harness = LoadGarden(m_Garden, options);
        ASSERT_NE(nullptr, m_Harness);
        m_Harness->Frame();
    }

    // The last frame seen through the kit's camera.
    void LookThrough(const std::string& camera)
    {
        m_Garden->Hold(camera);
        m_Harness->Frame(2);
        ASSERT_EQ(camera, m_Garden->GetCurrentCamera()->getName());
    }

    // Hides the entities and draws the same moment again: the pixels whose
    // colour changed by more than change (red, green and blue summed) and
    // whose colour before passes keep.
    size_t PixelsChangedByHiding(const std::vector<std::string>& entities, int change,
                                 const std::function<bool(const uint8_t* rgb)>& keep = nullptr)
    {
        const std::vector<uint8_t> with = m_Harness->Pixels();
        for (const std::string& entity : entities)
            m_Garden->sceneManager->getEntity(entity)->setVisible(false);
        m_Harness->Frame();
        const std::vector<uint8_t>& without = m_Harness->Pixels();
        EXPECT_EQ(with.size(), without.size());
        size_t changed = 0;
        for (size_t i = 0; i + 3 < std::min(with.size(), without.size()); i += 4)
        {
            int difference = 0;
            for (size_t c = 0; c < 3; ++c)
                difference += std::abs(with[i + c] - without[i + c]);
            changed += difference > change && (!keep || keep(&with[i])) ? 1 : 0;
        }
        return changed;
    }

    StillGarden* m_Garden = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
};
}

TEST_F(NightharrowLookTest, TheWaterfallShowsWaterWhereNothingStandsBehindIt)
{
    // The fifth camera looks straight at the middle of the fall; the open
    // night lies behind it there.
    LookThrough("Camera05_s_15");
    EXPECT_GT(Brightness(m_Harness->PixelAt(320, 180)), 60u);
}

TEST_F(NightharrowLookTest, StarsShineInTheNightSky)
{
    // The first camera looks along the garden toward the moon.
    LookThrough("Camera01_s_15");
    const CStarrySky* sky = m_Garden->GetSky().GetStarrySky();
    ASSERT_NE(nullptr, sky);
    // Two frames at the same moment, with and without the stars: they differ
    // only where a star shines.
    const std::vector<uint8_t> withStars = m_Harness->Pixels();
    ASSERT_FALSE(sky->GetStarEntities().empty());
    for (Ogre::Entity* stars : sky->GetStarEntities())
        stars->setVisible(false);
    m_Harness->Frame();
    const std::vector<uint8_t> withoutStars = m_Harness->Pixels();
    ASSERT_EQ(withStars.size(), withoutStars.size());
    size_t shining = 0;
    for (size_t i = 0; i < withStars.size(); ++i)
        shining += withStars[i] > withoutStars[i] + 20 ? 1 : 0;
    EXPECT_GT(shining, 20u);
}

TEST_F(NightharrowLookTest, TheWitchesAtTheCauldronShowInTheirRobes)
{
    // The third camera looks at the cauldron and the witches around it.
    LookThrough("Camera03_s_15");
    // Where a witch stood, her robe shows: purple, more blue than green.
    const size_t robes =
        PixelsChangedByHiding({"Unit_witch02", "Unit_witch03", "Unit_witch04", "Unit_Little_witch01", "Unit_Little_witch02"},
                              30, [](const uint8_t* rgb) { return rgb[0] > rgb[1] && rgb[2] > rgb[1]; });
    EXPECT_GT(robes, 500u);
}

// The river's water draws over the hole between its banks: hidden, the night
// sky below the garden shows there instead.
TEST_F(NightharrowLookTest, TheRiversWaterShowsBetweenItsBanks)
{
    // The ninth camera looks down over the garden onto the river.
    LookThrough("Camera09_s_15");
    // The river crosses the whole picture, some twenty rows deep.
    EXPECT_GT(PixelsChangedByHiding({"Water_low01"}, 15), 4000u);
}
