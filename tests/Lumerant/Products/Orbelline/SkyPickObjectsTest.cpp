// The sky's pick objects: rays turned into the frame of the stars, spheres
// that are not picked from inside, and the discs that cover captions.
#include "SceneTimeTest.h"
#include "SolarSystemScene.h"

#include "Orbelline/StarrySky/PlanetPickObject.h"
#include "Orbelline/StarrySky/SkyFrameRotation.h"
#include "Orbelline/StarrySky/StarPickObject.h"

#include <HostTestTools.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>

#include <gtest/gtest.h>

#include <memory>

using namespace Orbelline3D;

namespace
{
uint32_t NoType(uint32_t)
{
    return 0;
}

// Restores the sky frame every test leaves.
class SkyFrameTest : public ::testing::Test
{
protected:
    void TearDown() override { SkyFrameRotation = Ogre::Quaternion::IDENTITY; }
};
}

// The sky's node turns by a; the frame rotation is the inverse turn. A ray
// from the observer at the drawn star hits the star's pick sphere, and its
// hit lies on the ray where the star is drawn.
TEST_F(SkyFrameTest, ARayAtADrawnStarHitsItsPickSphereAfterTheSkyTurned)
{
    CStarPickObject star({7u}, NoType);
    star.sphere = Ogre::Sphere(Ogre::Vector3(0.0f, -3e8f, 1e8f), 3e6f);
    const Ogre::Quaternion skyTurn(Ogre::Degree(40.0f), Ogre::Vector3::UNIT_Z);
    const Ogre::Vector3 drawn = skyTurn * star.sphere.getCenter();
    const Ogre::Ray ray(Ogre::Vector3::ZERO, drawn.normalisedCopy());

    EXPECT_FALSE(star.Intersect(ray, 0, 0).hit) << "the sky has not turned yet";
    SkyFrameRotation = skyTurn.Inverse();
    const CObjectPicker::Hit hit = star.Intersect(ray, 0, 0);
    ASSERT_TRUE(hit.hit);
    EXPECT_LT(hit.point.normalisedCopy().distance(drawn.normalisedCopy()), 1e-3f);
    EXPECT_NEAR(drawn.length() - 3e6f, hit.point.length(), 3e6f * 0.01f);
    EXPECT_TRUE(star.IntersectsBounds(ray, 0, 0));
}

// Fixed to the observer: the ray is tested as it comes.
TEST_F(SkyFrameTest, AnObjectFixedToTheObserverIgnoresTheSkysTurn)
{
    class Horizon : public CStarrySkyNoRotationPickObject
    {
    public:
        using CStarrySkyNoRotationPickObject::CStarrySkyNoRotationPickObject;
        Ogre::Vector3 GetPosition() const override { return Ogre::Vector3::ZERO; }
        bool IntersectsBoundsLocal(const Ogre::Ray&, float, float) const override { return true; }
        CObjectPicker::Hit IntersectLocal(const Ogre::Ray& ray, float, float) const override
        {
            return IntersectSphereFromOutside(ray, Ogre::Vector3(0, 100, 0), 10.0f);
        }
    } horizon({1u}, NoType);
    SkyFrameRotation = Ogre::Quaternion(Ogre::Degree(90.0f), Ogre::Vector3::UNIT_Z);
    EXPECT_TRUE(horizon.Intersect(Ogre::Ray(Ogre::Vector3::ZERO, Ogre::Vector3::UNIT_Y), 0, 0).hit);
}

using PlanetPickTest = SceneTimeTest;

// A planet's pick sphere is as large as its drawn body; a ray from inside
// misses it. Its disc covers captions it overlaps on the screen, never from
// behind the camera.
TEST_F(PlanetPickTest, APlanetIsPickedFromOutsideAndCoversTheCaptionsItsDiscOverlaps)
{
    SolarSystemScene* scene = new SolarSystemScene();
    EnterTestWorkingFolder();
    SceneHarness harness(scene, SolarSystemOptions(UtcTime(2024, 6, 1, 12)));
    ASSERT_TRUE(harness.Load());
    scene->tuning.SetParameter("StarrySky.Planets.Jupiter.size", 10.0f);
    harness.Frame();
    CPlanet* jupiter = scene->solarSystem.GetPlanet("Jupiter");
    CPlanetPickObject pick({3u}, NoType, jupiter);
    EXPECT_FLOAT_EQ(30.0f * 10.0f * 100000.0f, pick.GetRadius());
    const Ogre::Vector3 centre = jupiter->node->_getDerivedPosition();
    EXPECT_EQ(centre, pick.GetPosition());

    const Ogre::Vector3 towards = centre.normalisedCopy();
    EXPECT_TRUE(pick.Intersect(Ogre::Ray(Ogre::Vector3::ZERO, towards), 0, 0).hit);
    EXPECT_FALSE(pick.Intersect(Ogre::Ray(centre, towards), 0, 0).hit) << "from inside";

    // Seen from near the globe's centre the disc stands in the picture's middle.
    scene->Look(Ogre::Vector3::ZERO, centre);
    harness.Frame();
    const float W = static_cast<float>(harness.Width());
    const float H = static_cast<float>(harness.Height());
    // The disc's radius in pixels: the sphere's angular radius over the half field of view.
    const float R = (pick.GetRadius() / centre.length()) / std::tan(scene->camera->getFOVy().valueRadians() * 0.5f) *
                    H * 0.5f;
    ASSERT_GT(R, 4.0f);
    const struct
    {
        float rect[4];
        bool covered;
    } cases[] = {
        {{W * 0.5f - 1.0f, H * 0.5f - 1.0f, 2.0f, 2.0f}, true},    // inside the disc
        {{1.0f, 1.0f, W - 2.0f, H - 2.0f}, true},                  // the disc inside the rectangle
        {{W * 0.5f + R + 3.0f, 0.0f, 10.0f, H}, false},            // beside it
        {{W * 0.5f - 5.0f, H * 0.5f + R * 0.8f, 10.0f, 5.0f}, true}, // overlapping its lower rim
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.covered, pick.IntersectsScreenRect(c.rect)) << c.rect[0] << " " << c.rect[1];

    scene->Look(Ogre::Vector3::ZERO, -centre);
    harness.Frame();
    EXPECT_FALSE(pick.IntersectsScreenRect(cases[1].rect)) << "behind the camera";
}
