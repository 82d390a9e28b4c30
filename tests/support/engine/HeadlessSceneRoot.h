#pragma once

#include <EngineTestRoot.h>

#include <OgreDefaultHardwareBufferManager.h>

// An engine root without render system whose meshes, cameras and materials live
// in system memory, with one scene manager.
class HeadlessSceneRoot
{
public:
    HeadlessSceneRoot();
    ~HeadlessSceneRoot();

    Ogre::SceneManager* GetSceneManager() const { return m_SceneManager; }
    Ogre::HardwareBufferManagerBase* GetBuffers() { return &m_Buffers; }

private:
    EngineTestRoot m_Root;
    Ogre::DefaultHardwareBufferManager m_Buffers;
    Ogre::SceneManager* m_SceneManager = nullptr;
};
