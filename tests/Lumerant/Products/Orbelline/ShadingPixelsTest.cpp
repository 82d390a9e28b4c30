// The lit globe as the camera sees it: the night half in the day-night
// modes, the scattering shell around the disc and the light the air adds to
// the land (both against the scattering worked out on the processor), the
// clouds over the globe. With ORBELLINE_SHOT_DIR set, each mode's frame is
// saved there.
#include "Orbelline/Clouds/SimpleClouds.h"
#include "Orbelline/Lighting/LightingEffect.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/Lighting/ScatteringEffect.h"
#include "Orbelline/Water/Water.h"
#include "ShadingGlobeScene.h"
#include "ShellPixelCheck.h"

#include <ImageFiles.h>

#include <OgreEntity.h>
#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace Orbelline3D;

namespace
{
const unsigned int kShadingPixelsSize = 256;
// Frames (of 1/30 s) the fade-in may take at most.
const int kSettleFrames = 300;

std::array<int, 3> ShadingPixelsRgb(uint32_t pixel)
{
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

int Brightness(uint32_t pixel)
{
    const std::array<int, 3> rgb = ShadingPixelsRgb(pixel);
    return rgb[0] + rgb[1] + rgb[2];
}

// The globe's lighting wired as the globe scene wires it, for one mode.
class ShadedGlobe
{
public:
    explicit ShadedGlobe(bool clouds = false)
    {
        m_Harness = LoadShadingGlobe(m_Scene, kShadingPixelsSize);
        loaded = m_Harness->Load();
        if (!loaded)
            return;
        TuningControl& tuning = m_Scene->tuning;
        lighting = std::make_unique<CLightingEffect>(&tuning);
        scattering = std::make_unique<CScatteringEffect>(&m_Scene->sun, &tuning);
        manager = std::make_unique<COrbellineMaterialManager>(m_Scene->sceneManager, &tuning, scattering.get(),
                                                              lighting.get());
        const char* pattern = "Continent_.*|A(nta|)rctic.*|Seam.*|Africa.*";
        manager->CreateScatteringMaterials(pattern);
        manager->CreateDayNightSimpleMaterials(pattern);
        manager->UpdateHeightParameters();
        water = std::make_unique<CWater>(m_Scene->sceneManager, scattering.get(), lighting.get(), &tuning, false);
        water->m_shaderWaterEnabled = true;
        Ogre::MaterialPtr shell = m_Scene->sceneManager->getEntity("Atmosphere01")->getSubEntity(0)->getMaterial();
        scattering->AddAtmosphereMaterial(shell);
        if (clouds)
        {
            cloudLayer = std::make_unique<CSimpleClouds>(m_Scene->sceneManager, lighting.get());
            cloudLayer->Init(&tuning);
        }
        for (const char* hidden : {"StaticText01", "StaticText02", "Current01", "Caption01", "Mystery01"})
            m_Scene->sceneManager->getEntity(hidden)->setVisible(false);
        m_Scene->fadeIn(true);
        // The scene's camera fades in over its first second and a half: a
        // pixel read before the end of it is darker than the globe.
        for (int frame = 0; frame < kSettleFrames && m_Scene->transitionBrightness < 1.0f; ++frame)
            m_Harness->Frame();
        m_Harness->Frame(3);
        settled = m_Scene->transitionBrightness >= 1.0f;
    }

    ~ShadedGlobe()
    {
        cloudLayer.reset();
        water.reset();
        manager.reset();
        scattering.reset();
        lighting.reset();
    }

    void SetMode(int mode, float sunDegrees)
    {
        m_Scene->SetSunAngle(sunDegrees);
        manager->m_lightingMode = mode;
        manager->ApplyMaterialSet();
        water->SetMaterialMode(mode);
        m_Scene->sceneManager->getEntity("Atmosphere01")->setVisible(mode == 3);
        if (cloudLayer)
            cloudLayer->SetLightingMaterial(mode != 1);
        m_Mode = mode;
    }

    void Frame(int count = 3)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            if (m_Mode == 3)
            {
                scattering->m_cameraPosition = m_Scene->getCamera()->getDerivedPosition();
                scattering->ComputeFogColor();
            }
            water->Update(m_Scene->getCamera(), 0.0f, static_cast<float>(frame));
            if (cloudLayer)
                cloudLayer->Update(0.0f);
            m_Harness->Frame();
        }
    }

    uint32_t At(unsigned int x, unsigned int y) const { return m_Harness->PixelAt(x, y); }

    uint32_t At(float x, float y) const
    {
        return m_Harness->PixelAt(static_cast<unsigned int>(x * (kShadingPixelsSize - 1)), static_cast<unsigned int>(y * (kShadingPixelsSize - 1)));
    }

    void Save(const std::string& name) const
    {
        if (const char* folder = std::getenv("ORBELLINE_SHOT_DIR"))
        {
            RgbaImage image{static_cast<int>(kShadingPixelsSize), static_cast<int>(kShadingPixelsSize), m_Harness->Pixels()};
            EXPECT_TRUE(WritePng(std::string(folder) + "/" + name, image));
        }
    }

    ShadingGlobeScene* m_Scene = nullptr;
    bool loaded = false;
    // The camera's fade-in is over, so pixels show the globe's own colours.
    bool settled = false;
    std::unique_ptr<CLightingEffect> lighting;
    std::unique_ptr<CScatteringEffect> scattering;
    std::unique_ptr<COrbellineMaterialManager> manager;
    std::unique_ptr<CWater> water;
    std::unique_ptr<CSimpleClouds> cloudLayer;

private:
    std::unique_ptr<SceneHarness> m_Harness;
    int m_Mode = 1;
};

// The shell's programs on a sphere fine enough that a pixel shows what its
// own ray gathers, alone in the view: its far side only (the programs light
// the ray from the camera to each vertex) and unblended, so that a pixel
// holds the programs' colour itself.
Ogre::ManualObject* FineShell(Ogre::SceneManager* sceneManager, CScatteringEffect& scattering)
{
    const Ogre::MaterialPtr shell = Ogre::MaterialManager::getSingleton()
                                        .getByName("ScatteringAtmosphere")
                                        ->clone("ScatteringAtmosphere/FarSideUnblended");
    Ogre::Pass* pass = shell->getTechnique(0)->getPass(0);
    pass->setCullingMode(Ogre::CULL_ANTICLOCKWISE);
    pass->setSceneBlending(Ogre::SBT_REPLACE);
    pass->setDepthCheckEnabled(false);
    shell->load();
    scattering.AddAtmosphereMaterial(shell);

    for (auto& [name, object] : sceneManager->getMovableObjects("Entity"))
        object->setVisible(false);
    const int rings = 400;
    const int segments = 800;
    Ogre::ManualObject* sphere = sceneManager->createManualObject("FineShell");
    sphere->begin(shell->getName(), Ogre::RenderOperation::OT_TRIANGLE_LIST);
    for (int ring = 0; ring <= rings; ++ring)
    {
        const float polar = Ogre::Math::PI * static_cast<float>(ring) / rings;
        for (int segment = 0; segment <= segments; ++segment)
        {
            const float around = Ogre::Math::TWO_PI * static_cast<float>(segment) / segments;
            sphere->position(std::sin(polar) * std::cos(around), std::sin(polar) * std::sin(around), std::cos(polar));
        }
    }
    for (int ring = 0; ring < rings; ++ring)
        for (int segment = 0; segment < segments; ++segment)
        {
            const Ogre::uint32 corner = static_cast<Ogre::uint32>(ring * (segments + 1) + segment);
            const Ogre::uint32 below = corner + segments + 1;
            sphere->triangle(corner, below, corner + 1);
            sphere->triangle(corner + 1, below, below + 1);
        }
    sphere->end();
    sphere->setBoundingBox(Ogre::AxisAlignedBox::BOX_INFINITE);
    sceneManager->getRootSceneNode()->attachObject(sphere);
    return sphere;
}
}

// The shell's programs against the scattering worked out on the processor,
// pixel by pixel over the shell around the globe (the globe hides the rest):
// a sun behind the camera, beside the view, just behind the limb (where the
// Mie term's forward peak lights the rim in front of it) and straight behind
// the globe.
TEST(ShadingPixelsTest, TheShellsProgramsGiveTheScatteringOfEachPixelsRay)
{
    ShadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    ASSERT_TRUE(globe.settled);
    FineShell(globe.m_Scene->sceneManager, *globe.scattering);
    Ogre::Camera* camera = globe.m_Scene->getCamera();
    const float radius = ShadingGlobeScene::kRadius;
    for (float degrees : {0.0f, 90.0f, 160.0f, 180.0f})
    {
        SCOPED_TRACE(testing::Message() << "sun at " << degrees);
        globe.SetMode(3, degrees);
        globe.Frame();
        globe.Save("Orbelline-shell-sun" + std::to_string(static_cast<int>(degrees)) + ".png");
        const Ogre::Vector3 toSun = ShadingGlobeScene::ToSun(degrees);
        ShellPixelCheck check{false, radius, ScatteringModel(radius), ModelVec(toSun)};
        double mieShare = 0.0;
        for (unsigned int y = 0; y < kShadingPixelsSize; y += 3)
            for (unsigned int x = 0; x < kShadingPixelsSize; x += 3)
            {
                if (!check.AroundGlobe(camera, x, y, kShadingPixelsSize, kShadingPixelsSize))
                    continue;
                check.Error(camera, x, y, kShadingPixelsSize, kShadingPixelsSize, globe.At(x, y));
                const Ogre::Ray ray = camera->getCameraToViewportRay((x + 0.5f) / kShadingPixelsSize, (y + 0.5f) / kShadingPixelsSize);
                const ScatteringModel::Light light =
                    check.model.Along(ModelVec(ray.getOrigin()), ModelVec(ray.getDirection()), check.toSun);
                mieShare = std::max(mieShare, ScatteringModel::MiePhase(light.cosine) * light.mie[0]);
            }
        EXPECT_LE(check.worst, 0.05) << check.worstPlace;
        if (degrees == 160.0f)
            EXPECT_GT(mieShare, 0.3) << "the Mie term weighs in the comparison";
    }
}

// The land in scattering mode takes the sunlight that the air between it and
// the camera scatters toward the camera, the Mie light as well as the
// Rayleigh light, each through air of its own scale depth. With no Rayleigh
// scattering (Kr 0) what the sun's brightness adds to the land is the Mie
// light alone, grey, shown in the sun's light colour at a tenth and thinned
// toward the top of the air; it must match the scattering worked out for
// the way from the camera to each pixel's point of land.
TEST(ShadingPixelsTest, LandInScatteringModeTakesTheMieLightOfTheAirBeforeIt)
{
    ShadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    ASSERT_TRUE(globe.settled);
    TuningControl& tuning = globe.m_Scene->tuning;
    globe.manager->m_nightLight = false;
    Ogre::Camera* camera = globe.m_Scene->getCamera();
    const float radius = ShadingGlobeScene::kRadius;
    // The kit's continents stand 20 units above the sphere.
    const Ogre::Sphere land(Ogre::Vector3::ZERO, radius + 20.0f);

    // Land pixels over the middle of the disc, where the relief's vertices
    // lie close on the screen.
    globe.SetMode(1, 0.0f);
    globe.Frame();
    std::vector<std::pair<unsigned int, unsigned int>> places;
    for (unsigned int y = kShadingPixelsSize / 4; y < 3 * kShadingPixelsSize / 4; y += 4)
        for (unsigned int x = kShadingPixelsSize / 4; x < 3 * kShadingPixelsSize / 4; x += 4)
        {
            const std::array<int, 3> rgb = ShadingPixelsRgb(globe.At(x, y));
            if (rgb[0] > rgb[2] + 40)
                places.emplace_back(x, y);
        }
    ASSERT_GE(places.size(), 20u) << "no land in the middle of the disc";

    tuning.SetParameter("Atmosphere.Scattering.Kr", 0.0f);
    tuning.SetParameter("Atmosphere.Scattering.Km", 0.01f);
    ScatteringModel::Air air;
    air.innerFactor = 1.0;
    air.kr = 0.0;
    air.km = 0.01;
    air.eSun = 300.0;
    const ScatteringModel model(radius, air);
    const double lightColour[3] = {5.4, 2.2, 2.5};

    globe.SetMode(3, 0.0f);
    tuning.SetParameter("Atmosphere.Scattering.ESun", 0.0f);
    globe.Frame();
    std::vector<uint32_t> unlit;
    for (const auto& [x, y] : places)
        unlit.push_back(globe.At(x, y));
    tuning.SetParameter("Atmosphere.Scattering.ESun", static_cast<float>(air.eSun));
    globe.Frame();
    globe.Save("Orbelline-land-mie.png");
    double largest = 0.0;
    for (size_t i = 0; i < places.size(); ++i)
    {
        const auto [x, y] = places[i];
        const Ogre::Ray ray = camera->getCameraToViewportRay((x + 0.5f) / kShadingPixelsSize, (y + 0.5f) / kShadingPixelsSize);
        const std::pair<bool, Ogre::Real> hit = ray.intersects(land);
        ASSERT_TRUE(hit.first);
        const Ogre::Vector3 point = ray.getPoint(hit.second);
        const ScatteringModel::Light light =
            model.Toward(ModelVec(camera->getDerivedPosition()), ModelVec(point), ModelVec(ShadingGlobeScene::ToSun(0.0f)));
        const double fade = (1.2 * radius - point.length()) / (1.2 * radius - 0.9 * radius);
        const std::array<int, 3> before = ShadingPixelsRgb(unlit[i]);
        const std::array<int, 3> after = ShadingPixelsRgb(globe.At(x, y));
        for (int c = 0; c < 3; ++c)
        {
            const double expected =
                std::min(before[c] / 255.0 + light.mie[c] * lightColour[c] * 0.1 * fade, 1.0) - before[c] / 255.0;
            const double added = (after[c] - before[c]) / 255.0;
            largest = std::max(largest, added);
            EXPECT_NEAR(expected, added, 0.05) << "at " << x << ", " << y << ", channel " << c;
        }
    }
    EXPECT_GT(largest, 0.1) << "the Mie light shows";
}

// Only the day-night modes darken the half turned from a sun at 90 degrees
// (on the left of the view): its pixels lose most of their light against
// the plain globe's, the sunlit half keeps most of its own.
TEST(ShadingPixelsTest, TheNightHalfDarkensInTheDayNightModesOnly)
{
    ShadedGlobe globe(true);
    ASSERT_TRUE(globe.loaded);
    ASSERT_TRUE(globe.settled);
    std::array<int, 4> night{};
    std::array<int, 4> day{};
    for (int mode : {1, 2, 3})
    {
        globe.SetMode(mode, 90.0f);
        globe.Frame();
        globe.Save("Orbelline-mode" + std::to_string(mode) + "-sun90.png");
        night[mode] = Brightness(globe.At(0.3f, 0.5f)) + Brightness(globe.At(0.3f, 0.4f));
        day[mode] = Brightness(globe.At(0.7f, 0.5f)) + Brightness(globe.At(0.7f, 0.4f));
    }
    for (int mode : {2, 3})
    {
        EXPECT_LT(night[mode], night[1] * 6 / 10) << "mode " << mode;
        EXPECT_GT(day[mode], day[1] * 6 / 10) << "mode " << mode;
    }
}

// The scattering shell: the sunlit rim is blue; a sun behind the globe
// lights a redder rim; without the sun's brightness it is dark.
TEST(ShadingPixelsTest, TheShellGlowsBlueAndReddensAgainstTheSun)
{
    ShadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    ASSERT_TRUE(globe.settled);
    // The disc's edge seen from 3 radii, as a fraction of the view's height.
    const float halfView = globe.m_Scene->getCamera()->getFOVy().valueRadians() / 2.0f;
    const float rim = 0.5f + 0.5f * std::tan(std::asin(1.0f / 3.0f)) / std::tan(halfView);
    const float shell = rim + 0.02f;
    globe.SetMode(3, 0.0f);
    globe.Frame();
    const std::array<int, 3> front = ShadingPixelsRgb(globe.At(0.5f, 1.0f - shell));
    EXPECT_GT(front[2], front[0]) << "blue-dominant sunlit limb";
    EXPECT_GT(front[2], front[1]);

    globe.SetMode(3, 180.0f);
    globe.Frame();
    const std::array<int, 3> back = ShadingPixelsRgb(globe.At(0.5f, 1.0f - shell));
    EXPECT_GT(static_cast<float>(back[0]) / (back[2] + 1), static_cast<float>(front[0]) / (front[2] + 1))
        << "redder against the sun";

    globe.m_Scene->tuning.SetParameter("Atmosphere.Scattering.ESun", 0.0f);
    globe.Frame();
    const uint32_t corner = globe.At(0.02f, 0.02f);
    EXPECT_EQ(corner, globe.At(0.5f, 1.0f - shell)) << "no sun, no glow";
}

// Plain clouds of the kit's half-transparent white map, tinted, over the
// globe: half the tint over half the globe, and nothing once faded out.
TEST(ShadingPixelsTest, CloudsBlendTheirTintOverTheGlobe)
{
    ShadedGlobe globe(true);
    ASSERT_TRUE(globe.loaded);
    ASSERT_TRUE(globe.settled);
    globe.cloudLayer->SetVisible(false);
    globe.SetMode(1, 0.0f);
    globe.Frame();
    const std::array<int, 3> bare = ShadingPixelsRgb(globe.At(0.5f, 0.5f));

    globe.cloudLayer->SetVisible(true);
    globe.m_Scene->tuning.SetParameter("Clouds.Color.g", 0.5f);
    globe.m_Scene->tuning.SetParameter("Clouds.Color.b", 0.5f);
    globe.Frame();
    const std::array<int, 3> clouded = ShadingPixelsRgb(globe.At(0.5f, 0.5f));
    // The kit's cloud map is white with alpha one half.
    const float tint[3] = {1.0f, 0.5f, 0.5f};
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(0.5f * tint[c] * 255.0f + 0.5f * bare[c], clouded[c], 2.0f) << "channel " << c;

    globe.m_Scene->tuning.SetParameter("Clouds.DisappearScale", 0.0f);
    globe.m_Scene->tuning.SetParameter("Clouds.DisappearLength", 0.5f);
    globe.cloudLayer->SetScale(1.0f);
    globe.Frame();
    const std::array<int, 3> faded = ShadingPixelsRgb(globe.At(0.5f, 0.5f));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(bare[c], faded[c]) << "fully faded, channel " << c;
}

// The day-night passes scale the plain globe's colour by the tuned ambient
// colours: the day ambient where the sun stands behind the camera, 0.3 of the
// night ambient where it stands behind the globe. Distinct values per channel
// show each colour reaching its own constant, channel by channel.
TEST(ShadingPixelsTest, TheDayNightPassesShadeLandByTheTunedAmbients)
{
    ShadedGlobe globe;
    ASSERT_TRUE(globe.loaded);
    ASSERT_TRUE(globe.settled);
    TuningControl& tuning = globe.m_Scene->tuning;
    const float day[3] = {0.9f, 0.6f, 0.3f};
    const float night[3] = {1.0f, 2.0f, 3.0f};
    const char* channels[3] = {"r", "g", "b"};
    for (int c = 0; c < 3; ++c)
    {
        tuning.SetParameter(std::string("Atmosphere.Lighting.DayAmbientColor.") + channels[c], day[c]);
        tuning.SetParameter(std::string("Atmosphere.Lighting.NightAmbientColor.") + channels[c], night[c]);
    }
    globe.manager->m_nightLight = false;

    // The land near the disc's centre, where the surface faces the view.
    std::vector<std::pair<float, float>> places;
    for (float x = 0.4f; x <= 0.6f; x += 0.02f)
        for (float y = 0.4f; y <= 0.6f; y += 0.02f)
            places.emplace_back(x, y);
    globe.SetMode(1, 0.0f);
    globe.Frame();
    std::vector<std::array<int, 3>> plain;
    std::vector<std::pair<float, float>> land;
    for (const auto& [x, y] : places)
    {
        const std::array<int, 3> rgb = ShadingPixelsRgb(globe.At(x, y));
        if (rgb[0] > rgb[2] + 40)
        {
            plain.push_back(rgb);
            land.emplace_back(x, y);
        }
    }
    ASSERT_GE(land.size(), 5u) << "no land near the centre";

    const struct
    {
        float sunDegrees;
        float factor[3];
    } cases[] = {{0.0f, {day[0], day[1], day[2]}}, {180.0f, {0.3f * night[0], 0.3f * night[1], 0.3f * night[2]}}};
    for (const auto& shading : cases)
    {
        globe.SetMode(2, shading.sunDegrees);
        globe.Frame();
        for (size_t i = 0; i < land.size(); ++i)
        {
            const std::array<int, 3> lit = ShadingPixelsRgb(globe.At(land[i].first, land[i].second));
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(plain[i][c] * shading.factor[c], lit[c], 3.0f)
                    << "sun at " << shading.sunDegrees << ", channel " << c << ", at " << land[i].first << ", "
                    << land[i].second;
        }
    }
}
