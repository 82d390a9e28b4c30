#include <CGlobalTimer.h>
#include <CUnitSurface.h>
#include <HeadlessSceneRoot.h>
#include <ObjectManager.h>
#include <RandomGenerators.h>
#include <TestMesh.h>
#include <TestPaths.h>
#include <UnitController.h>
#include <UnitManager.h>
#include <UnitNameCounts.h>

#include <OgreEntity.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

namespace
{
constexpr int kUnitsSide = 200;
constexpr int kUnits = 100;

// Every unit walks its own column between two rows near the edges, to and fro,
// over a flat surface of 1 x 1 cells; neighbours walk the other way.
const char* const kScript = R"(
function Proxy:Init() end
function Proxy:Render() end
function Manager:Init() end
function Unit:Walk()
    local x = self:GetPosition()[1]
    local goals = {{x, 190, 0}, {x, 10, 0}}
    local leg = 1
    while true do
        local goal = goals[leg]
        self:FollowPath(goal[1], goal[2], goal[3])
        if self:OnPosition() then leg = 3 - leg end
        coroutine.yield()
    end
end
)";
}

// One frame of 100 scripted units following surface paths (coroutines,
// motion steps, collision tests over all pairs) at 30 frames a second.
static void BM_UnitsFollowingPaths(benchmark::State& state)
{
    HeadlessSceneRoot root;
    const std::string folder = TestPaths::MakeTempDir("unit-bench");
    std::ofstream(folder + "/Units.lua") << kScript;
    root.AddFolder(TestPaths::SourceDir() + "/resources/Base", "Base");
    root.AddFolder(folder, "Scripts");
    CGlobalTimer clock(Ogre::Root::getSingleton().getTimer());
    ObjectManager::CreateInstance();
    SharedRandom().seed(7);
    UnitNameCounts.clear();

    Ogre::SceneManager* scene = root.GetSceneManager();
    const std::vector<Ogre::Vector3> corners = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 1}, {-0.5f, 0.5f, 1}};
    const Ogre::MeshPtr mesh = MakeTestMesh("UnitMesh", corners, {TestMeshPart{{}, {0, 1, 2, 0, 2, 3}}});
    for (int i = 0; i < kUnits; ++i)
    {
        const std::string name = std::to_string(i);
        const float y = i % 2 ? 190.0f : 10.0f;
        Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode("Dummy" + name, {1.0f + 2 * i, y, 0});
        node->attachObject(scene->createEntity("Mesh" + name, mesh));
    }

    auto controller = std::make_unique<UnitController>();
    controller->SetBuildSurface(false);
    controller->InitLuaState(scene, nullptr, "Units.lua", "UnitSurface.bin");
    CUnitSurface& surface = controller->GetSurface();
    surface.InitGrid(0.0f, 0.0f, kUnitsSide - 1.0f, kUnitsSide - 1.0f, kUnitsSide, kUnitsSide);
    for (int row = 0; row < kUnitsSide; ++row)
        for (int column = 0; column < kUnitsSide; ++column)
            surface.AddNode(row, column, 0.0f);
    surface.LinkNodes();
    surface.GetRandomNodePosition();
    surface.SetValid(true);

    lua_State* L = controller->GetLuaState();
    for (int i = 0; i < kUnits; ++i)
    {
        const std::string name = std::to_string(i);
        lua_getglobal(L, "Manager");
        lua_getfield(L, -1, "AddUnit");
        lua_insert(L, -2);
        lua_pushstring(L, ("Dummy" + name).c_str());
        lua_pushstring(L, ("Mesh" + name).c_str());
        lua_pushstring(L, ("Walker" + name).c_str());
        lua_pushstring(L, "Walk");
        lua_pcall(L, 5, 0, 0);
    }
    if (controller->GetUnitManager()->GetUnits().size() != kUnits)
        state.SkipWithError("units were not made");

    for (auto _ : state)
    {
        clock.total += 1.0 / 30.0;
        clock.delta = 1.0f / 30.0f;
        controller->Update();
    }
    state.counters["units"] = kUnits;
    controller.reset();
    ObjectManager::DestroyInstance();
}
BENCHMARK(BM_UnitsFollowingPaths)->Unit(benchmark::kMicrosecond);
