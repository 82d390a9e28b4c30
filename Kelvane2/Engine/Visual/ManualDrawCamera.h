#pragma once

#include <OgreCamera.h>
#include <OgreSceneManager.h>

#include <memory>
#include <mutex>
#include <vector>

// The camera through which a hand-drawn pass hands its view and projection to
// the pass's programs: a camera of no scene manager, without a node (its
// position is the origin), the matrices its own. The scene manager's own form
// makes one for every draw, a frustum's geometry and material each time; this
// one is kept while some scene manager that drew with it lives, and goes with
// the last of them (before the engine's managers that its frustum uses).
class ManualDrawCamera : public Ogre::SceneManager::Listener
{
public:
    // The kept camera, made when there is none, with the matrices of this
    // draw. The scene manager is one that draws with it.
    static const Ogre::Camera& With(Ogre::SceneManager* sceneManager, const Ogre::Affine3& view,
                                    const Ogre::Matrix4& projection);

    void sceneManagerDestroyed(Ogre::SceneManager* source) override;

private:
    ManualDrawCamera() = default;
    // The one of the process; never destroyed, as scene managers may outlive
    // the process's statics.
    static ManualDrawCamera& Instance();
    const Ogre::Camera& Prepare(Ogre::SceneManager* sceneManager, const Ogre::Affine3& view,
                                const Ogre::Matrix4& projection);

    std::mutex m_Mutex;
    std::unique_ptr<Ogre::Camera> m_Camera;
    // The scene managers this listens to.
    std::vector<Ogre::SceneManager*> m_Users;
};
