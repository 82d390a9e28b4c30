#pragma once

#include <EngineTestRoot.h>

#include <OgrePrerequisites.h>

class CheckedImageCodecs;

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A 3D-engine root with the GL3Plus render system and the image codecs
// (checked as the application checks them), one render window (on the X
// display of the test, normally Xvfb) that is drawn only on request, a scene
// manager, a camera and a full-window viewport with
// visibility mask 3 and a black background, for tests that draw and read
// pixels back. When it goes it also lets go of what the scene code keeps per
// process and an application would release with its scene (the scene
// loader's texture loader and light bits, the fog base programs, the material
// metadata), so that the next test of the process starts from nothing.
class GLRenderRoot
{
public:
    struct WindowOptions;

    // A shown window of the given size.
    static WindowOptions Shown(unsigned int width, unsigned int height);

    // A hidden 64 x 64 window.
    GLRenderRoot();
    explicit GLRenderRoot(const WindowOptions& options);
    ~GLRenderRoot();

    GLRenderRoot(const GLRenderRoot&) = delete;
    GLRenderRoot& operator=(const GLRenderRoot&) = delete;

    // Adds a folder as a resource location of group and initialises the group.
    void AddFolder(const std::string& folder, const std::string& group = "General")
    {
        m_Engine.AddFolder(folder, group);
    }
    // The base materials of the source tree and the fonts the build writes.
    void AddBaseResources();

    // Renders the window without showing it.
    void RenderFrame();
    // Red, green, blue, alpha bytes of the target, rows from the top.
    std::vector<uint8_t> ReadPixels(Ogre::RenderTarget* target) const;
    // The window's pixels.
    std::vector<uint8_t> ReadPixels() const;

    Ogre::RenderWindow* GetWindow() const { return m_Window; }
    Ogre::SceneManager* GetSceneManager() const { return m_SceneManager; }
    Ogre::Camera* GetCamera() const { return m_Camera; }
    Ogre::Viewport* GetViewport() const { return m_Viewport; }

private:
    void Open(const WindowOptions& options);

    EngineTestRoot m_Engine;
    // The application's image checks; goes before the root.
    std::unique_ptr<CheckedImageCodecs> m_ImageCodecs;
    Ogre::RenderWindow* m_Window = nullptr;
    Ogre::SceneManager* m_SceneManager = nullptr;
    Ogre::Camera* m_Camera = nullptr;
    Ogre::Viewport* m_Viewport = nullptr;
};

struct GLRenderRoot::WindowOptions
{
    unsigned int width = 64;
    unsigned int height = 64;
    bool hidden = true;
    const char* title = "Render test";
    const char* cameraName = "Camera";
};

// Whether a pixel of a read-back picture (red, green, blue, alpha bytes) is lit.
bool IsLit(const std::vector<uint8_t>& pixels, unsigned int width, unsigned int x, unsigned int y,
           uint8_t threshold = 64);
