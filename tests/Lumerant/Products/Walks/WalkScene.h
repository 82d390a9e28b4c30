#pragma once

#include "../Common/FrameworkScene.h"
#include "Lumerant/TestSupport/SceneKits.h"

#include <HostTestTools.h>
#include <UnitController.h>
#include <SceneHarness.h>
#include <TestPaths.h>

#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreTexture.h>
#include <OgreSceneManager.h>

#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// A walk scene under the harness on the kit of its host class, optionally
// with a values file of the test's own: the kit's values without the lines
// that start with one of the dropped prefixes, plus the added lines.
struct WalkScene
{
    std::string hostClass;
    // A copy of the kit to load instead (CopyKitWithout), or empty for the kit itself.
    std::string kit;
    // The kit's values file that Values edits.
    std::string valuesFile = "values.txt";
    SceneHarnessOptions options;

    explicit WalkScene(const std::string& host)
        : hostClass(host)
    {
        // OpenAL reads its configuration once per process: every scene of
        // the program records, so that the first one does not decide it.
        options.recordSound = true;
    }

    WalkScene& Option(const std::string& name, const std::string& value)
    {
        options.options[name] = value;
        return *this;
    }

    WalkScene& Values(const std::vector<std::string>& droppedPrefixes, const std::string& added = "")
    {
        std::ifstream kit(SceneKits::FolderOf(hostClass) + "/" + valuesFile);
        std::ostringstream text;
        for (std::string line; std::getline(kit, line);)
        {
            bool dropped = false;
            for (const std::string& prefix : droppedPrefixes)
                dropped = dropped || line.rfind(prefix, 0) == 0;
            if (!dropped)
                text << line << "\n";
        }
        text << added;
        const std::string folder = TestPaths::MakeTempDir("walk-values");
        TestPaths::WriteTextFile(folder + "/test_values.txt", text.str());
        options.folders.push_back(folder);
        options.options["values.txt"] = "test_values.txt";
        return *this;
    }

    // The loaded scene, or null when it did not load.
    std::unique_ptr<SceneHarness> Load(BaseApplication* application)
    {
        EnterTestWorkingFolder();
        options.AddContentFolder(kit.empty() ? SceneKits::FolderOf(hostClass) : kit);
        auto harness = std::make_unique<SceneHarness>(application, options);
        if (!harness->Load())
            return nullptr;
        return harness;
    }
};

// The colour (red, green, blue) at the middle of an entity as the scene's current camera shows it.
inline std::array<int, 3> ColourAtMiddleOf(const SceneHarness& harness, const std::string& entity)
{
    auto* scene = static_cast<LMBaseApplication*>(harness.App());
    const Ogre::Vector3 middle = scene->sceneManager->getEntity(entity)->getWorldBoundingBox(true).getCenter();
    const auto [x, y] = ScreenPixel(harness, scene->GetCurrentCamera(), middle);
    EXPECT_LT(x, harness.Width()) << entity << " is in sight";
    EXPECT_LT(y, harness.Height()) << entity << " is in sight";
    const uint32_t rgb = harness.PixelAt(std::min(x, harness.Width() - 1), std::min(y, harness.Height() - 1));
    return {static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF)};
}

// A global number of a scene's units' script.
inline double ScriptNumber(const UnitController& controller, const char* name)
{
    lua_State* L = controller.GetLuaState();
    lua_getglobal(L, name);
    const double value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
}

// Red, green, blue and alpha bytes of every pixel of a render texture, rows from the top.
inline std::vector<uint8_t> BytesOf(const Ogre::TexturePtr& texture)
{
    Ogre::HardwarePixelBufferSharedPtr buffer = texture->getBuffer();
    std::vector<uint8_t> bytes(buffer->getWidth() * buffer->getHeight() * 4);
    const Ogre::PixelBox box(buffer->getWidth(), buffer->getHeight(), 1, Ogre::PF_BYTE_RGBA, bytes.data());
    buffer->blitToMemory(box);
    return bytes;
}

// The red channel of every pixel of a render texture, rows from the top.
inline std::vector<int> RedOf(const Ogre::TexturePtr& texture, size_t& width)
{
    width = texture->getBuffer()->getWidth();
    const std::vector<uint8_t> bytes = BytesOf(texture);
    std::vector<int> red;
    for (size_t i = 0; i < bytes.size(); i += 4)
        red.push_back(bytes[i]);
    return red;
}
