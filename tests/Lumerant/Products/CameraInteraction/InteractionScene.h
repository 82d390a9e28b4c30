#pragma once

#include <Common/CameraInteraction/CameraInteractionController.h>
#include <Common/CameraInteraction/InteractiveObject.h>
#include <Common/CameraInteraction/ScopedInteractionSetup.h>
#include <Common/LMBaseApplication.h>

#include <CSceneLoader.h>

#include <functional>
#include <string>
#include <vector>

// A scene on the interaction test pack that loads the interaction files the
// test wrote, registers the controller's tuning under "CameraInteractions"
// and runs the controller first in every frame. The scene camera stays; the
// tests hand the pack's cameras to the controller themselves.
class InteractionScene : public LMBaseApplication
{
public:
    bool LoadScene() override
    {
        CSceneLoader loader;
        loader.Load("InteractionTest.SSS", sceneManager);
        return true;
    }
    void InitCameras() override {}
    bool InitScene() override
    {
        for (const std::string& file : files)
            controller.LoadFile(file, sceneManager);
        controller.AddToTuning(&tuning, "CameraInteractions");
        return true;
    }
    void UpdateScene(const Ogre::FrameEvent&) override
    {
        controller.Update();
        if (everyFrame)
            everyFrame();
    }

    std::vector<std::string> files;
    std::function<void()> everyFrame;
    // Made before the controller, so that it goes after it.
    CameraInteractionSystem::ScopedInteractionSetup setup;
    CameraInteractionController controller;
};
