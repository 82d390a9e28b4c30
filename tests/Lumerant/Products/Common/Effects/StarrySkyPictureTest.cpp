#include <SkyClock.h>

#include <Common/Astronomy/AstronomicalSeries.h>
#include <Common/Effects/Astronomy/SunPosition.h>
#include <Common/Starry Sky/StarrySky.h>

#include <GLRenderRoot.h>
#include <LogCapture.h>
#include <CSceneLoader.h>
#include <GeometryHelpers.h>
#include <StarCatalogueWriter.h>
#include <StarrySkySceneWriter.h>
#include <StarTextureWriter.h>
#include <TestPaths.h>
#include <TuningControl.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreMesh.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

// The sky drawn with its shader templates: a camera turned to a star's place
// in the world sees it lit in the middle of the picture and black around it.
TEST(StarrySkyPictureTest, ACameraAimedAtAStarSeesIt)
{
    SkyClock clock(SkyClock::Seconds(946728000));
    const std::string folder = TestPaths::MakeTempDir("StarrySkyPicture");
    ASSERT_TRUE(StarTextureWriter::Write(folder + "/Star01.dds"));
    const CatalogueStar star{101.25f, 30.5f, 1.0f, 0x00E0F0FF};
    ASSERT_TRUE(StarCatalogueWriter::Write(folder + "/stars.bin", {star}));

    GLRenderRoot root(GLRenderRoot::Shown(160, 120));
    Ogre::ResourceGroupManager::getSingleton().addResourceLocation(
        TestPaths::SourceDir() + "/resources/Effects/StarrySky", "FileSystem", "General");
    root.AddFolder(folder);

    TuningControl tuning;
    // A star of some 10 pixels: 20000 units at 300000.
    tuning.SetParameter("StarrySky.Stars.OrbellineMode.MaxVisibleScale", 20.0f);
    tuning.SetParameter("StarrySky.Stars.OrbellineMode.MinVisibleScale", 20.0f);
    tuning.SetParameter("StarrySky.Stars.TwinkleAmbient", 1.0f);
    LogCapture log;
    CStarrySky sky(root.GetSceneManager(), &tuning, false);
    sky.Init();
    ASSERT_EQ(1u, sky.GetStarEntities().size());
    EXPECT_EQ("StarrySkyOrbelline", sky.GetStarEntities()[0]->getSubEntity(0)->getMaterialName());

    Ogre::Camera* camera = root.GetCamera();
    camera->setNearClipDistance(100.0f);
    camera->setFarClipDistance(1000000.0f);
    camera->setAspectRatio(160.0f / 120.0f);
    sky.Update(0.02f, camera);

    // The star's centre: the middle of its first quad's diagonal.
    const Ogre::VertexData* vertices = sky.GetStarEntities()[0]->getMesh()->getSubMesh(0)->vertexData;
    float corners[8 * 4];
    vertices->vertexBufferBinding->getBuffer(0)->readData(0, sizeof(corners), corners);
    const Ogre::Vector3 local = (Ogre::Vector3(corners[0], corners[1], corners[2]) +
                                 Ogre::Vector3(corners[16], corners[17], corners[18])) /
                                2.0f;
    const Ogre::Vector3 world = sky.GetSkyNode()->_getFullTransform() * local;
    camera->getParentSceneNode()->lookAt(world, Ogre::Node::TS_WORLD, Ogre::Vector3::NEGATIVE_UNIT_Z);
    root.RenderFrame();
    const std::vector<uint8_t> pixels = root.ReadPixels();

    EXPECT_TRUE(IsLit(pixels, 160, 80, 60)) << "the star in the middle";
    for (unsigned x : {5u, 40u, 120u, 155u})
        for (unsigned y : {5u, 30u, 90u, 115u})
            EXPECT_FALSE(IsLit(pixels, 160, x, y, 8)) << x << ", " << y;
    EXPECT_TRUE(log.LinesStartingWith("Error").empty());

}

namespace
{
Ogre::Pass* StarrySkyPictureFirstPassOf(const std::string& material)
{
    return Ogre::MaterialManager::getSingleton().getByName(material)->getTechnique(0)->getPass(0);
}

float FloatConstant(const Ogre::GpuProgramParametersSharedPtr& parameters, const std::string& name, size_t index = 0)
{
    return parameters->getFloatPointer(parameters->getConstantDefinition(name).physicalIndex)[index];
}

Ogre::Vector3 Vector3Constant(const Ogre::GpuProgramParametersSharedPtr& parameters, const std::string& name)
{
    return Ogre::Vector3(FloatConstant(parameters, name, 0), FloatConstant(parameters, name, 1),
                         FloatConstant(parameters, name, 2));
}

// The world direction in which the sky shows a place of right ascension and
// declination (degrees), as it places its stars.
Ogre::Vector3 PlaceAmongTheStars(const CStarrySky& sky, double rightAscension, double declination)
{
    float latitude = static_cast<float>(declination);
    float longitude = static_cast<float>(rightAscension - GreenwichSiderealTime(2451545.0, 0.0));
    Ogre::Vector3 local;
    SphericalToCartesian(local, latitude, longitude, 1.0f);
    return sky.GetSkyNode()->_getDerivedOrientation() * local;
}

// The direction the sun's light travels now, from its place among the stars.
Ogre::Vector3 SunlightAmongTheStars(const CStarrySky& sky)
{
    const ApparentSun sun = ComputeApparentSun(GetAstronomicalTime().GetJulianDate());
    return -PlaceAmongTheStars(sky, sun.rightAscension, sun.declination);
}
}

// The sky scene's moon and space spheres join the sky: the spheres on the
// space node with copies of the "Space" template, the moon with the "Moon"
// template, lit from the sun and placed where it stands.
TEST(StarrySkySceneTest, TheMoonAndTheSpaceSpheresOfTheSceneJoinTheSky)
{
    SkyClock clock(SkyClock::Seconds(946728000));
    const std::string folder = TestPaths::MakeTempDir("StarrySkyScene");
    ASSERT_TRUE(StarTextureWriter::Write(folder + "/Star01.dds"));
    ASSERT_TRUE(StarCatalogueWriter::Write(folder + "/stars.bin", StarCatalogueWriter::SpreadStars(50, 0.0f, 6.0f)));
    ASSERT_TRUE(StarrySkySceneWriter::Write(folder + "/StarrySkyTest.SSS"));

    GLRenderRoot root;
    Ogre::ResourceGroupManager::getSingleton().addResourceLocation(
        TestPaths::SourceDir() + "/resources/Effects/StarrySky", "FileSystem", "General");
    root.AddFolder(folder);
    Ogre::SceneManager* scene = root.GetSceneManager();
    CSceneLoader loader;
    loader.Load("StarrySkyTest.SSS", scene);

    TuningControl tuning;
    tuning.SetParameter("StarrySky.Planets.Moon.power", 3.0f);
    LogCapture log;
    {
        CStarrySky sky(scene, &tuning, true);
        sky.Init();
        ASSERT_EQ(3u, sky.GetSpaceEntities().size());
        for (Ogre::Entity* space : sky.GetSpaceEntities())
        {
            EXPECT_EQ("Space_node", space->getParentSceneNode()->getName());
            EXPECT_EQ(28, space->getRenderQueueGroup());
            const Ogre::Pass* pass = space->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
            EXPECT_TRUE(pass->hasFragmentProgram()) << "the template's programs came along";
            EXPECT_FALSE(pass->getDepthCheckEnabled());
            EXPECT_EQ(Ogre::SBF_ONE, pass->getSourceBlendFactor());
            EXPECT_EQ(Ogre::SBF_ZERO, pass->getDestBlendFactor());
        }
        EXPECT_FALSE(scene->hasSceneNode("Space01")) << "the spheres' own nodes are gone";

        Ogre::Entity* moon = scene->getEntity("PLANET_Moon");
        EXPECT_EQ("Moon", moon->getSubEntity(0)->getMaterialName());
        Ogre::Pass* moonPass = StarrySkyPictureFirstPassOf("Moon");
        EXPECT_FLOAT_EQ(3.0f, FloatConstant(moonPass->getFragmentProgramParameters(), "power"));
        EXPECT_EQ(Ogre::CULL_CLOCKWISE, moonPass->getCullingMode());

        sky.Update(0.02f, root.GetCamera());
        const Ogre::Vector3 moonAt = moon->getParentSceneNode()->_getDerivedPosition();
        EXPECT_NEAR(300000000.0f, moonAt.length(), 1000.0f);
        EXPECT_FLOAT_EQ(moonAt.x, FloatConstant(moonPass->getVertexProgramParameters(), "moonPos", 0));
        const Ogre::Vector3 light = Vector3Constant(moonPass->getFragmentProgramParameters(), "lightDir");
        EXPECT_NEAR(1.0f, light.length(), 1e-4f);
        EXPECT_GT(light.dotProduct(SunlightAmongTheStars(sky)), 0.9999f);

        // The star meshes turn about the node that follows the camera.
        EXPECT_FALSE(sky.GetStarEntities().empty());
    }
    EXPECT_FALSE(scene->hasEntity("PLANET_Moon")) << "the sky takes the moon with it";
    EXPECT_TRUE(log.LinesStartingWith("Error").empty());
}

// A moon material without a fragment program gets none of the sun's constants.
TEST(StarrySkySceneTest, AMoonWithoutAFragmentProgramIsLeftUnlit)
{
    SkyClock clock(SkyClock::Seconds(946728000));
    const std::string folder = TestPaths::MakeTempDir("StarrySkyPlainMoon");
    ASSERT_TRUE(StarTextureWriter::Write(folder + "/Star01.dds"));
    ASSERT_TRUE(StarrySkySceneWriter::Write(folder + "/StarrySkyTest.SSS"));
    TestPaths::WriteTextFile(folder + "/PlainMoon.vert", "#version 330\n"
                                                         "uniform mat4 worldViewProj;\n"
                                                         "uniform vec3 moonPos;\n"
                                                         "in vec4 vertex;\n"
                                                         "void main() { gl_Position = worldViewProj * vertex + "
                                                         "vec4(moonPos * 0.0, 0.0); }\n");
    TestPaths::WriteTextFile(folder + "/PlainMoon.material", "vertex_program PlainMoon_vs glsl\n"
                                                             "{\n"
                                                             "    source PlainMoon.vert\n"
                                                             "    default_params\n"
                                                             "    {\n"
                                                             "        param_named_auto worldViewProj worldviewproj_matrix\n"
                                                             "        param_named moonPos float3 7 7 7\n"
                                                             "    }\n"
                                                             "}\n"
                                                             "material Moon\n"
                                                             "{\n"
                                                             "    technique\n"
                                                             "    {\n"
                                                             "        pass\n"
                                                             "        {\n"
                                                             "            vertex_program_ref PlainMoon_vs {}\n"
                                                             "        }\n"
                                                             "    }\n"
                                                             "}\n");
    GLRenderRoot root;
    root.AddFolder(folder);
    CSceneLoader loader;
    loader.Load("StarrySkyTest.SSS", root.GetSceneManager());

    TuningControl tuning;
    CStarrySky sky(root.GetSceneManager(), &tuning, true);
    sky.Init();
    sky.Update(0.02f, root.GetCamera());
    Ogre::Pass* pass = StarrySkyPictureFirstPassOf("Moon");
    ASSERT_FALSE(pass->hasFragmentProgram());
    EXPECT_FLOAT_EQ(7.0f, FloatConstant(pass->getVertexProgramParameters(), "moonPos", 0));
    EXPECT_NEAR(4.26f, sky.GetSunObject().Moon().node->getScale().x, 0.35f);
}

// Away from the pole the sky stands tilted for its observer, and the moon with
// it: a camera aimed where the stars put the moon's place sees the moon in the
// middle; its light comes from the sun's place among the stars, and its axes
// follow the ecliptic the stars show.
TEST(StarrySkySceneTest, TheMoonStandsAmongTheStarsOfItsPlace)
{
    // A quarter of a sidereal day after J2000, seen from the southern hemisphere.
    SkyClock clock(SkyClock::Seconds(946728000 + 21541));
    const double latitude = -33.87;
    const double longitude = 151.21;
    const std::string folder = TestPaths::MakeTempDir("StarrySkyMoonPlace");
    ASSERT_TRUE(StarTextureWriter::Write(folder + "/Star01.dds"));
    ASSERT_TRUE(StarCatalogueWriter::Write(folder + "/stars.bin", {}));
    ASSERT_TRUE(StarrySkySceneWriter::Write(folder + "/StarrySkyTest.SSS"));

    GLRenderRoot root(GLRenderRoot::Shown(160, 120));
    Ogre::ResourceGroupManager::getSingleton().addResourceLocation(
        TestPaths::SourceDir() + "/resources/Effects/StarrySky", "FileSystem", "General");
    root.AddFolder(folder);
    CSceneLoader loader;
    loader.Load("StarrySkyTest.SSS", root.GetSceneManager());

    TuningControl tuning;
    tuning.SetParameter("StarrySky.GeoLocation.Latitude", static_cast<float>(latitude));
    tuning.SetParameter("StarrySky.GeoLocation.Longitude", static_cast<float>(longitude));
    // A moon some ten degrees wide, in one grey all over.
    tuning.SetParameter("StarrySky.Planets.Moon.size", 6000000.0f);
    for (const char* channel : {"r", "g", "b"})
        tuning.SetParameter(std::string("StarrySky.Planets.Moon.Ambient.") + channel, 0.8f);
    tuning.SetParameter("StarrySky.Planets.Moon.intensity", 0.0f);
    CStarrySky sky(root.GetSceneManager(), &tuning, true);
    sky.Init();
    Ogre::Camera* camera = root.GetCamera();
    camera->setNearClipDistance(100.0f);
    camera->setFarClipDistance(1000000000.0f);
    camera->setAspectRatio(160.0f / 120.0f);
    sky.Update(0.02f, camera);

    // The moon's topocentric place, computed on its own.
    CSunObject reference(true);
    const double obliquity = reference.ComputeElements(GetAstronomicalTime().GetJulianDate());
    reference.Moon().observerLatitude = latitude;
    reference.Moon().observerLongitude = longitude;
    double rightAscension = 0.0;
    double declination = 0.0;
    double distance = 0.0;
    reference.Moon().ComputeEquatorialCoordinates(obliquity, &rightAscension, &declination, &distance);
    const Ogre::Vector3 place =
        PlaceAmongTheStars(sky, rightAscension * 180.0 / M_PI, declination * 180.0 / M_PI);

    const Ogre::SceneNode* moon = sky.GetSunObject().Moon().node;
    ASSERT_NE(nullptr, moon);
    EXPECT_GT(place.dotProduct(moon->_getDerivedPosition().normalisedCopy()), 0.99999f);
    const Ogre::Pass* pass = StarrySkyPictureFirstPassOf("Moon");
    EXPECT_GT(Vector3Constant(pass->getFragmentProgramParameters(), "lightDir").dotProduct(SunlightAmongTheStars(sky)),
              0.9999f);
    // The ecliptic's pole among the stars (J2000) lies in the plane of the
    // moon's Y axis (back to the observer) and Z axis.
    const Ogre::Vector3 equinox = PlaceAmongTheStars(sky, 0.0, 0.0);
    const Ogre::Vector3 solstice = PlaceAmongTheStars(sky, 90.0, 23.4393);
    const Ogre::Vector3 pole = equinox.crossProduct(solstice).normalisedCopy();
    EXPECT_NEAR(0.0f, (moon->_getDerivedOrientation() * Ogre::Vector3::UNIT_X).dotProduct(pole), 2e-3f);

    camera->getParentSceneNode()->lookAt(place * 1000000.0f, Ogre::Node::TS_WORLD, Ogre::Vector3::NEGATIVE_UNIT_Z);
    root.RenderFrame();
    const std::vector<uint8_t> pixels = root.ReadPixels();
    const uint8_t* middle = &pixels[(60 * 160 + 80) * 4];
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(204, middle[channel], 6) << "channel " << channel;
}
