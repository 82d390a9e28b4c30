#include "ManualDrawCamera.h"

#include <algorithm>

const Ogre::Camera& ManualDrawCamera::With(Ogre::SceneManager* sceneManager, const Ogre::Affine3& view,
                                           const Ogre::Matrix4& projection)
{
    return Instance().Prepare(sceneManager, view, projection);
}

ManualDrawCamera& ManualDrawCamera::Instance()
{
    static ManualDrawCamera* const instance = new ManualDrawCamera();
    return *instance;
}

const Ogre::Camera& ManualDrawCamera::Prepare(Ogre::SceneManager* sceneManager, const Ogre::Affine3& view,
                                              const Ogre::Matrix4& projection)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (std::find(m_Users.begin(), m_Users.end(), sceneManager) == m_Users.end())
    {
        sceneManager->addListener(this);
        m_Users.push_back(sceneManager);
    }
    if (!m_Camera)
        m_Camera = std::make_unique<Ogre::Camera>(Ogre::BLANKSTRING, nullptr);
    m_Camera->setCustomViewMatrix(true, view);
    m_Camera->setCustomProjectionMatrix(true, projection);
    return *m_Camera;
}

void ManualDrawCamera::sceneManagerDestroyed(Ogre::SceneManager* source)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Users.erase(std::remove(m_Users.begin(), m_Users.end(), source), m_Users.end());
    if (m_Users.empty())
        m_Camera.reset();
}
