// A frame of the globe scene on its kit (update and a 1280x720 render)
// against a bare OGRE loop drawing the same loaded content, and the scene's
// createScene. The globe's per-frame sun and its map change: the sun's place at the
// scene time (every frame), and a map change that moves the kit globe's
// continents to other texture variants and back. The scattering fog ring and
// a lighting change over many materials, each against its bare work (the
// ring's powers and exponentials; the constants stored at places found
// once). The tour camera's frame, and its zoom-map lookups from a copy of
// the red channel against locking the map's pixel buffer for each. A mipmap bias over the kit's materials by category
// against setting every unit's bias, and the fog groups' constants written
// into 1,000 lit entities against writing them straight into their passes.
#include "Lumerant/Products/Orbelline/KitGlobeScene.h"

#include "Lumerant/Products/Orbelline/ShadingGlobeScene.h"

#include "SceneFrameRatio.h"

#include "Orbelline/App/Orbelline.h"
#include "Orbelline/Camera/OrbellineAutoviewCamera.h"
#include "Orbelline/Lighting/LightingEffect.h"
#include "Orbelline/Lighting/LoadedTextureUnits.h"
#include "Orbelline/Lighting/ScatteringEffect.h"
#include "Orbelline/Time/SunPosition.h"

#include <MaterialCloning.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <CGlobalTimer.h>
#include <TuningControl.h>

#include <OgreHardwarePixelBuffer.h>
#include <OgreTextureManager.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
SceneHarnessOptions GlobeOptions(unsigned int width, unsigned int height)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.width = width;
    options.height = height;
    const std::string resources = TestPaths::BinDir() + "/Resources/";
    options.AddContentFolder(resources + "OrbellineLite");
    options.folders.push_back(resources + "OrbellineLite/Fonts");
    options.folders.push_back(resources + "Effects/StarrySky");
    options.options.emplace("values.txt", "values.txt");
    return options;
}

// The globe as a host starts it: the scene, then its globe pack for the first mode.
class GlobeWithItsPack : public Orbelline3D::COrbelline
{
public:
    bool createScene() override
    {
        if (!COrbelline::createScene())
            return false;
        LoadGlobe();
        return true;
    }
};

void BM_OrbellineGlobeFrame(benchmark::State& state)
{
    RunSceneFrameRatio(state, new GlobeWithItsPack(), GlobeOptions(1280, 720));
}
BENCHMARK(BM_OrbellineGlobeFrame)->Unit(benchmark::kMicrosecond);

// Each iteration builds a whole globe scene (createScene with the sky packs,
// cameras, components and starry sky) and takes it down again.
void BM_OrbellineCreateScene(benchmark::State& state)
{
    for (auto _ : state)
    {
        SceneHarnessOptions options = GlobeOptions(320, 180);
        options.readPixels = false;
        SceneHarness harness(new Orbelline3D::COrbelline(), options);
        if (!harness.Load())
        {
            state.SkipWithError("the globe did not load");
            return;
        }
    }
}
BENCHMARK(BM_OrbellineCreateScene)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ComputeSunPosition(benchmark::State& state)
{
    float declination = 0.0f;
    float longitude = 0.0f;
    double extraDays = 0.0;
    for (auto _ : state)
    {
        Orbelline3D::ComputeSunPosition(extraDays, declination, longitude);
        benchmark::DoNotOptimize(declination);
        benchmark::DoNotOptimize(longitude);
        extraDays += 1e-3;
    }
}
BENCHMARK(BM_ComputeSunPosition);

// Each iteration is one map change: political and physical in turn.
void BM_OrbellineMapStatesLoad(benchmark::State& state)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.AddContentFolder(TestPaths::BinDir() + "/Resources/OrbellineLite");
    auto* scene = new KitGlobeScene();
    SceneHarness harness(scene, options);
    if (!harness.Load())
    {
        state.SkipWithError("the kit globe did not load");
        return;
    }
    harness.Frame();
    int kind = Orbelline3D::kMapPolitical;
    for (auto _ : state)
    {
        scene->mapStates.Load(kind);
        kind = kind == Orbelline3D::kMapPolitical ? Orbelline3D::kMapPhysical : Orbelline3D::kMapPolitical;
    }
}
BENCHMARK(BM_OrbellineMapStatesLoad)->Unit(benchmark::kMicrosecond);

// The scattering fog ring of a frame: a hundred sectors of nine samples.
void BM_ComputeFogColor(benchmark::State& state)
{
    TuningControl tuning;
    tuning.GetParameter("OrbellineRadius", ShadingGlobeScene::kRadius);
    Orbelline3D::CScatteringEffect effect(nullptr, &tuning);
    effect.m_cameraPosition = {0.0f, -3.0f * ShadingGlobeScene::kRadius, 1000.0f};
    for (auto _ : state)
    {
        effect.ComputeFogColor();
        benchmark::DoNotOptimize(effect.m_fogSectorColors.data());
    }
}
BENCHMARK(BM_ComputeFogColor)->Unit(benchmark::kMicrosecond);

// The ring's bare arithmetic: per sector and sample the two scale functions'
// powers and exponentials and the six attenuations, nothing else.
void BM_ComputeFogColorBare(benchmark::State& state)
{
    constexpr int kSectors = 100;
    constexpr int kSamples = 9;
    std::vector<float> ring(3 * kSectors);
    float angle = 0.1f;
    for (auto _ : state)
    {
        for (int sector = 0; sector < kSectors; ++sector)
            for (int sample = 0; sample < kSamples; ++sample)
            {
                const float rayleigh = std::exp(std::pow(angle, 0.5f));
                const float mie = std::exp(std::pow(angle, 0.75f));
                for (int c = 0; c < 3; ++c)
                    ring[3 * sector + c] += std::exp(-rayleigh * (c + 1)) + std::exp(-mie * (c + 1));
                angle = angle > 2.0f ? 0.1f : angle + 1e-3f;
            }
        benchmark::DoNotOptimize(ring.data());
    }
}
BENCHMARK(BM_ComputeFogColorBare)->Unit(benchmark::kMicrosecond);

// The shading pack loaded, with five hundred copies of its day-night
// material (named after the prefix), each loaded.
struct ShadingGlobeWithMaterials
{
    explicit ShadingGlobeWithMaterials(const std::string& prefix)
        : harness(LoadShadingGlobe(scene, 64))
    {
        loaded = harness->Load();
        if (!loaded)
            return;
        harness->Frame();
        for (int index = 0; index < 500; ++index)
        {
            const std::string name = prefix + std::to_string(index);
            CloneMaterialDefaultGroup("DiffuseDayNight", name);
            materials.push_back(Ogre::MaterialManager::getSingleton().getByName(name));
            materials.back()->load();
        }
    }

    ShadingGlobeScene* scene = nullptr;
    std::unique_ptr<SceneHarness> harness;
    bool loaded = false;
    std::vector<Ogre::MaterialPtr> materials;
};

// A lighting tuning change: five hundred registered materials rewritten.
void BM_LightingUpdateMaterials(benchmark::State& state)
{
    ShadingGlobeWithMaterials globe("LightingBenchmark/");
    if (!globe.loaded)
    {
        state.SkipWithError("the shading globe did not load");
        return;
    }
    Orbelline3D::CLightingEffect lighting(&globe.scene->tuning);
    for (const Ogre::MaterialPtr& material : globe.materials)
        lighting.AddMaterial(material);
    for (auto _ : state)
        lighting.UpdateMaterials();
}
BENCHMARK(BM_LightingUpdateMaterials)->Unit(benchmark::kMicrosecond);

// The bare writes: the seven constants' values stored straight at their
// places in the 500 materials' program parameters, the places found once.
void BM_LightingUpdateMaterialsBare(benchmark::State& state)
{
    ShadingGlobeWithMaterials globe("LightingBenchmarkBare/");
    if (!globe.loaded)
    {
        state.SkipWithError("the shading globe did not load");
        return;
    }
    struct Place
    {
        Ogre::GpuProgramParametersSharedPtr parameters;
        size_t index;
        size_t size;
    };
    std::vector<Place> places;
    const char* names[] = {"v3LightCol",           "v4FogNightAmbientColor", "v4AmbientColor",    "v4DayAmbientColor",
                           "v3AngleContortionColor", "fTerminatorOffset",    "fTerminatorClarity"};
    for (const Ogre::MaterialPtr& material : globe.materials)
        for (Ogre::Pass* pass : material->getTechnique(0)->getPasses())
            for (const Ogre::GpuProgramParametersSharedPtr& parameters :
                 {pass->hasVertexProgram() ? pass->getVertexProgramParameters() : nullptr,
                  pass->hasFragmentProgram() ? pass->getFragmentProgramParameters() : nullptr})
                for (const char* constant : names)
                    if (parameters)
                        if (const Ogre::GpuConstantDefinition* definition =
                                parameters->_findNamedConstantDefinition(constant, false))
                            places.push_back({parameters, definition->physicalIndex, definition->elementSize});
    const float values[4] = {0.9f, 0.8f, 0.7f, 1.0f};
    for (auto _ : state)
        for (const Place& place : places)
            place.parameters->_writeRawConstants(place.index, values, place.size);
    state.counters["constants"] = static_cast<double>(places.size());
}
BENCHMARK(BM_LightingUpdateMaterialsBare)->Unit(benchmark::kMicrosecond);

// The kit globe with the tour camera current over it, both zoom maps loaded.
struct TourOverKitGlobe
{
    TourOverKitGlobe()
    {
        EnterTestWorkingFolder();
        SceneHarnessOptions options;
        options.AddContentFolder(TestPaths::BinDir() + "/Resources/OrbellineLite");
        scene = new KitGlobeScene();
        harness = std::make_unique<SceneHarness>(scene, options);
        if (!harness->Load())
            return;
        harness->Frame();
        tuning.Load("values.txt");
        tour = std::make_unique<Orbelline3D::COrbellineAutoviewCamera>(scene->camera, &tuning, "Camera.Orbelline");
        tour->AttachCamera(scene->camera);
        tour->RandomizeView();
        tour->GetZoomController().LoadBaseZoomMap();
        tour->GetZoomController().LoadZoomMap("Ondrelle");
    }

    bool Ready() const
    {
        return tour && tour->GetZoomController().HasMap(0) && tour->GetZoomController().HasMap(1);
    }

    KitGlobeScene* scene = nullptr;
    std::unique_ptr<SceneHarness> harness;
    TuningControl tuning;
    std::unique_ptr<Orbelline3D::COrbellineAutoviewCamera> tour;
};

// One frame of the tour: the engine clock's step, then the camera's Update.
void BM_AutoviewCameraUpdate(benchmark::State& state)
{
    TourOverKitGlobe globe;
    if (!globe.Ready())
    {
        state.SkipWithError("the kit globe or its zoom maps did not load");
        return;
    }
    CGlobalTimer& clock = CGlobalTimer::getSingleton();
    for (auto _ : state)
    {
        clock.Update();
        globe.tour->Update();
    }
}
BENCHMARK(BM_AutoviewCameraUpdate)->Unit(benchmark::kMicrosecond);

// A frame's two lookups (base and mode map) from the copied red channels.
void BM_ZoomMapLookupFromCopy(benchmark::State& state)
{
    TourOverKitGlobe globe;
    if (!globe.Ready())
    {
        state.SkipWithError("the kit globe or its zoom maps did not load");
        return;
    }
    Orbelline3D::COrbellineZoomController& zoom = globe.tour->GetZoomController();
    float u = 0.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(zoom.SampleZoomMap(0, u, 0.4f) + zoom.SampleZoomMap(1, u, 0.3f));
        u = u < 0.99f ? u + 0.01f : 0.0f;
    }
}
BENCHMARK(BM_ZoomMapLookupFromCopy);

// The same two lookups, each locking the map texture's pixel buffer.
void BM_ZoomMapLookupLockingTheTexture(benchmark::State& state)
{
    TourOverKitGlobe globe;
    if (!globe.Ready())
    {
        state.SkipWithError("the kit globe or its zoom maps did not load");
        return;
    }
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    const Ogre::TexturePtr maps[2] = {textures.getByName("OrbellineBaseZoomMap.tga", Ogre::RGN_AUTODETECT),
                                      textures.getByName("ZoomMap-Ondrelle.tga", Ogre::RGN_AUTODETECT)};
    for (const Ogre::TexturePtr& map : maps)
        map->load();
    const auto lookup = [](const Ogre::TexturePtr& map, float u, float v) {
        Ogre::HardwarePixelBufferSharedPtr buffer = map->getBuffer();
        const Ogre::PixelBox& box = buffer->lock(Ogre::Box(0, 0, buffer->getWidth(), buffer->getHeight()),
                                                 Ogre::HardwareBuffer::HBL_READ_ONLY);
        const size_t column = std::min<size_t>(static_cast<size_t>(u * box.getWidth()), box.getWidth() - 1);
        const size_t row = std::min<size_t>(static_cast<size_t>(v * box.getHeight()), box.getHeight() - 1);
        Ogre::ColourValue colour;
        Ogre::PixelUtil::unpackColour(&colour, box.format,
                                      static_cast<const Ogre::uchar*>(box.getTopLeftFrontPixelPtr()) +
                                          (row * box.rowPitch + column) * Ogre::PixelUtil::getNumElemBytes(box.format));
        buffer->unlock();
        return static_cast<int>(colour.r * 2.99f);
    };
    float u = 0.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(lookup(maps[0], u, 0.4f) + lookup(maps[1], u, 0.3f));
        u = u < 0.99f ? u + 0.01f : 0.0f;
    }
}
BENCHMARK(BM_ZoomMapLookupLockingTheTexture)->Unit(benchmark::kMicrosecond);

// The globe with its pack loaded, as the first mode leaves it, without pixels read.
struct LoadedLightingGlobe
{
    LoadedLightingGlobe()
        : scene(new GlobeWithItsPack())
        , harness(scene, WithoutPixels(GlobeOptions(320, 180)))
    {
        loaded = harness.Load();
    }
    static SceneHarnessOptions WithoutPixels(SceneHarnessOptions options)
    {
        options.readPixels = false;
        return options;
    }
    GlobeWithItsPack* scene;
    SceneHarness harness;
    bool loaded = false;
};

size_t MaterialCount()
{
    size_t count = 0;
    Ogre::ResourceManager::ResourceMapIterator materials = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (materials.hasMoreElements())
    {
        materials.getNext();
        ++count;
    }
    return count;
}

// Each iteration applies one of the nine categories in turn.
void BM_OrbellineSetMipmapBias(benchmark::State& state)
{
    LoadedLightingGlobe globe;
    if (!globe.loaded)
    {
        state.SkipWithError("the globe did not load");
        return;
    }
    int category = 0;
    for (auto _ : state)
    {
        globe.scene->SetMipmapBias(0.25f, category);
        category = (category + 1) % 9;
    }
    state.counters["materials"] = static_cast<double>(MaterialCount());
}
BENCHMARK(BM_OrbellineSetMipmapBias)->Unit(benchmark::kMicrosecond);

// The bare walk: every unit of every material takes the bias, no names matched.
void BM_OrbellineMipmapBiasBare(benchmark::State& state)
{
    LoadedLightingGlobe globe;
    if (!globe.loaded)
    {
        state.SkipWithError("the globe did not load");
        return;
    }
    for (auto _ : state)
        Orbelline3D::ForEachLoadedTextureUnit([](Ogre::TextureUnitState* unit) { unit->setTextureMipmapBias(0.25f); });
    state.counters["materials"] = static_cast<double>(MaterialCount());
}
BENCHMARK(BM_OrbellineMipmapBiasBare)->Unit(benchmark::kMicrosecond);

constexpr int kFogEntities = 1000;

// 1,000 entities, each with its own copy of the ocean's lit material of the
// mode (2 day-night, 3 scattering), and the globe in that lighting mode.
bool AddFogEntities(Orbelline3D::COrbelline& scene, int mode)
{
    scene.SetLightingMode(mode);
    const char* source = mode == 3 ? "OceanWaterBumpScattering" : "OceanWaterBumpDayNight";
    Ogre::SceneManager* sceneManager = scene.sceneManager;
    if (!sceneManager->hasEntity("Ocean01"))
        return false;
    const Ogre::MeshPtr mesh = sceneManager->getEntity("Ocean01")->getMesh();
    for (int i = 0; i < kFogEntities; ++i)
    {
        const std::string name = "FogBench" + std::to_string(i);
        if (!CloneMaterialDefaultGroup(source, name))
            return false;
        Ogre::Entity* entity = sceneManager->createEntity(name, mesh);
        entity->setMaterialName(name);
        sceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(entity);
    }
    scene.UpdateFogGroups(0.0f);
    return true;
}

void BM_OrbellineUpdateFogGroups(benchmark::State& state)
{
    LoadedLightingGlobe globe;
    if (!globe.loaded || !AddFogEntities(*globe.scene, static_cast<int>(state.range(0))))
    {
        state.SkipWithError("the globe did not load");
        return;
    }
    for (auto _ : state)
        globe.scene->UpdateFogGroups(0.0f);
}
BENCHMARK(BM_OrbellineUpdateFogGroups)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The bare loop: the same constants straight into the 1,000 entities' first passes.
void BM_OrbellineFogConstantsBare(benchmark::State& state)
{
    LoadedLightingGlobe globe;
    const int mode = static_cast<int>(state.range(0));
    if (!globe.loaded || !AddFogEntities(*globe.scene, mode))
    {
        state.SkipWithError("the globe did not load");
        return;
    }
    Ogre::SceneManager* sceneManager = globe.scene->sceneManager;
    Orbelline3D::CScatteringEffect& scattering = *globe.scene->scatteringEffect;
    for (auto _ : state)
    {
        if (mode == 3)
            scattering.ComputeFogColor();
        for (int i = 0; i < kFogEntities; ++i)
        {
            Ogre::Pass* pass = sceneManager->getEntity("FogBench" + std::to_string(i))
                                   ->getSubEntity(0)
                                   ->getMaterial()
                                   ->getTechnique(0)
                                   ->getPass(0);
            if (mode == 3)
                scattering.WriteFogConstants(pass->getVertexProgramParameters());
            else
                pass->getVertexProgramParameters()->setNamedConstant("v4FogColor", sceneManager->getFogColour());
        }
    }
}
BENCHMARK(BM_OrbellineFogConstantsBare)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
}
