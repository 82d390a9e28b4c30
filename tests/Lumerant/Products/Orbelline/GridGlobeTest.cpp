// The coordinate grid as the globe scene runs it, under the scene harness:
// the kit's grid pack, database and font, the lines fading on the far side
// and the terminator turning with the light "Sun".
#include "GlobeShot.h"

#include "Orbelline/Grid/GridGeometry.h"
#include "Orbelline/Grid/OrbellineGrid.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"

#include <Common/LMBaseApplication.h>
#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>
#include <TextureFont.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreLight.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <memory>

using namespace Orbelline3D;

namespace
{
constexpr float kOrbit = 60000.0f;

// The grid alone in space, seen from over 30 north, 0 east, with the equator
// in green, the terminator in red and the rest of the grid in grey.
class GridGlobeScene : public LMBaseApplication
{
public:
    ~GridGlobeScene() override
    {
        grid.reset();
        m_Database.reset();
    }

    bool LoadScene() override
    {
        m_Database = std::make_unique<CObjectsDB>("objects.db", "en");
        Ogre::Light* sun = sceneManager->createLight("Sun");
        sun->setType(Ogre::Light::LT_DIRECTIONAL);
        sunNode = sceneManager->getRootSceneNode()->createChildSceneNode();
        sunNode->attachObject(sun);
        AimSun(90.0f);
        return m_Font.Load("UTF16Font.fnt", "OutlineUTF16Font.tga");
    }

    bool InitScene() override
    {
        camera->setNearClipDistance(100.0f);
        camera->setFarClipDistance(4.0f * kOrbit);
        const Ogre::Vector3 eye = GlobePoint(30.0f, 0.0f, kOrbit);
        Ogre::SceneNode* node = camera->getParentSceneNode();
        node->setPosition(eye);
        node->setOrientation(Ogre::Vector3::NEGATIVE_UNIT_Z.getRotationTo(-eye));

        m_Tuning.SetParameter("OrbellineRadius", 18550.0f);
        for (const char* part : {"Meridians.Lines", "Meridians.Prime", "Parallels.Lines", "PolarCircles.Arctic",
                                 "PolarCircles.Antarctic", "Tropics.Cancer", "Tropics.Capricorn", "IDL.Lines"})
            for (const char* component : {".Color.r", ".Color.g", ".Color.b"})
                m_Tuning.SetParameter(std::string("OrbellineGrid.") + part + component, 110.0f);
        SetColour("Parallels.Equator", 0.0f, 255.0f, 0.0f);
        SetColour("Terminator.Line", 255.0f, 0.0f, 0.0f);
        m_Tuning.SetParameter("OrbellineGrid.Parallels.Equator.LineWidth", 4.0f);
        m_Tuning.SetParameter("OrbellineGrid.Terminator.Line.LineWidth", 4.0f);
        // Captions large enough to read at this size.
        for (const char* part : {"Meridians", "Parallels", "PolarCircles", "Tropics", "IDL", "Terminator"})
            m_Tuning.SetParameter(std::string("OrbellineGrid.") + part + ".en.TextSize", textSize);
        grid = std::make_unique<COrbellineGrid>(sceneManager, &m_Font);
        grid->SetCacheFolder(TestPaths::MakeTempDir("GridGlobeCache"));
        grid->Init(&m_Tuning, "OrbellineGrid.", nullptr);
        return true;
    }

    void UpdateScene(const Ogre::FrameEvent&) override { grid->Update(camera); }

    // The sun stands over the equator at the longitude; its light points from it to the globe.
    void AimSun(float longitude)
    {
        sunNode->setDirection(-GlobePoint(0.0f, longitude, 1.0f), Ogre::Node::TS_WORLD);
    }

    Ogre::SceneNode* sunNode = nullptr;
    float textSize = 0.01f;
    std::unique_ptr<COrbellineGrid> grid;

private:
    void SetColour(const std::string& group, float r, float g, float b)
    {
        const std::string g0 = "OrbellineGrid." + group + ".Color.";
        m_Tuning.SetParameter(g0 + "r", r);
        m_Tuning.SetParameter(g0 + "g", g);
        m_Tuning.SetParameter(g0 + "b", b);
    }

    TuningControl m_Tuning;
    TextureFont m_Font;
    std::unique_ptr<CObjectsDB> m_Database;
};

// Pixels of a column range in a row band whose colour is mostly the channel's.
int CountPixels(const SceneHarness& harness, unsigned x0, unsigned x1, unsigned y0, unsigned y1, int channel)
{
    int count = 0;
    for (unsigned y = y0; y < y1; ++y)
        for (unsigned x = x0; x < x1; ++x)
        {
            const uint32_t pixel = harness.PixelAt(x, y);
            const int red = (pixel >> 16) & 0xFF;
            const int green = (pixel >> 8) & 0xFF;
            const int wanted = channel == 0 ? red : green;
            const int other = channel == 0 ? green : red;
            count += wanted > 120 && other < 60 ? 1 : 0;
        }
    return count;
}
}

TEST(GridGlobeTest, TheEquatorShowsOnTheNearSideAndTheTerminatorFollowsTheLight)
{
    EnterTestWorkingFolder();
    const SceneHarnessOptions options = KitGlobeOptions();
    auto* scene = new GridGlobeScene();
    SceneHarness harness(scene, options);
    ASSERT_TRUE(harness.Load()) << ::testing::PrintToString(harness.Log().Lines());
    harness.Frame(40); // past the scene's fade-in
    SaveGlobeShot(harness, "GridSunEast.png");

    // Seen from 30 north the near equator bends below the centre, the far one above it.
    const unsigned cx = harness.Width() / 2;
    const unsigned cy = harness.Height() / 2;
    EXPECT_GT(CountPixels(harness, cx - 20, cx + 20, cy, harness.Height(), 1), 20) << "near side";
    EXPECT_EQ(0, CountPixels(harness, cx - 20, cx + 20, 0, cy - 20, 1)) << "far side";

    // The sun over 90 east: the terminator runs through the poles and through the middle of the view.
    const int terminatorEast = CountPixels(harness, cx - 6, cx + 6, cy - 40, cy + 40, 0);
    EXPECT_GT(terminatorEast, 40);
    scene->AimSun(0.0f);
    harness.Frame(2);
    SaveGlobeShot(harness, "GridSunAhead.png");
    EXPECT_EQ(0, CountPixels(harness, cx - 6, cx + 6, cy - 40, cy + 40, 0)) << "the terminator went to the limb";
    EXPECT_FALSE(scene->grid->IsAnimating());
}
