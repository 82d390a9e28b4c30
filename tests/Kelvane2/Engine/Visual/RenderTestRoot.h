#pragma once

#include <EngineTestRoot.h>

#include <OgreColourValue.h>
#include <OgreRoot.h>

#include <cstdint>
#include <string>
#include <vector>

// A 3D-engine root with the GL3Plus render system and one visible render window
// (on the X display of the test, normally Xvfb), a scene manager, a camera and a
// full-window viewport with mask 3, for tests that draw and read pixels back.
class RenderTestRoot
{
public:
    RenderTestRoot(unsigned int width = 256, unsigned int height = 96);

    // Adds a folder as a resource location of group and initialises the group.
    void AddFolder(const std::string& folder, const std::string& group = "General")
    {
        m_Engine.AddFolder(folder, group);
    }
    // The base materials of the source tree and the fonts the build writes.
    void AddBaseResources();

    // Renders the window without showing it and reads its picture back.
    void RenderFrame();
    // Red, green, blue, alpha bytes, rows from the top.
    std::vector<uint8_t> ReadPixels(Ogre::RenderTarget* target) const;
    std::vector<uint8_t> ReadWindowPixels() const { return ReadPixels(m_Window); }

    Ogre::RenderWindow* GetWindow() const { return m_Window; }
    Ogre::SceneManager* GetSceneManager() const { return m_SceneManager; }
    Ogre::Camera* GetCamera() const { return m_Camera; }
    Ogre::Viewport* GetViewport() const { return m_Viewport; }

private:
    EngineTestRoot m_Engine;
    Ogre::RenderWindow* m_Window = nullptr;
    Ogre::SceneManager* m_SceneManager = nullptr;
    Ogre::Camera* m_Camera = nullptr;
    Ogre::Viewport* m_Viewport = nullptr;
};

// Whether a pixel of a read-back picture (red, green, blue, alpha bytes) is lit.
bool IsLit(const std::vector<uint8_t>& pixels, unsigned int width, unsigned int x, unsigned int y,
           uint8_t threshold = 64);
