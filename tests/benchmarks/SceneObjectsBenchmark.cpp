// Scene objects at the sizes of large scenes: tearing the object manager down
// with all its objects (twice the objects should cost about twice the time),
// and one frame's update of 80,000 objects of which 100 animate (the frame
// should cost the animating objects, not the idle ones, and allocate nothing).
#include "AllocationCounter.h"

#include <NodeObject.h>
#include <ObjectManager.h>

#include <OgreAnimation.h>
#include <OgreDefaultHardwareBufferManager.h>
#include <OgreKeyFrame.h>
#include <OgreLogManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr int kSceneObjectsChildren = 8;

// An engine without render system, one scene manager and the object manager
// on a clock the benchmark sets.
class ObjectScene
{
public:
    ObjectScene()
        : m_Logs(new Ogre::LogManager())
    {
        m_Logs->createLog("ObjectsBenchmark.log", true, false, true);
        m_Root.reset(new Ogre::Root("", "", ""));
        m_Buffers.reset(new Ogre::DefaultHardwareBufferManager());
        m_Scene = m_Root->createSceneManager();
    }

    ~ObjectScene()
    {
        ObjectManager::DestroyInstance();
        m_Root->destroySceneManager(m_Scene);
    }

    // A tree of count nodes (kSceneObjectsChildren children each, as scene files nest
    // them) and the objects of all of them, asked for from the top node.
    void Populate(int count, int animated = 0)
    {
        ObjectManager::CreateInstance();
        ObjectManager& manager = ObjectManager::getSingleton();
        manager.SetSceneManager(m_Scene);
        manager.SetClock([this]() { return std::optional<double>(now); });
        std::vector<Ogre::SceneNode*> nodes;
        nodes.reserve(count);
        nodes.push_back(m_Scene->getRootSceneNode()->createChildSceneNode("Node0"));
        for (int i = 1; i < count; ++i)
            nodes.push_back(nodes[(i - 1) / kSceneObjectsChildren]->createChildSceneNode("Node" + std::to_string(i)));
        // Every count / animated-th node plays a two-second animation.
        for (int i = 0; i < animated; ++i)
            Animate(nodes[static_cast<size_t>(i) * count / animated]);
        manager.GetNodeObject(nodes.front());
        for (int i = 0; i < animated; ++i)
        {
            NodeObject* object = manager.GetNodeObject(nodes[static_cast<size_t>(i) * count / animated]);
            object->StartAnimation(0, 2000, 0.0f, 1.0f, -1, false, false);
        }
    }

    void Clear()
    {
        ObjectManager::DestroyInstance();
        m_Scene->getRootSceneNode()->removeAndDestroyAllChildren();
        m_Scene->destroyAllAnimations();
    }

    double now = 0.0;

private:
    void Animate(Ogre::SceneNode* node)
    {
        Ogre::Animation* animation = m_Scene->createAnimation(node->getName() + "_anim", 2.0f);
        Ogre::NodeAnimationTrack* track = animation->createNodeTrack(0, node);
        for (int key = 0; key <= 60; ++key)
            track->createNodeKeyFrame(key / 30.0f)->setTranslate(Ogre::Vector3(float(key), 0, 0));
        node->getUserObjectBindings().setUserAny("AnimStartTime", Ogre::Any(uint32_t(0)));
        node->getUserObjectBindings().setUserAny("AnimEndTime", Ogre::Any(uint32_t(2000)));
    }

    std::unique_ptr<Ogre::LogManager> m_Logs;
    std::unique_ptr<Ogre::Root> m_Root;
    std::unique_ptr<Ogre::DefaultHardwareBufferManager> m_Buffers;
    Ogre::SceneManager* m_Scene = nullptr;
};
}

// ObjectManager::DestroyInstance with state.range(0) node objects.
static void BM_ObjectManagerTeardown(benchmark::State& state)
{
    ObjectScene scene;
    for (auto _ : state)
    {
        scene.Populate(static_cast<int>(state.range(0)));
        const auto start = std::chrono::steady_clock::now();
        ObjectManager::DestroyInstance();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        scene.Clear();
    }
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ObjectManagerTeardown)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// One frame's ObjectManager::UpdateObjects over state.range(0) node objects
// of which 100 animate.
static void BM_UpdateObjects(benchmark::State& state)
{
    ObjectScene scene;
    scene.Populate(static_cast<int>(state.range(0)), 100);
    ObjectManager& manager = ObjectManager::getSingleton();
    // The first frames that move the animations build the engine's key-frame time tables.
    for (int frame = 0; frame < 2; ++frame)
    {
        scene.now += 1.0 / 60.0;
        manager.UpdateObjects();
    }
    const uint64_t allocationsBefore = AllocationCounter::Count();
    for (auto _ : state)
    {
        scene.now += 1.0 / 60.0;
        manager.UpdateObjects();
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::Count() - allocationsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UpdateObjects)->Arg(10000)->Arg(80000)->Unit(benchmark::kMicrosecond);
