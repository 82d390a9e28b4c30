// The ocean layers' frame work: the currents' update with 20 flowing
// ribbons and 40 names, and one step of 40 ships on their routes.
#include "Lumerant/Products/Orbelline/TextMaterials.h"

#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/Ocean/Currents.h"
#include "Orbelline/Ocean/ShipControl.h"

#include <GLRenderRoot.h>
#include <GeometryHelpers.h>
#include <SceneFileBuilder.h>
#include <ShapeMesh.h>
#include <TestPaths.h>
#include <TextureFont.h>
#include <TuningControl.h>

#include <CGlobalTimer.h>
#include <CSceneLoader.h>

#include <OgreTimer.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
constexpr float kOrbellineOceanRadius = 18600.0f;

Ogre::Vector3 OnGlobe(float latitude, float longitude, float height = 0.0f)
{
    Ogre::Vector3 point;
    SphericalToCartesian(point, latitude, longitude, kOrbellineOceanRadius + height);
    return point;
}

std::string Name(const char* format, int a, int b = 0)
{
    char name[64];
    std::snprintf(name, sizeof(name), format, a, b);
    return name;
}

// 20 ribbons of the kit's current material, 20 marker series for each of
// the kit database's two currents, 40 ships and 40 routes of six points.
void WritePacks(const std::string& folder)
{
    SceneFileBuilder currents;
    currents.AddMaterial("Flow", {{"DiffuseAlpha", {"CurrentRibbon.png"}}, {"Diffuse2", {"CurrentStripes.png"}}});
    ShapeMesh plate;
    plate.AddBox({0, 0, 0}, {200, 200, 5});
    for (int i = 0; i < 20; ++i)
    {
        const Ogre::Vector3 at = OnGlobe(0.0f, static_cast<float>(i) * 18.0f, 30.0f);
        plate.AddTo(currents, Name("Current_%02d", i), "Flow", SceneFileBuilder::Translation(at.x, at.y, at.z));
    }
    for (int series = 1; series <= 20; ++series)
        for (const char* name : {"North Pacific", "Gulf Stream"})
            for (int k = 1; k <= 4; ++k)
            {
                const Ogre::Vector3 at = OnGlobe(static_cast<float>(series) * 4.0f - 40.0f, static_cast<float>(k) * 3.0f, 60.0f);
                currents.AddNode(std::string("Dummy_") + name + Name("%02d_%d", series, k), "",
                                 SceneFileBuilder::Translation(at.x, at.y, at.z));
            }
    currents.Write(folder + "/OceanBenchCurrents.SSS");

    SceneFileBuilder ships;
    ShapeMesh hull;
    hull.AddBox({0, 0, 20}, {40, 150, 30});
    for (int n = 1; n <= 40; ++n)
    {
        hull.AddTo(ships, Name("Ship%02d", n), "Ship_Hull 01");
        for (int k = 1; k <= 6; ++k)
        {
            const Ogre::Vector3 at = OnGlobe(static_cast<float>(k) * 5.0f - 15.0f, static_cast<float>(n) * 9.0f + static_cast<float>(k % 2) * 4.0f);
            ships.AddNode(Name("Ship_Route%02d_%02d", n, k), "", SceneFileBuilder::Translation(at.x, at.y, at.z));
        }
    }
    ships.Write(folder + "/OceanBenchShips.SSS");
}

struct OceanScene
{
    OceanScene()
        : render(GLRenderRoot::Shown(320, 240))
    {
        const std::string kit = TestPaths::BinDir() + "/Resources/OrbellineLite/";
        AddTextMaterials(render, {"Materials/OrbellineOcean.material", "Materials/OrbellineCurrent.vert",
                                  "Materials/OrbellineCurrent.frag", "Materials/OrbellineHull.vert",
                                  "Materials/OrbellineHull.frag", "Materials/OrbellineWake.vert",
                                  "Materials/OrbellineWake.frag", "Textures/CurrentRibbon.png",
                                  "Textures/CurrentStripes.png", "Textures/ShipHull.png", "Textures/ShipWaves.png"});
        const std::string folder = TestPaths::MakeTempDir("OceanBench");
        std::filesystem::copy_file(kit + "objects.db", folder + "/objects.db");
        WritePacks(folder);
        render.AddFolder(folder, "OceanBench");
        database = std::make_unique<Orbelline3D::CObjectsDB>("objects.db", "en");
        const std::vector<uint8_t> data = BlockFont(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz ").Build();
        font.Load(data.data(), data.size());
        timer = std::make_unique<CGlobalTimer>(&engineTimer);
        timer->delta = 1.0f / 30.0f;
    }

    GLRenderRoot render;
    TuningControl tuning;
    TextureFont font;
    Ogre::Timer engineTimer;
    std::unique_ptr<CGlobalTimer> timer;
    std::unique_ptr<Orbelline3D::CObjectsDB> database;
};

void BM_CurrentsUpdateTwentyRibbonsFortyNames(benchmark::State& state)
{
    OceanScene scene;
    Orbelline3D::CCurrents currents("OceanBenchCurrents.SSS", &scene.tuning, &scene.font, nullptr);
    if (currents.GetEntities().size() != 20 || currents.GetCaptions().size() != 40)
        state.SkipWithError("the bench pack did not load whole");
    currents.SetCameraScale(0.5f);
    for (auto _ : state)
        currents.Update(1.0f);
}
BENCHMARK(BM_CurrentsUpdateTwentyRibbonsFortyNames)->Unit(benchmark::kMicrosecond);

void BM_UpdateFortyShips(benchmark::State& state)
{
    OceanScene scene;
    CSceneLoader loader;
    loader.Load("OceanBenchShips.SSS", scene.render.GetSceneManager());
    scene.tuning.SetParameter("Ships.Speed", 0.01f);
    Orbelline3D::CShipControl control(scene.render.GetCamera(), &scene.tuning, nullptr);
    if (control.m_Ships.size() != 40 || control.m_ShipRoutes.size() != 40)
        state.SkipWithError("the bench pack did not load whole");
    for (auto _ : state)
        control.UpdateShips(control.m_Ships, control.m_ShipRoutes, 1.0f / 30.0f);
}
BENCHMARK(BM_UpdateFortyShips)->Unit(benchmark::kMicrosecond);
}
