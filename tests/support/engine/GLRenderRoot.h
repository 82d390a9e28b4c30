#pragma once

#include <EngineTestRoot.h>

#include <OgrePrerequisites.h>

#include <cstdint>
#include <string>
#include <vector>

// A 3D-engine root with the GL3Plus render system and the image codecs, one
// render window (on the X display of the test, normally Xvfb) that is drawn
// only on request, a scene manager, a camera and a full-window viewport with
// visibility mask 3 and a black background, for tests that draw and read
// pixels back.
class GLRenderRoot
{
public:
    struct WindowOptions
    {
        unsigned int width;
        unsigned int height;
        bool hidden;
        const char* title;
        const char* cameraName;
    };

    explicit GLRenderRoot(const WindowOptions& options);

    // Adds a folder as a resource location of group and initialises the group.
    void AddFolder(const std::string& folder, const std::string& group = "General")
    {
        m_Engine.AddFolder(folder, group);
    }

    // Renders the window without showing it.
    void RenderFrame();
    // Red, green, blue, alpha bytes of the target, rows from the top.
    std::vector<uint8_t> ReadPixels(Ogre::RenderTarget* target) const;

    Ogre::RenderWindow* GetWindow() const { return m_Window; }
    Ogre::SceneManager* GetSceneManager() const { return m_SceneManager; }
    Ogre::Camera* GetCamera() const { return m_Camera; }
    Ogre::Viewport* GetViewport() const { return m_Viewport; }

private:
    void Open(const WindowOptions& options);

    EngineTestRoot m_Engine;
    Ogre::RenderWindow* m_Window = nullptr;
    Ogre::SceneManager* m_SceneManager = nullptr;
    Ogre::Camera* m_Camera = nullptr;
    Ogre::Viewport* m_Viewport = nullptr;
};
