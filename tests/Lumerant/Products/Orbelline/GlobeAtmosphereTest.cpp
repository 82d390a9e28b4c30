// The globe's two atmospheres (the scattering ring's pixels against the
// scattering worked out on the processor), the relief's height reduction
// and the lighting modes on the kit's globe.
#include "GlobeSceneRun.h"
#include "GlobeShot.h"
#include "ShadingGlobeScene.h"
#include "ShellPixelCheck.h"

#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/StarrySky/Sun.h"

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreLight.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

using namespace Orbelline3D;

namespace
{
constexpr const char* kLayers = "Atmosphere.Scattering.Billboard.Layers";
constexpr const char* kSectors = "Atmosphere.Scattering.Billboard.Sectors";
constexpr const char* kOuterFactor = "Atmosphere.Scattering.Atmosphere.OuterRadiusFactor";

Ogre::SubMesh* Ring(Ogre::SceneManager* sceneManager)
{
    return sceneManager->getEntity("bb2_Atmosphere02")->getMesh()->getSubMesh(0);
}

// The distances of the ring's vertices from the globe's centre.
std::vector<float> RingRadii(Ogre::SceneManager* sceneManager)
{
    Ogre::VertexData* data = Ring(sceneManager)->vertexData;
    const Ogre::HardwareVertexBufferSharedPtr buffer = data->vertexBufferBinding->getBuffer(0);
    std::vector<float> raw(buffer->getSizeInBytes() / sizeof(float));
    buffer->readData(0, buffer->getSizeInBytes(), raw.data());
    std::vector<float> radii;
    const size_t stride = buffer->getVertexSize() / sizeof(float);
    for (size_t v = 0; v < data->vertexCount; ++v)
        radii.push_back(Ogre::Vector3(raw[v * stride], raw[v * stride + 1], raw[v * stride + 2]).length());
    return radii;
}

size_t CountNamed(Ogre::SceneManager* sceneManager, const std::string& name)
{
    size_t count = 0;
    for (const auto& [objectName, object] : sceneManager->getMovableObjects("Entity"))
        count += objectName == name;
    return count;
}

// The globe with its camera and sun placed as in the shading pack's scene
// (0 behind the camera, 180 behind the globe): both placed
// after the frame's own update moved them, the atmosphere then turned to
// the camera as the frame turns it.
class GlobeUnderPlacedSun : public COrbelline
{
public:
    void postFrameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) override
    {
        ShadingGlobeScene::PlaceEye(camera->getParentSceneNode(), globeRadius);
        const Ogre::Vector3 toSun = ShadingGlobeScene::ToSun(sunDegrees);
        sun->GetNode()->setPosition(toSun * CSun::kDistance);
        sun->GetNode()->setVisible(false, true);
        sceneManager->getLight("Sun")->getParentSceneNode()->setDirection(-toSun, Ogre::Node::TS_WORLD);
        UpdateAtmosphereBillboards();
        COrbelline::postFrameUpdate(firstWindowOfFrame, event);
    }

    float sunDegrees = 0.0f;
};

std::string HaloMaterial(Ogre::SceneManager* sceneManager)
{
    return sceneManager->hasEntity("bb2_Atmosphere01")
               ? sceneManager->getEntity("bb2_Atmosphere01")->getSubEntity(0)->getMaterialName()
               : "";
}
}

TEST(GlobeAtmosphereTest, TheScatteringRingHasItsLayersAndSectorsWithinTheirLimits)
{
    GlobeSceneRun run(new COrbelline());
    ASSERT_TRUE(run.harness->Load());
    COrbelline& scene = *run.scene;
    const float radius = scene.globeRadius;
    EXPECT_TRUE(scene.scatteringReady);

    struct Case
    {
        float layers;
        float sectors;
        size_t vertices;
        size_t indices;
    };
    for (const Case& c : {Case{40, 100, 4100, 8080}, Case{0, 100, 200, 202}, Case{500, 100, 10100, 20200},
                          Case{500, 500, 10100, 20200}, Case{3, 4, 16, 30}})
    {
        SCOPED_TRACE(testing::Message() << c.layers << " x " << c.sectors);
        scene.tuning.SetParameter(kLayers, c.layers);
        scene.tuning.SetParameter(kSectors, c.sectors);
        Ogre::SubMesh* ring = Ring(scene.sceneManager);
        EXPECT_EQ(ring->vertexData->vertexCount, c.vertices);
        EXPECT_EQ(ring->indexData->indexCount, c.indices);
        EXPECT_EQ(ring->operationType, Ogre::RenderOperation::OT_TRIANGLE_STRIP);
        EXPECT_EQ(ring->getMaterialName(), "ScatteringAtmosphere");
        EXPECT_EQ(CountNamed(scene.sceneManager, "bb2_Atmosphere02"), 1u);
        EXPECT_TRUE(scene.sceneManager->hasSceneNode("bb2_Atmosphere02_node"));
        EXPECT_EQ(scene.scatteringAtmosphereNode, scene.sceneManager->getSceneNode("bb2_Atmosphere02_node"));
        EXPECT_EQ(scene.scatteringAtmosphereNode->numAttachedObjects(), 1u);
        EXPECT_EQ(scene.scatteringAtmosphereNode->getParentSceneNode(), scene.sceneManager->getRootSceneNode());
    }

    // The indices of three layers of four sectors: each layer's pairs, then its closing pair.
    Ogre::SubMesh* ring = Ring(scene.sceneManager);
    std::vector<uint16_t> indices(ring->indexData->indexCount);
    ring->indexData->indexBuffer->readData(0, indices.size() * sizeof(uint16_t), indices.data());
    EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.begin() + 12),
              (std::vector<uint16_t>{0, 4, 1, 5, 2, 6, 3, 7, 0, 4, 4, 8}));

    scene.tuning.SetParameter(kOuterFactor, 1.0f);
    const std::vector<float> radii = RingRadii(scene.sceneManager);
    EXPECT_NEAR(*std::max_element(radii.begin(), radii.end()), radius, radius * 1e-5f);
    EXPECT_NEAR(*std::min_element(radii.begin(), radii.end()), 0.99f * radius, radius * 1e-5f);
    scene.tuning.SetParameter(kOuterFactor, 1.2f);
    const std::vector<float> wider = RingRadii(scene.sceneManager);
    EXPECT_NEAR(*std::max_element(wider.begin(), wider.end()), 1.4f * radius, radius * 1e-5f);
    EXPECT_EQ(Ogre::MeshManager::getSingleton().getByName("bb2_Atmosphere02_mesh", "General")->getNumSubMeshes(), 1u);
}

TEST(GlobeAtmosphereTest, TheHaloWearsTheLightingModesMaterialAndGoesInScatteringMode)
{
    GlobeSceneRun run(new COrbelline(), {}, 1, 640, 360);
    ASSERT_TRUE(run.harness->Load());
    COrbelline& scene = *run.scene;
    Ogre::SceneManager* sceneManager = scene.sceneManager;
    EXPECT_EQ(scene.lightingMode, 1) << "the scene starts simple";
    EXPECT_EQ(HaloMaterial(sceneManager), "AtmosphereSimple");
    ASSERT_NE(scene.simpleAtmosphereNode, nullptr);
    EXPECT_EQ(sceneManager->getEntity("bb2_Atmosphere01")->getRenderQueueGroup(), 48);

    scene.SetLightingMode(2);
    EXPECT_EQ(HaloMaterial(sceneManager), "DayNightAtmosphere");
    EXPECT_EQ(CountNamed(sceneManager, "bb2_Atmosphere01"), 1u);

    scene.SetLightingMode(3);
    EXPECT_FALSE(sceneManager->hasEntity("bb2_Atmosphere01"));
    EXPECT_EQ(scene.simpleAtmosphereNode, nullptr);
    run.harness->Frame(2);
    SaveGlobeShot(*run.harness, "GlobeScatteringRing.png");
    EXPECT_TRUE(scene.scatteringAtmosphereNode->isInSceneGraph());
    EXPECT_TRUE(sceneManager->getEntity("bb2_Atmosphere02")->isVisible());

    scene.SetLightingMode(1);
    EXPECT_EQ(HaloMaterial(sceneManager), "AtmosphereSimple");
    scene.CreateSimpleAtmosphere();
    EXPECT_TRUE(run.harness->Log().Contains("Simple atmosphere already initialized."));
    EXPECT_EQ(CountNamed(sceneManager, "bb2_Atmosphere01"), 1u);
    run.harness->Frame(2);
    EXPECT_FALSE(sceneManager->getEntity("bb2_Atmosphere02")->isVisible());
}

TEST(GlobeAtmosphereTest, LightingModesSwitchFogGroupsPlanesAndMaterialSets)
{
    GlobeSceneRun run(new COrbelline());
    ASSERT_TRUE(run.harness->Load());
    COrbelline& scene = *run.scene;
    for (const char* name : {"Default.Orbelline", "Scattering.Orbelline", "Default.Clouds", "Scattering.Clouds"})
        scene.CreateFogGroup(name, [](const OrbellineFogSettings&) {}, false);

    struct Case
    {
        int mode;
        bool defaults;
        bool planes;
    };
    for (const Case& c : {Case{2, false, true}, Case{1, true, false}, Case{3, false, true}})
    {
        SCOPED_TRACE(c.mode);
        scene.SetLightingMode(c.mode);
        EXPECT_EQ(scene.lightingMode, c.mode);
        EXPECT_EQ(scene.materialManager->m_lightingMode, c.mode);
        EXPECT_EQ(scene.fogGroups["Default.Orbelline"].enabled, c.defaults);
        EXPECT_EQ(scene.fogGroups["Default.Clouds"].enabled, c.defaults);
        EXPECT_EQ(scene.fogGroups["Scattering.Orbelline"].enabled, !c.defaults);
        EXPECT_EQ(scene.fogGroups["Scattering.Clouds"].enabled, !c.defaults);
        EXPECT_EQ(scene.planesVisible, c.planes);
        EXPECT_EQ(scene.objectsGroups[0].m_bLighting, c.mode != 1);
    }

    // The current mode again only applies the material set: the halo made
    // anew by a switch would be a new node.
    scene.SetLightingMode(2);
    Ogre::SceneNode* halo = scene.simpleAtmosphereNode;
    scene.fogGroups["Default.Orbelline"].enabled = true;
    scene.SetLightingMode(2);
    EXPECT_EQ(scene.simpleAtmosphereNode, halo);
    EXPECT_TRUE(scene.fogGroups["Default.Orbelline"].enabled) << "the fog groups stay as they are";

    scene.forceSimpleLighting = true;
    for (int mode : {2, 3})
    {
        scene.SetLightingMode(mode);
        EXPECT_EQ(scene.lightingMode, 1);
        EXPECT_EQ(HaloMaterial(scene.sceneManager), "AtmosphereSimple");
    }
}

TEST(GlobeAtmosphereTest, HeightReductionBringsLabelsDownTowardTheirBaseRadiusAndBack)
{
    LoadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    COrbelline& scene = *globe.run.scene;
    COrbellineObjectsGroup& cities = scene.objectsGroups[0];
    ASSERT_FALSE(cities.GetRecords().empty());
    OrbellineObject& city = cities.GetRecords().front();
    const float base = cities.m_fRadius;
    ASSERT_GT(base, 0.0f);
    const Ogre::Vector3 direction = city.position.normalisedCopy();
    city.position = direction * (base + 1000.0f);

    scene.SetHeightReduction(true);
    EXPECT_TRUE(scene.heightReductionOn);
    EXPECT_FLOAT_EQ(scene.heightReductionFactor, 0.3f);
    EXPECT_NEAR(city.captionAnchor.length(), base + 300.0f, 0.05f);
    EXPECT_NEAR(city.captionAnchor.normalisedCopy().dotProduct(direction), 1.0f, 1e-5f);
    EXPECT_TRUE(scene.materialManager->m_heightReduction);
    EXPECT_FLOAT_EQ(scene.objectPicker->m_fScaleFactor, 0.3f);

    scene.SetHeightReduction(false);
    EXPECT_FALSE(scene.heightReductionOn);
    EXPECT_FLOAT_EQ(scene.heightReductionFactor, 1.0f);
    EXPECT_NEAR(city.captionAnchor.length(), base + 1000.0f, 0.05f);
    EXPECT_FALSE(scene.materialManager->m_heightReduction);
}

// The scattering ring as the globe draws it, blended over the dark sky,
// against the scattering worked out for each pixel's ray, with the sun
// behind the camera, beside the view, just behind the limb and straight
// behind the globe. Seen from three radii, the rim lies some twenty degrees
// off the sun behind the globe: the Mie term's narrow forward peak (g of
// -0.95) does not reach it and the Rayleigh phase is the same both ways, so
// the rim is no brighter than with the sun behind the camera; with the sun
// just hidden behind the limb the rim in front of it glows white.
TEST(GlobeAtmosphereTest, TheRingShowsTheScatteringOfEachPixelsRayAsTheSunGoesRound)
{
    auto* scene = new GlobeUnderPlacedSun();
    GlobeSceneRun run(scene, {}, 1, 256, 256);
    ASSERT_TRUE(run.harness->Load());
    scene->LoadGlobe();
    scene->SetLensFlaresEnabled(false);
    scene->SetLightingMode(3);
    const unsigned int size = 256;
    std::map<float, uint32_t> reddest;
    for (float degrees : {0.0f, 90.0f, 160.0f, 180.0f})
    {
        SCOPED_TRACE(testing::Message() << "sun at " << degrees);
        scene->sunDegrees = degrees;
        run.harness->Frame(2);
        SaveGlobeShot(*run.harness, "GlobeRing-sun" + std::to_string(static_cast<int>(degrees)) + ".png");
        ShellPixelCheck check{true, scene->globeRadius, ScatteringModel(scene->globeRadius),
                              ModelVec(ShadingGlobeScene::ToSun(degrees))};
        for (unsigned int y = 0; y < size; y += 2)
            for (unsigned int x = 0; x < size; x += 2)
                if (check.AroundGlobe(scene->camera, x, y, size, size))
                {
                    check.Error(scene->camera, x, y, size, size, run.harness->PixelAt(x, y));
                    reddest[degrees] = std::max(reddest[degrees], run.harness->PixelAt(x, y) >> 16);
                }
        EXPECT_LE(check.worst, 0.05) << check.worstPlace;
    }
    // The reddest of the rim: white only where the forward peak lights it.
    EXPECT_GE(reddest[160.0f], 250u);
    EXPECT_LT(reddest[180.0f], 200u);
    EXPECT_LT(reddest[0.0f], 200u);
}
