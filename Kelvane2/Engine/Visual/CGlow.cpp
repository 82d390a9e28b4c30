#include "CGlow.h"

#include "CRandomBlur.h"
#include "EngineLookups.h"
#include "ManualRenderTexture.h"

#include <MaterialCloning.h>
#include <TruncateToInt.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRectangle2D.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>

#include <algorithm>


CGlow::CGlow() = default;

CGlow::~CGlow()
{
    m_Blur.reset();
    if (m_Texture)
        Ogre::TextureManager::getSingleton().remove(m_Texture->getName(),
                                                    Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
    DestroyQuads();
}

bool CGlow::Init(Ogre::SceneManager* sceneManager, Ogre::Camera* camera, unsigned int width, unsigned int height,
                 int32_t blurSize)
{
    m_SceneManager = sceneManager;
    m_AskedWidth = width;
    m_AskedHeight = height;
    if (!MakeTexture(camera, width, height))
        return false;

    m_Blur.reset(new CRandomBlur(sceneManager, m_Texture, blurSize, false));

    const std::string resultName = MakeUniqueName("BlurResult");
    CloneMaterialDefaultGroup("BlurResult", resultName);
    m_ResultMaterial = LoadedMaterial(resultName, "CGlow::Init");

    m_Initialised = true;
    InitViewport();
    return true;
}

bool CGlow::MakeTexture(Ogre::Camera* camera, unsigned int width, unsigned int height)
{
    Ogre::TexturePtr texture =
        CreateManualRenderTexture(MakeUniqueName("Glow"), Ogre::RGN_DEFAULT, width, height, Ogre::PF_R8G8B8);
    if (!texture)
        return false;
    Ogre::RenderTarget* target = texture->getBuffer()->getRenderTarget();
    if (!target)
    {
        Ogre::TextureManager::getSingleton().remove(texture);
        return false;
    }

    Ogre::Viewport* viewport = target->addViewport(camera);
    viewport->setClearEveryFrame(false, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
    viewport->setBackgroundColour(Ogre::ColourValue(0.0f, 0.0f, 0.0f, 0.0f));
    viewport->setOverlaysEnabled(false);
    viewport->setAutoUpdated(false);
    target->setAutoUpdated(false);

    if (m_Texture)
        Ogre::TextureManager::getSingleton().remove(m_Texture);
    m_Texture = texture;
    m_RenderTarget = target;
    return true;
}

void CGlow::AddToTuningControl(TuningControl* control, const std::string& prefix)
{
    SetTuningControl(control);
    const std::string totalBlur = prefix + ".TotalBlur";
    const std::string numAdds = prefix + ".NumAdds";
    const std::string extents[4] = {prefix + ".ViewportExtents.Left", prefix + ".ViewportExtents.Top",
                                    prefix + ".ViewportExtents.Right", prefix + ".ViewportExtents.Bottom"};
    GetParameter(totalBlur, 10.0f);
    GetParameter(numAdds, 3.0f);
    for (const std::string& name : extents)
        GetParameter(name, 0.1f);

    AddParameterLink(totalBlur, [this](float value) { m_TotalBlur = TruncateToInt(value); });
    AddParameterLink(numAdds, [this](float value) { SetNumAdds(value); });
    AddParameterLink(extents[0], extents[1], extents[2], extents[3],
                     [this](float left, float top, float right, float bottom) {
                         SetViewportExtents(left, top, right, bottom);
                     });
    AddParameterLink(prefix + ".UseAdvancedSettings", [this](float value) { m_Advanced = value != 0.0f; });
    AddParameterLink(prefix + ".Disp", prefix + ".IterNum", prefix + ".StepNum",
                     [this](float displacement, float iterations, float samples) {
                         m_Displacement = displacement;
                         m_Iterations = TruncateToInt(iterations);
                         m_Samples = TruncateToInt(samples);
                     });
    AddParameterLink(prefix + ".UseTextureSpaceOptimization",
                     [this](float value) { SetOptimizationEnabled(value > 0.1f); });
}

void CGlow::AddGlowObjectsRecursive(Ogre::SceneNode* node)
{
    for (Ogre::MovableObject* object : node->getAttachedObjects())
    {
        if (object->getMovableType() == "Entity")
            AddGlowObject(object);
    }
    for (Ogre::Node* child : node->getChildren())
        AddGlowObjectsRecursive(static_cast<Ogre::SceneNode*>(child));
}

void CGlow::DestroyQuads()
{
    for (const std::unique_ptr<Ogre::Rectangle2D>& quad : m_Quads)
    {
        if (Ogre::SceneNode* node = quad->getParentSceneNode())
            node->detachObject(quad.get());
    }
    m_Quads.clear();
}

void CGlow::SetRenderQueueGroup(Ogre::uint8 group)
{
    m_QuadRenderQueueGroup = group;
    for (const std::unique_ptr<Ogre::Rectangle2D>& quad : m_Quads)
        quad->setRenderQueueGroup(group);
}

void CGlow::SetNumAdds(float amount)
{
    DestroyQuads();
    const int32_t count = TruncateToInt(amount);
    for (int32_t i = 0; i < count; ++i)
    {
        std::unique_ptr<Ogre::Rectangle2D> quad(
            new Ogre::Rectangle2D(true, Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY));
        quad->setCorners(-1.0f, 1.0f, 1.0f, -1.0f);
        quad->setMaterial(m_ResultMaterial);
        quad->setRenderQueueGroup(m_QuadRenderQueueGroup);
        quad->setBoundingBox(Ogre::AxisAlignedBox(Ogre::AxisAlignedBox::EXTENT_INFINITE));
        quad->setVisible(false);
        if (m_SceneManager)
            m_SceneManager->getRootSceneNode()->attachObject(quad.get());
        m_Quads.push_back(std::move(quad));
    }
}

void CGlow::RemoveObject(const Ogre::MovableObject* object)
{
    m_GlowObjects.erase(std::remove(m_GlowObjects.begin(), m_GlowObjects.end(), object), m_GlowObjects.end());
    m_Occluders.erase(std::remove(m_Occluders.begin(), m_Occluders.end(), object), m_Occluders.end());
}

bool CGlow::IsGlowObject(const Ogre::MovableObject* object) const
{
    return std::find(m_GlowObjects.begin(), m_GlowObjects.end(), object) != m_GlowObjects.end();
}

void CGlow::ApplyBlurSettings()
{
    if (m_Advanced)
        m_Blur->SetSettings(m_Iterations, m_Samples, m_Displacement);
    else
        m_Blur->SetTotalBlur(m_TotalBlur);
}

void CGlow::BlurAndShow()
{
    ApplyBlurSettings();
    // The glow texture has just been drawn.
    m_Blur->rendered = false;
    const Ogre::TexturePtr blurred = m_Blur->Render();
    m_BlurPassedThrough = blurred == m_Texture;
    FirstPass(*m_ResultMaterial)->getTextureUnitStates().at(0)->setTexture(blurred);
    ShowQuads();
}

bool CGlow::BlurKept() const
{
    return m_BlurPassedThrough || m_Blur->rendered;
}

void CGlow::ShowQuads()
{
    for (const std::unique_ptr<Ogre::Rectangle2D>& quad : m_Quads)
        quad->setVisible(true);
}
