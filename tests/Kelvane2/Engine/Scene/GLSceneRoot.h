#pragma once

#include <EngineTestRoot.h>

#include <OgrePrerequisites.h>

#include <cstdint>
#include <string>
#include <vector>

// A 3D-engine root with the GL3Plus render system, the image codecs, one small
// hidden render window with a full-window viewport (mask 3) and a scene manager.
class GLSceneRoot
{
public:
    explicit GLSceneRoot(unsigned int size = 64);

    // Adds a folder as a resource location of group and initialises the group.
    void AddFolder(const std::string& folder, const std::string& group = "General")
    {
        m_Engine.AddFolder(folder, group);
    }

    void RenderFrame();
    // Red, green, blue, alpha bytes of the window, rows from the top.
    std::vector<uint8_t> ReadPixels() const;

    Ogre::RenderWindow* GetWindow() const { return m_Window; }
    Ogre::SceneManager* GetSceneManager() const { return m_SceneManager; }
    Ogre::Camera* GetCamera() const { return m_Camera; }

private:
    EngineTestRoot m_Engine;
    Ogre::RenderWindow* m_Window = nullptr;
    Ogre::SceneManager* m_SceneManager = nullptr;
    Ogre::Camera* m_Camera = nullptr;
};

// Writes text to path (a test fixture).
void WriteTextFile(const std::string& path, const std::string& text);
