#include "TextureMixer.h"

#include <EngineException.h>
#include <util.h>

#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRectangle2D.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

TextureMixer::TextureMixer(Ogre::SceneManager* sceneManager, uint32_t visibilityFlags, const std::string& firstTexture,
                           const std::string& secondTexture, float firstScale, float secondScale)
    : m_Quad(new Ogre::Rectangle2D(true, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY))
{
    m_Layers[0].texture = firstTexture;
    m_Layers[0].scale = firstScale;
    m_Layers[1].texture = secondTexture;
    m_Layers[1].scale = secondScale;

    m_Quad->setCorners(-1.0f, 1.0f, 1.0f, -1.0f);
    m_Quad->setVisibilityFlags(visibilityFlags);
    m_Quad->setRenderQueueGroup(Ogre::RENDER_QUEUE_BACKGROUND);
    m_Quad->setBoundingBox(Ogre::AxisAlignedBox(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f));
    sceneManager->getRootSceneNode()->attachObject(m_Quad.get());
}

TextureMixer::~TextureMixer()
{
    m_Quad->detachFromParent();
}

void TextureMixer::Apply()
{
    const std::string name = FormatString("TextureMixer%u", m_MaterialNumber);
    m_Material = Ogre::MaterialManager::getSingleton().getByName(name);
    if (!m_Material)
        ENGINE_EXCEPT(ENGINE_ERR_ITEM_NOT_FOUND, FormatString("Material '%s' not found.", name.c_str()),
                      "TextureMixer::Apply");

    Ogre::Pass* pass = m_Material->getTechnique(0)->getPass(0);
    const Ogre::Pass::TextureUnitStates& units = pass->getTextureUnitStates();
    for (size_t i = 0; i < 2; ++i)
    {
        const Layer& layer = m_Layers[i];
        // The first texture scrolls the other way.
        const float direction = i == 0 ? -1.0f : 1.0f;
        Ogre::TextureUnitState* unit = units.at(i);
        unit->setTextureScale(layer.scale, layer.scale);
        unit->setTextureScroll(layer.scrollU, layer.scrollV);
        unit->setTextureRotate(Ogre::Radian(layer.rotation));
        unit->setScrollAnimation(direction * layer.scrollSpeedU, direction * layer.scrollSpeedV);
        unit->setRotateAnimation(layer.rotationSpeed);
        unit->setTextureName(layer.texture);
    }

    const float factor = static_cast<float>(m_BlendFactor) / 255.0f;
    if (pass->hasFragmentProgram())
    {
        const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
        if (parameters->_findNamedConstantDefinition("factor"))
            parameters->setNamedConstant("factor", factor);
    }
    else
    {
        // Without programs the second unit blends over the first by the factor.
        units[1]->setColourOperationEx(Ogre::LBX_BLEND_MANUAL, Ogre::LBS_TEXTURE, Ogre::LBS_CURRENT,
                                       Ogre::ColourValue::White, Ogre::ColourValue::White, factor);
    }
    m_Quad->setMaterial(m_Material);
}
