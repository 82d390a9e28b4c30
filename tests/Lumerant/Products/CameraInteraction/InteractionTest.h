#pragma once

#include "InteractionScene.h"

#include <EntityObject.h>
#include <HostTestTools.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Runs InteractionScene under the harness in a fresh working folder, where
// the interaction files and the values file are written.
class InteractionTest : public ::testing::Test
{
protected:
    void SetUp() override { EnterTestWorkingFolder(); }
    void TearDown() override { m_Harness.reset(); }

    static void WriteText(const std::string& name, const std::string& text) { std::ofstream(name) << text; }

    // Loads the scene with these files; the values file holds the lines given
    // (interactions act from the first camera unless they say otherwise).
    InteractionScene& Start(const std::vector<std::string>& files,
                            const std::string& values = "CameraInteractions.NumCamerasToSkip 0\n")
    {
        WriteText("interaction_values.txt", "Ambient.r 0.5\nAmbient.g 0.5\nAmbient.b 0.5\n" + values);
        SceneHarnessOptions options;
        options.folders.push_back(TestPaths::BinDir() + "/TestData/InteractionTest");
        options.folders.push_back(std::filesystem::current_path().string());
        options.options["values.txt"] = "interaction_values.txt";
        options.width = 480;
        options.height = 270;
        auto* scene = new InteractionScene;
        scene->files = files;
        m_Scene = scene;
        m_Harness = std::make_unique<SceneHarness>(scene, options);
        EXPECT_TRUE(m_Harness->Load());
        return *scene;
    }
    // Writes one interaction file and starts the scene with it.
    InteractionScene& StartWith(const std::string& json,
                                const std::string& values = "CameraInteractions.NumCamerasToSkip 0\n")
    {
        WriteText("test.json", json);
        return Start({"test.json"}, values);
    }

    Ogre::SceneManager* Manager() const { return m_Harness->App()->sceneManager; }
    CameraInteractionController& Controller() const { return m_Scene->controller; }
    Ogre::Camera* Camera(int number) const
    {
        char name[16];
        std::snprintf(name, sizeof(name), "Camera_%02d", number);
        return Manager()->getCamera(name);
    }
    void UseCamera(int number) const { Controller().SetCamera(Camera(number)); }
    CameraInteractionSystem::InteractiveObject* Object(const std::string& name) const
    {
        for (const auto& [id, object] : Controller().GetObjects())
            if (object->GetName() == name)
                return object.get();
        return nullptr;
    }
    Ogre::SceneNode* Node(const std::string& name) const { return Manager()->getSceneNode(name); }
    NodeObject* SceneObject(const std::string& name) const
    {
        return ObjectManager::getSingleton().GetNodeObject(Node(name));
    }
    bool EntityShown(const std::string& name) const
    {
        return ObjectManager::getSingleton().GetEntityObject(Manager()->getEntity(name))->IsVisible();
    }
    void Frame(int count = 1) const { m_Harness->Frame(count); }
    LogCapture& Log() const { return m_Harness->Log(); }

    InteractionScene* m_Scene = nullptr;
    std::unique_ptr<SceneHarness> m_Harness;
};
