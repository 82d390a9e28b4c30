#pragma once

#include "KitGlobeScene.h"

#include "Orbelline/Planes/GlobeCameraPosition.h"
#include "Orbelline/Planes/Plane.h"
#include "Orbelline/Planes/PlaneGroup.h"
#include "Orbelline/Planes/Planes.h"

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

// The kit's globe with the planes layer as the globe scene sets it up: the
// flight values of the scene's values file, a sun node on -Y (so +Y is the
// night side), the planes in render queue 99, and every frame the camera
// position written before the groups are stepped.
class PlanesScene : public KitGlobeScene
{
public:
    bool LoadScene() override
    {
        if (!KitGlobeScene::LoadScene())
            return false;
        Ogre::SceneNode* sun = sceneManager->getRootSceneNode()->createChildSceneNode("bb2_Sun01");
        sun->setPosition(0.0f, -1e6f, 0.0f);
        for (const auto& [name, value] : std::initializer_list<std::pair<const char*, float>>{
                 {"Airplane.Radius.Low", 18900.0f}, {"Airplane.Radius.High", 19000.0f},
                 {"Airplane.Speed.Low", 0.4f}, {"Airplane.Speed.High", 0.5f}, {"Airplane.AngleSpeed", 6.0f},
                 {"Airplane.TraceAlpha", 1.0f}, {"Airplane.TraceTCParam", 1.0f},
                 {"Atmosphere.NightLight.BorderlineStart", -0.1f}, {"Atmosphere.NightLight.BorderlineWidth", 0.2f}})
            tuning.GetParameter(name, value);
        return true;
    }

    bool InitScene() override
    {
        KitGlobeScene::InitScene();
        Orbelline3D::GlobeCameraPosition() = camera->getParentSceneNode()->getPosition();
        planes = std::make_unique<Orbelline3D::CPlanes>(sceneManager, nullptr);
        planes->Init("planes.SSS", &tuning);
        for (Orbelline3D::CPlaneGroup* group : planes->GetGroups())
            for (const auto& plane : group->GetPlanes())
                Orbelline3D::SetRenderQueueGroupRecursive(plane->GetNode(), 99);
        return true;
    }

    void UpdateScene(const Ogre::FrameEvent&) override
    {
        if (!stepping)
            return;
        Orbelline3D::GlobeCameraPosition() = camera->getParentSceneNode()->getPosition();
        for (Orbelline3D::CPlaneGroup* group : planes->GetGroups())
            group->Update();
    }

    void destroyScene() override { planes.reset(); }

    Orbelline3D::CPlaneGroup* Group(const std::string& name) const
    {
        for (Orbelline3D::CPlaneGroup* group : planes->GetGroups())
            if (group->GetName() == name)
                return group;
        return nullptr;
    }

    std::unique_ptr<Orbelline3D::CPlanes> planes;
    bool stepping = true;
};

// The scene under the harness at 480 x 270 on the kit, with further folders and the frame step.
inline std::unique_ptr<SceneHarness> MakePlanesHarness(PlanesScene*& scene,
                                                       const std::vector<std::string>& folders = {},
                                                       float step = 1.0f / 30.0f)
{
    EnterTestWorkingFolder();
    SceneHarnessOptions options;
    options.width = 480;
    options.height = 270;
    options.step = step;
    options.AddContentFolder(TestPaths::BinDir() + "/Resources/OrbellineLite");
    for (const std::string& folder : folders)
        options.folders.push_back(folder);
    scene = new PlanesScene();
    return std::make_unique<SceneHarness>(scene, options);
}
