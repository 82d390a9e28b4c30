#include "CFader.h"

#include "CGlobalTimer.h"

#include <EngineLookups.h>

#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgreRectangle2D.h>
#include <OgreRenderQueue.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

#include <cmath>

CFader::CFader(Ogre::SceneManager* sceneManager)
{
    material = Ogre::MaterialManager::getSingleton().getByName("Materials/Fader", Ogre::RGN_AUTODETECT);
    overlay = new Ogre::Rectangle2D(true, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY);
    overlay->setCorners(-1.0f, 1.0f, 1.0f, -1.0f);
    if (material)
        overlay->setMaterial(material);
    overlay->setRenderQueueGroup(Ogre::RENDER_QUEUE_MAX);
    overlay->setBoundingBox(Ogre::AxisAlignedBox(Ogre::AxisAlignedBox::EXTENT_INFINITE));
    overlay->setVisible(false);
    sceneManager->getRootSceneNode()->attachObject(overlay);
}

CFader::~CFader()
{
    if (Ogre::SceneNode* node = overlay->getParentSceneNode())
        node->detachObject(overlay);
    delete overlay;
}

void CFader::Start()
{
    progress = 0.0f;
    overlay->setVisible(true);
    active = true;
    towardsBlack = true;
}

void CFader::Update()
{
    if (!active)
        return;
    CGlobalTimer* engineClock = CGlobalTimer::getSingletonPtr();
    const float step = (engineClock ? engineClock->delta : 0.0f) * clock.speed * speed;
    if (towardsBlack)
    {
        progress += step;
        if (progress >= 1.0f)
        {
            progress = 1.0f;
            towardsBlack = false;
            reachedBlack = true;
            if (onBlack)
                onBlack();
        }
    }
    else
    {
        progress -= step;
        if (!(progress > 0.0f))
        {
            progress = 0.0f;
            active = false;
            overlay->setVisible(false);
        }
    }
    SetAlpha(1.0f - std::cos(progress * 1.5707964f));
}

void CFader::SetAlpha(float alpha)
{
    Ogre::Pass* pass = FindFirstPass(material);
    if (!pass)
        return;
    if (pass->hasFragmentProgram())
    {
        Ogre::GpuProgramParametersSharedPtr params = pass->getFragmentProgramParameters();
        if (params->_findNamedConstantDefinition("vertexColor"))
            params->setNamedConstant("vertexColor", Ogre::ColourValue(0.0f, 0.0f, 0.0f, alpha));
    }
    else if (pass->getNumTextureUnitStates() > 0)
    {
        pass->getTextureUnitState(0)->setAlphaOperation(Ogre::LBX_MODULATE, Ogre::LBS_MANUAL, Ogre::LBS_TEXTURE, alpha,
                                                        1.0f);
    }
}
