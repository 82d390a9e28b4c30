// A monument scene on the family's kit under the scene harness, as its host
// lays it out: the family's materials, the content, the scene's values file,
// or one of the test's own made from it.
#pragma once

#include "../Common/FrameworkScene.h"
#include "Lumerant/TestSupport/SceneKits.h"

#include "Common/Tuning/OncePerProcess.h"

#include <HostTestTools.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

struct MonumentScene
{
    SceneHarnessOptions options = Recording();
    // OpenAL reads its configuration once per process: every scene of the
    // program records, so that the first one does not decide it.
    static SceneHarnessOptions Recording()
    {
        SceneHarnessOptions recording;
        recording.recordSound = true;
        return recording;
    }

    // The kit's folder, or a copy the test changed.
    std::string content = SceneKits::FolderOf("SolavineWallpaper");

    // The scene's values file of the kit ("Solavine_values.txt"), without the
    // lines that begin with a dropped prefix, with the added lines.
    MonumentScene& Values(const std::string& valuesFile, const std::vector<std::string>& dropped = {},
                          const std::string& added = "")
    {
        std::ifstream kit(SceneKits::FolderOf("SolavineWallpaper") + "/" + valuesFile);
        std::ostringstream text;
        for (std::string line; std::getline(kit, line);)
        {
            bool drop = false;
            for (const std::string& prefix : dropped)
                drop = drop || line.rfind(prefix, 0) == 0;
            if (!drop)
                text << line << "\n";
        }
        text << added;
        const std::string folder = TestPaths::MakeTempDir("monument-values");
        TestPaths::WriteTextFile(folder + "/test_values.txt", text.str());
        options.folders.push_back(folder);
        options.options["values.txt"] = "test_values.txt";
        return *this;
    }

    // A copy of the kit without the files named (relative to the kit).
    MonumentScene& Without(const std::vector<std::string>& files)
    {
        const std::string copy = TestPaths::MakeTempDir("monument-kit");
        std::filesystem::copy(content, copy, std::filesystem::copy_options::recursive |
                                                 std::filesystem::copy_options::overwrite_existing);
        for (const std::string& file : files)
            std::filesystem::remove(copy + "/" + file);
        content = copy;
        return *this;
    }

    // The loaded scene, or null when it did not load.
    std::unique_ptr<SceneHarness> Load(BaseApplication* application)
    {
        EnterTestWorkingFolder();
        options.folders.push_back("Resources/Base/Materials/Monuments");
        options.AddContentFolder(content);
        auto harness = std::make_unique<SceneHarness>(application, options);
        if (!harness->Load())
            return nullptr;
        return harness;
    }
};

template <typename Scene>
Scene& SceneOf(const SceneHarness& harness)
{
    return *static_cast<Scene*>(harness.App());
}

inline Ogre::Pass* FirstPassOf(const Ogre::MaterialPtr& material)
{
    return material->getTechnique(0)->getPass(0);
}

inline Ogre::Pass* FirstPassOf(Ogre::SceneManager* sceneManager, const std::string& entity, unsigned int sub = 0)
{
    return FirstPassOf(sceneManager->getEntity(entity)->getSubEntity(sub)->getMaterial());
}

// The sum of a pixel's red, green and blue.
inline float Brightness(uint32_t rgb)
{
    return static_cast<float>((rgb >> 16) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF));
}

// Frames in which the camera looks, from where it stands, with a light that
// many degrees to the right of the middle of its view (about the up axis).
inline void FramesBeside(SceneHarness& harness, Ogre::Camera* camera, const Ogre::Vector3& light, float degrees,
                         int frames)
{
    const Ogre::Vector3 eye = camera->getDerivedPosition();
    const Ogre::Vector3 ahead = Ogre::Quaternion(Ogre::Degree(degrees), Ogre::Vector3::UNIT_Z) * (light - eye);
    for (int i = 0; i < frames; ++i)
    {
        camera->getParentSceneNode()->lookAt(eye + ahead, Ogre::Node::TS_WORLD, Ogre::Vector3::NEGATIVE_UNIT_Z);
        harness.Frame();
    }
}

// The mountain-fog values of a process are kept: each test starts as a new process would.
class MonumentTest : public ::testing::Test
{
protected:
    void SetUp() override { ForgetValuesReadOncePerProcess(); }
    void TearDown() override { ForgetValuesReadOncePerProcess(); }
};
