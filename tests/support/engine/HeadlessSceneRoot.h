#pragma once

#include <EngineTestRoot.h>

#include <OgreDefaultHardwareBufferManager.h>

#include <string>

// An engine root without render system whose meshes, cameras and materials live
// in system memory, with one scene manager.
class HeadlessSceneRoot
{
public:
    HeadlessSceneRoot();
    ~HeadlessSceneRoot();

    // Adds a folder as a resource location of group and initialises the group.
    void AddFolder(const std::string& folder, const std::string& group = "General")
    {
        m_Root.AddFolder(folder, group);
    }

    Ogre::SceneManager* GetSceneManager() const { return m_SceneManager; }
    Ogre::HardwareBufferManagerBase* GetBuffers() { return &m_Buffers; }

private:
    EngineTestRoot m_Root;
    Ogre::DefaultHardwareBufferManager m_Buffers;
    Ogre::SceneManager* m_SceneManager = nullptr;
};
