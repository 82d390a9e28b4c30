#pragma once

#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreRenderObjectListener.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <set>
#include <string>

// While it lives, the texture units of the scene manager's drawn passes that
// name a picture but hold none ("<material> unit <name>"): the engine draws
// them with its warning texture.
class UnitsDrawnWithoutPicture : public Ogre::RenderObjectListener
{
public:
    explicit UnitsDrawnWithoutPicture(Ogre::SceneManager* sceneManager)
        : m_SceneManager(sceneManager)
    {
        m_SceneManager->addRenderObjectListener(this);
    }
    ~UnitsDrawnWithoutPicture() override { m_SceneManager->removeRenderObjectListener(this); }
    UnitsDrawnWithoutPicture(const UnitsDrawnWithoutPicture&) = delete;
    UnitsDrawnWithoutPicture& operator=(const UnitsDrawnWithoutPicture&) = delete;

    void notifyRenderSingleObject(Ogre::Renderable*, const Ogre::Pass* pass, const Ogre::AutoParamDataSource*,
                                  const Ogre::LightList*, bool) override
    {
        for (const Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
        {
            if (unit->getContentType() == Ogre::TextureUnitState::CONTENT_NAMED && !unit->_getTexturePtr())
                units.insert(pass->getParent()->getParent()->getName() + " unit " + unit->getName());
        }
    }

    std::set<std::string> units;

private:
    Ogre::SceneManager* m_SceneManager;
};
