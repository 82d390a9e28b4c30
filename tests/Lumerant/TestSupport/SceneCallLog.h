#pragma once

#include <SceneHarness.h>

#include <OgreFrameListener.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace Ogre
{
class Camera;
}

// A family scene that writes down every framework hook it is called through,
// in order, and then runs the scene's own: "LoadScene", "InitCameras",
// "InitScene", "InitSounds", and each frame "beginFrame", "SetCurrentCamera"
// (when it made a camera current), and per window "selectWindow <n>" (n the
// window's place in the order of the windows given), "UpdateScene" or
// "PreUpdateScene" and "postUpdateRenderTextures".
template <typename Scene>
class SceneCallLog : public Scene
{
public:
    // The native windows in the order their numbers are to be written.
    void SetWindows(std::vector<unsigned long> windows) { m_Windows = std::move(windows); }
    const std::vector<std::string>& Calls() const { return m_Calls; }
    void ClearCalls() { m_Calls.clear(); }

    bool LoadScene() override
    {
        m_Calls.push_back("LoadScene");
        return Scene::LoadScene();
    }
    void InitCameras() override
    {
        m_Calls.push_back("InitCameras");
        Scene::InitCameras();
    }
    bool InitScene() override
    {
        m_Calls.push_back("InitScene");
        return Scene::InitScene();
    }
    void InitSounds() override
    {
        m_Calls.push_back("InitSounds");
        Scene::InitSounds();
    }
    void beginFrame() override
    {
        m_Calls.push_back("beginFrame");
        Scene::beginFrame();
    }
    bool SetCurrentCamera(Ogre::Camera* camera) override
    {
        const bool made = Scene::SetCurrentCamera(camera);
        if (made)
            m_Calls.push_back("SetCurrentCamera");
        return made;
    }
    bool selectWindow(unsigned long nativeWindow) override
    {
        const auto found = std::find(m_Windows.begin(), m_Windows.end(), nativeWindow);
        m_Calls.push_back("selectWindow " + std::to_string(found - m_Windows.begin()));
        return Scene::selectWindow(nativeWindow);
    }
    void UpdateScene(const Ogre::FrameEvent& event) override
    {
        m_Calls.push_back("UpdateScene");
        Scene::UpdateScene(event);
    }
    void PreUpdateScene(const Ogre::FrameEvent& event) override
    {
        m_Calls.push_back("PreUpdateScene");
        Scene::PreUpdateScene(event);
    }
    void postUpdateRenderTextures() override
    {
        m_Calls.push_back("postUpdateRenderTextures");
        Scene::postUpdateRenderTextures();
    }

private:
    std::vector<unsigned long> m_Windows;
    std::vector<std::string> m_Calls;
};

// The set-up's hooks in the order the framework calls them (the windows
// selected for the loading screen left out).
inline std::vector<std::string> SetUpCalls(const std::vector<std::string>& calls)
{
    std::vector<std::string> setUp;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(setUp),
                 [](const std::string& call) { return call.rfind("selectWindow", 0) != 0; });
    return setUp;
}

inline std::vector<std::string> SetUpCallOrder()
{
    return {"LoadScene", "InitCameras", "InitScene", "InitSounds"};
}

// The hooks of frames as the framework calls them with the windows: the
// camera step once, then for each window its selection, the frame update
// (the scene's own for the first window, PreUpdateScene for the others) and
// the hook before the window is drawn. The scene's first frame makes its
// first camera current and draws the first window without its render
// textures and that hook (the first-frame flag, cleared once a window is
// drawn).
inline std::vector<std::string> FrameCallOrder(size_t windows, bool firstFrame, int frames = 1)
{
    std::vector<std::string> calls;
    for (int frame = 0; frame < frames; ++frame)
    {
        const bool first = firstFrame && frame == 0;
        calls.push_back("beginFrame");
        if (first)
            calls.push_back("SetCurrentCamera");
        for (size_t window = 0; window < windows; ++window)
        {
            calls.push_back("selectWindow " + std::to_string(window));
            calls.push_back(window == 0 ? "UpdateScene" : "PreUpdateScene");
            if (!first || window > 0)
                calls.push_back("postUpdateRenderTextures");
        }
    }
    return calls;
}

// Checks the scene's log against the framework's order: the set-up, the
// first frame after loading, then two more frames, over the harness's windows.
template <typename Scene>
void ExpectFrameworkCallOrder(SceneHarness& harness, SceneCallLog<Scene>& scene)
{
    EXPECT_EQ(SetUpCalls(scene.Calls()), SetUpCallOrder());
    scene.SetWindows(harness.Windows());
    scene.ClearCalls();
    harness.Frame();
    EXPECT_EQ(scene.Calls(), FrameCallOrder(harness.Windows().size(), true)) << "the first frame";
    scene.ClearCalls();
    harness.Frame(2);
    EXPECT_EQ(scene.Calls(), FrameCallOrder(harness.Windows().size(), false, 2));
}
