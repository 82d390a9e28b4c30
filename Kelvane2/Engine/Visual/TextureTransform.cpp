#include "TextureTransform.h"

#include "EngineLookups.h"
#include "ManualDraw.h"

#include <MaterialCloning.h>
#include <MeshUtil.h>
#include <util.h>

#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRectangle2D.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>

TextureTransform::TextureTransform(Ogre::SceneManager* sceneManager)
    : m_SceneManager(sceneManager)
{
}

TextureTransform::~TextureTransform()
{
    m_Quad.reset();
    RemoveMaterial();
    if (m_Output)
    {
        m_Output->getBuffer()->getRenderTarget()->removeListener(this);
        Ogre::TextureManager::getSingleton().remove(m_Output->getName(),
                                                    Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
    }
}

void TextureTransform::RemoveMaterial()
{
    if (m_Material)
        Ogre::MaterialManager::getSingleton().remove(m_Material);
    m_Material.reset();
}

void TextureTransform::Create(const std::string& materialName, unsigned int width, unsigned int height)
{
    SetMaterial(materialName);
    if (m_Material)
    {
        m_Quad.reset(new Ogre::Rectangle2D(true, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY));
        m_Quad->setCorners(-1.0f, 1.0f, 1.0f, -1.0f);
        m_Quad->setBoundingBox(Ogre::AxisAlignedBox(Ogre::AxisAlignedBox::EXTENT_INFINITE));
        m_Quad->setMaterial(m_Material);
    }

    m_Output = CreateRenderTexture(width, height, FirstCamera(m_SceneManager), Ogre::PF_R8G8B8, "texTransform",
                                   true, false);
    if (!m_Output)
        return;
    Ogre::RenderTarget* target = m_Output->getBuffer()->getRenderTarget();
    target->setAutoUpdated(false);
    target->addListener(this);
    Ogre::Viewport* viewport = target->getViewport(0);
    viewport->setAutoUpdated(true);
    viewport->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
    viewport->setVisibilityMask(0);
}

void TextureTransform::SetMaterial(const std::string& name)
{
    if (!name.empty())
    {
        const std::string cloneName = MakeUniqueName(name);
        if (CloneMaterialDefaultGroup(name, cloneName))
        {
            RemoveMaterial();
            m_Material = Ogre::MaterialManager::getSingleton().getByName(cloneName);
            m_Material->load();
            if (m_Quad)
                m_Quad->setMaterial(m_Material);
        }
    }
    SetSource(m_Source);
}

void TextureTransform::SetSource(const Ogre::TexturePtr& texture)
{
    if (!texture)
        return;
    m_Source = texture;
    if (m_Material)
        FirstPass(*m_Material)->getTextureUnitStates().at(0)->setTexture(texture);
}

void TextureTransform::postRenderTargetUpdate(const Ogre::RenderTargetEvent& event)
{
    if (!m_Quad)
        return;
    Ogre::RenderOperation operation;
    m_Quad->getRenderOperation(operation);
    DrawOperationManually(m_SceneManager, operation, FirstPass(*m_Material), event.source->getViewport(0),
                          Ogre::Affine3::IDENTITY, Ogre::Affine3::IDENTITY, Ogre::Matrix4::IDENTITY);
}
