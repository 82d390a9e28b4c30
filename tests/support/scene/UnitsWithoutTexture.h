#pragma once

#include <OgreMaterial.h>
#include <OgreMovableObject.h>
#include <OgrePass.h>
#include <OgreRenderObjectListener.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <set>
#include <string>

// While it lives, notes every texture unit that a pass of the scene manager
// draws with but that holds no texture (the engine then binds its warning
// texture): "<material> pass <n> unit <name> on <object>", once each.
class UnitsWithoutTexture : public Ogre::RenderObjectListener
{
public:
    explicit UnitsWithoutTexture(Ogre::SceneManager* sceneManager)
        : m_SceneManager(sceneManager)
    {
        m_SceneManager->addRenderObjectListener(this);
    }
    ~UnitsWithoutTexture() override { m_SceneManager->removeRenderObjectListener(this); }
    UnitsWithoutTexture(const UnitsWithoutTexture&) = delete;
    UnitsWithoutTexture& operator=(const UnitsWithoutTexture&) = delete;

    void notifyRenderSingleObject(Ogre::Renderable* renderable, const Ogre::Pass* pass,
                                  const Ogre::AutoParamDataSource*, const Ogre::LightList*, bool) override
    {
        for (const Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
        {
            if (unit->_getTexturePtr())
                continue;
            const auto* subEntity = dynamic_cast<const Ogre::SubEntity*>(renderable);
            m_Found.insert(pass->getParent()->getParent()->getName() + " pass " + std::to_string(pass->getIndex()) +
                           " unit " + unit->getName() + " on " +
                           (subEntity ? subEntity->getParent()->getName() : std::string("?")));
        }
    }

    const std::set<std::string>& Found() const { return m_Found; }

private:
    Ogre::SceneManager* m_SceneManager;
    std::set<std::string> m_Found;
};
