#include "Common/Shadows/UnitBlobShadows.h"

#include "Common/Shadows/ProjectedShadowPass.h"
#include "Common/Shadows/ShadowPassInputs.h"

#include <EngineLookups.h>
#include <CTuningControlListener.h>
#include <SetNamedConstantIfExists.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreNode.h>
#include <OgrePass.h>
#include <OgreRenderQueue.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

UnitBlobShadows::UnitBlobShadows() = default;
UnitBlobShadows::~UnitBlobShadows() = default;

bool UnitBlobShadows::Init(Ogre::SceneManager* sceneManager, CTuningControlListener& links, const std::string& entity)
{
    if (!sceneManager->hasEntity(entity))
        return false;
    Ogre::Entity* blob = sceneManager->getEntity(entity);
    const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName("UnitShadow", Ogre::RGN_AUTODETECT);
    Ogre::Pass* pass = FindFirstPass(material);
    if (blob->getNumSubEntities() == 0 || !pass)
        return false;
    material->load();
    Ogre::SubEntity* subEntity = blob->getSubEntity(0);
    const Ogre::Pass* own = FindFirstPass(subEntity->getMaterial());
    if (own && own->getNumTextureUnitStates() > 0 && pass->getNumTextureUnitStates() > 0)
        pass->getTextureUnitState(0)->setTextureName(own->getTextureUnitState(0)->getTextureName());
    subEntity->setMaterial(material);
    blob->setVisible(false);

    // The links may outlive this object: they share the flag, not the object.
    const std::shared_ptr<std::atomic<bool>> retuned = m_Retuned;
    links.AddParameterLink("Units.Shadow.Scale", [pass, retuned](float size) {
        if (pass->hasVertexProgram())
            SetNamedConstantIfExists(pass->getVertexProgramParameters(), "size", size);
        *retuned = true;
    });
    links.AddParameterLink("Units.Shadow.r", "Units.Shadow.g", "Units.Shadow.b",
                           [pass, retuned](float r, float g, float b) {
                               if (pass->hasFragmentProgram())
                                   SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "shadowColor",
                                                            Ogre::ColourValue(r, g, b, 1.0f));
                               *retuned = true;
                           });
    m_Queue = std::make_unique<Ogre::RenderQueue>();
    m_Blob = blob;
    m_Pass = pass;
    return true;
}

void UnitBlobShadows::Draw(ProjectedShadowPass& pass, const std::vector<Ogre::SceneNode*>& figures)
{
    if (!m_Blob)
        return;
    const auto record = [this, &figures](ShadowPassInputs& inputs) {
        if (m_Retuned->exchange(false))
            inputs.Forget();
        for (const Ogre::SceneNode* figure : figures)
            inputs.Add(figure->_getDerivedPosition());
    };
    if (!pass.StartPicture(record))
        return;
    m_Blob->setVisible(true);
    // Brings the blob's renderables up to date; the queue is not drawn.
    m_Queue->clear();
    m_Blob->_updateRenderQueue(m_Queue.get());
    for (const Ogre::SceneNode* figure : figures)
    {
        if (m_Pass->hasVertexProgram())
            SetNamedConstantIfExists(m_Pass->getVertexProgramParameters(), "position", figure->_getDerivedPosition());
        pass.DrawSubEntity(m_Blob->getSubEntity(0), m_Pass);
    }
    m_Blob->setVisible(false);
}
