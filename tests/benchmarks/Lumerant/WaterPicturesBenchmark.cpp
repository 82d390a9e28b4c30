// The offscreen pictures of the falling water, of the watermill water, of the
// ice mirror and of the hand-drawn glow for a 1280x720 window on the framework's test pack,
// thirty boxes standing behind (and below and above) the water or before the
// lamps: one update with the water or lamps in view of the camera and one
// with the camera turned away, each followed by a one-pixel read of the
// window so that the drawing is done, paired update by update.
// "out_of_view_ratio" is out of view over in view (the aim: below 0.05);
// "allocations" the heap allocations of an update in view once warm (the
// aim: none).
#include "benchmarks/Lumerant/PictureView.h"

#include <Common/Effects/PlanarIceReflection.h>
#include <Common/Effects/Waterfall.h>
#include <Common/Effects/WatermillWater.h>

#include <CGlowManual.h>
#include <MaterialCloning.h>

#include <TestMesh.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgreRenderTexture.h>
#include <OgreRenderWindow.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
void BM_WaterfallPicturesInAndOutOfView(benchmark::State& state)
{
    PictureView view;
    if (!view.Ready(state))
        return;
    Waterfall waterfall;
    waterfall.Init(view.scene->sceneManager, &view.scene->tuning);
    // The fall faces the camera 1500 ahead of it, before the boxes.
    const std::string water = MakeUniqueName("WaterBenchFall");
    Ogre::MaterialManager::getSingleton().create(water, Ogre::RGN_DEFAULT);
    Ogre::Entity* fall = view.Add(Square(800.0f, water), view.Ahead(1500.0f));
    fall->getParentSceneNode()->setOrientation(view.camera->getDerivedOrientation());
    waterfall.AddWaterfallObject(fall->getName(), "Waterfall.");
    waterfall.refractionObjects = view.boxes;
    view.Measure(state, [&] { waterfall.Update(view.camera); });
}
BENCHMARK(BM_WaterfallPicturesInAndOutOfView)->Unit(benchmark::kMicrosecond);

// The argument is the reflection's blur amount (0: none).
void BM_WatermillWaterPicturesInAndOutOfView(benchmark::State& state)
{
    PictureView view;
    if (!view.Ready(state))
        return;
    view.scene->tuning.SetParameter("Water.ReflectionTexture.Smooth.TotalBlur", float(state.range(0)));
    // A wide surface 1500 ahead, with every box both above and below it.
    Ogre::Entity* surface = view.Add(Square(3000.0f, "BaseWhite"), view.Ahead(1500.0f));
    WatermillWater water;
    water.Initialize(view.scene->sceneManager, surface, view.camera, &view.scene->tuning, "Water");
    water.abovewaterObjects = view.boxes;
    water.underwaterObjects = view.boxes;
    view.Measure(state, [&] { water.Update(); });
}
BENCHMARK(BM_WatermillWaterPicturesInAndOutOfView)->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond);

// An ice floor 1500 ahead mirroring every box, its mirror asked 1024 square
// (the larger of the ice scenes' sizes) and blurred as they blur it; the
// engine updates the mirror as it updates every render texture of a frame.
void BM_PlanarIceReflectionInAndOutOfView(benchmark::State& state)
{
    PictureView view;
    if (!view.Ready(state))
        return;
    for (const char* axis : {"x", "y", "z"})
        view.scene->tuning.SetParameter(std::string("Ice.Bump.ProjectionScale.") + axis, 1.0f);
    const std::string material = MakeUniqueName("BenchIce");
    CloneMaterial("Solid", material, Ogre::RGN_DEFAULT);
    view.Add(Square(3000.0f, material), view.Ahead(1500.0f));
    PlanarIceReflection::Setup setup;
    setup.name = "BenchIce";
    setup.materials = {material};
    setup.materialTemplate = "Ice2";
    setup.textureSize = 1024;
    PlanarIceReflection ice;
    ice.Create(view.scene->sceneManager, view.camera, &view.scene->tuning, view.scene->GetSkyboxEntities(), setup);
    if (!ice.GetTexture())
    {
        state.SkipWithError("no mirror texture");
        return;
    }
    for (Ogre::Entity* box : view.boxes)
        box->addVisibilityFlags(ice.GetVisibilityFlag());
    Ogre::RenderTarget* mirror = ice.GetTexture()->getBuffer()->getRenderTarget();
    view.Measure(state, [mirror] { mirror->update(false); });
}
BENCHMARK(BM_PlanarIceReflectionInAndOutOfView)->Unit(benchmark::kMicrosecond);

// Six lamps just before the boxes glowing in a picture asked 1024 square, blurred
// at 256 (the clock desk's sizes), every box an occluder.
void BM_GlowPictureInAndOutOfView(benchmark::State& state)
{
    PictureView view;
    if (!view.Ready(state))
        return;
    CGlowManual glow;
    if (!glow.Init(view.scene->sceneManager, view.camera, 1024, 1024, 256))
    {
        state.SkipWithError("no glow picture");
        return;
    }
    glow.AddToTuningControl(&view.scene->tuning, "BenchGlow");
    for (int i = 0; i < 6; ++i)
    {
        const Ogre::Vector3 at = view.Ahead(2400.0f) + view.camera->getDerivedRight() * (float(i) - 2.5f) * 200.0f;
        glow.AddGlowObject(view.Add(Box({-40, -40, -40}, {40, 40, 40}, "Solid"), at));
    }
    for (Ogre::Entity* box : view.boxes)
        glow.AddOccluder(box);
    // An object counts as visible by the engine's last viewport, which is the
    // window's in a frame but the blur's between these updates: every flag
    // keeps the lamps and boxes visible to both.
    for (Ogre::MovableObject* object : glow.GetGlowObjects())
        object->setVisibilityFlags(0xFFFFFFFF);
    for (Ogre::Entity* box : view.boxes)
        box->setVisibilityFlags(0xFFFFFFFF);
    view.Measure(state, [&] { glow.Update(); });
}
BENCHMARK(BM_GlowPictureInAndOutOfView)->Unit(benchmark::kMicrosecond);
}
