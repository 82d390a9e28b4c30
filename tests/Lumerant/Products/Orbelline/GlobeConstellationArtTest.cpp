// The constellations' artwork on the kit: images bound from the artwork
// scene by name, their nodes numbered across the process, the quad's
// tuning (mirroring), the view test and the brightness that follows it,
// and the texture list the owner reloads.
#include "GlobeShot.h"
#include "SceneTimeTest.h"
#include "StarrySkyRun.h"

#include "Orbelline/StarrySky/Constellation.h"

#include <OgreHardwareBuffer.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreRoot.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

using namespace Orbelline3D;

namespace
{
// Enters the sky map with the kit's artwork loaded into a scene of its own,
// as the globe scene does, and destroys that scene and its meshes
// afterwards (the images keep copies), so the artwork loads again later.
void EnterSkyMapWithArtwork(StarrySkyScene& scene)
{
    Ogre::SceneManager* artwork = Ogre::Root::getSingleton().createSceneManager();
    CSceneLoader().Load("constellations.SSS", artwork);
    scene.sky->InitConstellations(artwork);
    std::vector<std::string> meshes;
    for (const auto& entity : artwork->getMovableObjects("Entity"))
        meshes.push_back(static_cast<Ogre::Entity*>(entity.second)->getMesh()->getName());
    Ogre::Root::getSingleton().destroySceneManager(artwork);
    for (const std::string& mesh : meshes)
        Ogre::MeshManager::getSingleton().remove(mesh, Ogre::RGN_AUTODETECT);
    scene.skyMapView = true;
}

struct ImageVertex
{
    float position[3];
    float uv[2];
    uint32_t colour;
};

std::vector<ImageVertex> QuadOf(const Ogre::Entity* entity)
{
    const Ogre::SubMesh* subMesh = entity->getMesh()->getSubMesh(0);
    std::vector<ImageVertex> vertices(subMesh->vertexData->vertexCount);
    subMesh->vertexData->vertexBufferBinding->getBuffer(0)->readData(0, vertices.size() * sizeof(ImageVertex),
                                                                     vertices.data());
    return vertices;
}

using GlobeConstellationArtTest = SceneTimeTest;
}

// Every artwork quad of the kit becomes its constellation's image; node
// numbers run on across the process; the others are only centred.
TEST_F(GlobeConstellationArtTest, ArtworkBindsByNameAndNumbersItsNodes)
{
    SkyRun run;
    ASSERT_TRUE(run.loaded);
    EnterSkyMapWithArtwork(*run.app);
    const CStarrySky::Constellations& constellations = run.app->sky->GetConstellations();
    std::vector<int> numbers;
    for (const char* name : {"CON_Carina", "CON_Cygnus", "CON_Orion", "CON_Scorpius", "CON_Ursa Major"})
    {
        CConstellation& constellation = *constellations.at(name);
        ASSERT_TRUE(constellation.IsImageCreated()) << name;
        const Ogre::Entity* entity = constellation.GetImage().GetEntity();
        ASSERT_NE(nullptr, entity);
        EXPECT_EQ(std::string(name) + "_image", entity->getName());
        EXPECT_EQ(42, entity->getRenderQueueGroup());
        const std::string node = constellation.GetImage().GetNode()->getName();
        ASSERT_EQ(0u, node.find("ConImg")) << node;
        numbers.push_back(std::stoi(node.substr(6)));
        // The quad lies around the figure's centre on the sky sphere.
        Ogre::Vector3 middle = Ogre::Vector3::ZERO;
        for (const ImageVertex& v : QuadOf(entity))
            middle += Ogre::Vector3(v.position[0], v.position[1], v.position[2]) / 4.0f;
        EXPECT_LT(middle.normalisedCopy().angleBetween(constellation.GetCentrePoint().normalisedCopy()).valueDegrees(),
                  15.0f)
            << name;
    }
    // Images are made in name order, one number each.
    for (size_t i = 1; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i - 1] + 1, numbers[i]);
    EXPECT_FALSE(constellations.at("CON_Vela")->IsImageCreated());
    EXPECT_EQ(5u, run.app->sky->GetTextureNames().size());
    EXPECT_EQ(1u, run.app->sky->GetTextureNames().count("ConArtOrion.png"));

    run.app->sky->SetConstellationImagesVisible(false);
    EXPECT_FALSE(constellations.at("CON_Orion")->GetImage().GetEntity()->getVisible());

    // A second sky map in the same process numbers on.
    const int last = numbers.back();
    run.app->sky->ReleaseConstellations();
    EnterSkyMapWithArtwork(*run.app);
    EXPECT_EQ("ConImg" + std::to_string(last + 1),
              run.app->sky->GetConstellations().at("CON_Carina")->GetImage().GetNode()->getName());
}

// "Reflect" mirrors the texture when its integer part is odd.
TEST_F(GlobeConstellationArtTest, ReflectMirrorsOnOddIntegerParts)
{
    SkyRun run;
    ASSERT_TRUE(run.loaded);
    EnterSkyMapWithArtwork(*run.app);
    const Ogre::Entity* orion = run.app->sky->GetConstellations().at("CON_Orion")->GetImage().GetEntity();
    const std::vector<ImageVertex> plain = QuadOf(orion);
    const struct
    {
        float value;
        bool mirrored;
    } cases[] = {{1.7f, true}, {2.0f, false}, {3.0f, true}, {0.0f, false}};
    for (const auto& c : cases)
    {
        run.app->tuning.SetParameter("StarrySky.Images.Constellations.Orion.Reflect", c.value);
        const std::vector<ImageVertex> quad = QuadOf(orion);
        for (size_t i = 0; i < quad.size(); ++i)
        {
            EXPECT_FLOAT_EQ(c.mirrored ? 1.0f - plain[i].uv[0] : plain[i].uv[0], quad[i].uv[0]) << c.value;
            EXPECT_FLOAT_EQ(plain[i].uv[1], quad[i].uv[1]);
        }
    }
    // Spaces go from the key: "Ursa Major" is tuned as "UrsaMajor".
    const Ogre::Entity* bear = run.app->sky->GetConstellations().at("CON_Ursa Major")->GetImage().GetEntity();
    const float before = QuadOf(bear)[0].position[0];
    run.app->tuning.SetParameter("StarrySky.Images.Constellations.UrsaMajor.ScaleX", 2.0f);
    EXPECT_NE(before, QuadOf(bear)[0].position[0]);
}

// Looking at Orion brightens its image to the maximum; looking away fades
// it to the minimum. Carina's image lights for Vela, its companion.
TEST_F(GlobeConstellationArtTest, AnImageBrightensWhileInView)
{
    SkyRun run;
    ASSERT_TRUE(run.loaded);
    EnterSkyMapWithArtwork(*run.app);
    run.app->tuning.SetParameter("StarrySky.Images.MinBrightness", 0.2f);
    run.app->tuning.SetParameter("StarrySky.Images.AnimationTime", 0.5f);
    const CStarrySky::Constellations& constellations = run.app->sky->GetConstellations();
    CConstellation& orion = *constellations.at("CON_Orion");
    run.harness.Frame();
    const Ogre::Quaternion sky = run.app->sky->GetSkyNode()->getOrientation();
    const Ogre::Vector3 towards = (sky * orion.GetCentrePoint()).normalisedCopy();

    EXPECT_TRUE(orion.IsInView(Ogre::Vector3::ZERO, towards, sky));
    EXPECT_FALSE(orion.IsInView(Ogre::Vector3::ZERO, -towards, sky));
    run.app->LookAlong(towards);
    run.harness.Frame(60);
    SaveGlobeShot(run.harness, "SkyMapArtwork.png");
    EXPECT_FLOAT_EQ(1.0f, orion.GetImage().GetBrightness());
    run.app->LookAlong(-towards);
    run.harness.Frame(60);
    EXPECT_FLOAT_EQ(0.2f, orion.GetImage().GetBrightness());

    CConstellation& vela = *constellations.at("CON_Vela");
    const Ogre::Vector3 atVela = (sky * vela.GetCentrePoint()).normalisedCopy();
    run.app->LookAlong(atVela);
    run.harness.Frame(60);
    EXPECT_FLOAT_EQ(1.0f, constellations.at("CON_Carina")->GetImage().GetBrightness()) << "lit by its companion";
}
