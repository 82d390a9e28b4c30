#include "CWaterfallPond.h"

#include "EngineLog.h"
#include "EngineLookups.h"
#include "ManualDraw.h"
#include "ManualRenderTexture.h"
#include "SetNamedConstantIfExists.h"
#include "WaterDepthPass.h"

#include <CGlobalTimer.h>
#include <MaterialCloning.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

#include <algorithm>

CWaterfallPond::CWaterfallPond() = default;

CWaterfallPond::~CWaterfallPond() = default;

void CWaterfallPond::Reset()
{
    LogEngineMessage(FormatString("%s not implemented!", "CWaterfallPond::Reset"));
}

void CWaterfallPond::CloneMaterial(const std::string& baseName)
{
    const std::string name = MakeUniqueName(baseName);
    ::CloneMaterial(baseName, name, Ogre::RGN_DEFAULT);
    m_Material = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
}

void CWaterfallPond::SetEntity(Ogre::Entity* entity)
{
    m_Entity = entity;
    entity->getSubEntities().at(0)->setMaterial(m_Material);
    m_WaterPosition = entity->getParentSceneNode()->_getDerivedPosition();
    UpdateClipPlane();
}

void CWaterfallPond::BindTexture(const char* unitName, const Ogre::TexturePtr& texture) const
{
    if (!m_Material || !texture)
        return;
    if (Ogre::TextureUnitState* unit = FirstPass(*m_Material)->getTextureUnitState(unitName))
        unit->setTexture(texture);
}

void CWaterfallPond::SetBumpTexture(const Ogre::TexturePtr& texture)
{
    m_BumpTexture = texture;
    BindTexture("Bump", texture);
}

void CWaterfallPond::SetDiffuseTexture(const Ogre::TexturePtr& texture)
{
    m_DiffuseTexture = texture;
    BindTexture("Diffuse", texture);
}

void CWaterfallPond::SetReflectionTexture(const Ogre::TexturePtr& texture)
{
    m_ReflectionTexture = texture;
    BindTexture("Reflection", texture);
}

void CWaterfallPond::SetRefractionTexture(const Ogre::TexturePtr& texture)
{
    m_RefractionTexture = texture;
    BindTexture("Refraction", texture);
}

void CWaterfallPond::SetSpecularTexture(const Ogre::TexturePtr& texture)
{
    m_SpecularTexture = texture;
    BindTexture("Specular", texture);
}

Ogre::GpuProgramParametersSharedPtr CWaterfallPond::VertexParameters() const
{
    if (!m_Material)
        return Ogre::GpuProgramParametersSharedPtr();
    const Ogre::Pass* pass = FirstPass(*m_Material);
    return pass->hasVertexProgram() ? pass->getVertexProgramParameters() : Ogre::GpuProgramParametersSharedPtr();
}

Ogre::GpuProgramParametersSharedPtr CWaterfallPond::FragmentParameters() const
{
    if (!m_Material)
        return Ogre::GpuProgramParametersSharedPtr();
    const Ogre::Pass* pass = FirstPass(*m_Material);
    return pass->hasFragmentProgram() ? pass->getFragmentProgramParameters()
                                      : Ogre::GpuProgramParametersSharedPtr();
}

bool CWaterfallPond::CreateDepthTexture(Ogre::SceneManager* sceneManager)
{
    if (!useDepthTexture)
        return false;
    m_SceneManager = sceneManager;
    if (!m_DepthTexture)
    {
        m_DepthTexture = CreateManualRenderTexture(MakeUniqueName("depthTexture"), Ogre::RGN_DEFAULT,
                                                   depthTextureWidth, depthTextureHeight, Ogre::PF_FLOAT16_R);
        if (!m_DepthTexture)
            return false;
        Ogre::RenderTarget* target = m_DepthTexture->getBuffer()->getRenderTarget();
        // The depth pass clears and draws this viewport itself.
        Ogre::Viewport* viewport = target->addViewport(FirstCamera(m_SceneManager), 0, 0.0f, 0.0f, 1.0f, 1.0f);
        viewport->setClearEveryFrame(false, 0);
        viewport->setBackgroundColour(Ogre::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
        viewport->setOverlaysEnabled(false);
        viewport->setAutoUpdated(false);
        target->setAutoUpdated(false);
    }
    BindTexture("Depth", m_DepthTexture);
    m_DepthMaterial = LoadedMaterial("WaterDepth", "CWaterfallPond::CreateDepthTexture");
    return true;
}

void CWaterfallPond::FitDepthTexture(unsigned int width, unsigned int height)
{
    if (!m_DepthTexture || (m_DepthTexture->getWidth() == width && m_DepthTexture->getHeight() == height))
        return;
    const Ogre::TexturePtr old = m_DepthTexture;
    const unsigned int oldWidth = depthTextureWidth;
    const unsigned int oldHeight = depthTextureHeight;
    depthTextureWidth = width;
    depthTextureHeight = height;
    m_DepthTexture.reset();
    if (!CreateDepthTexture(m_SceneManager))
    {
        m_DepthTexture = old;
        depthTextureWidth = oldWidth;
        depthTextureHeight = oldHeight;
        return;
    }
    Ogre::TextureManager::getSingleton().remove(old);
}

void CWaterfallPond::UpdateClipPlane()
{
    m_ClipPlane.normal = Ogre::Vector3::NEGATIVE_UNIT_Z;
    m_ClipPlane.d = m_WaterPosition.z + m_ClipPlaneShift;
}

void CWaterfallPond::RenderDepth(const Ogre::Affine3& view, const Ogre::Matrix4& projection)
{
    Ogre::Viewport* viewport = m_DepthTexture->getBuffer()->getRenderTarget()->getViewport(0);
    viewport->setCamera(camera);
    viewport->clear(Ogre::FBT_COLOUR | Ogre::FBT_DEPTH, Ogre::ColourValue(1.0f, 1.0f, 1.0f, 1.0f), 1.0f, 0);

    Ogre::Pass* pass = FirstPass(*m_DepthMaterial);
    pass->setCullingMode(Ogre::CULL_NONE);
    SetWaterDepthConstants(pass, camera->getDerivedPosition(), m_DepthFactor,
                           m_Entity->getParentSceneNode()->_getDerivedPosition());

    for (Ogre::Entity* entity : m_DepthObjects)
    {
        m_Poses.Update(entity);
        for (Ogre::SubEntity* subEntity : entity->getSubEntities())
            DrawManually(m_SceneManager, subEntity, pass, viewport, view, projection);
    }
}

void CWaterfallPond::RemoveDepthObject(Ogre::Entity* entity)
{
    const auto found = std::find(m_DepthObjects.begin(), m_DepthObjects.end(), entity);
    if (found != m_DepthObjects.end())
        m_DepthObjects.erase(found);
}

bool CWaterfallPond::InView() const
{
    return camera && m_Entity && camera->isVisible(m_Entity->getWorldBoundingBox(true));
}

void CWaterfallPond::Update()
{
    UpdateClipPlane();
    camera->enableCustomNearClipPlane(m_ClipPlane);
    const Ogre::Affine3 view = camera->getViewMatrix();
    const Ogre::Matrix4 projection = camera->getProjectionMatrix();

    Ogre::Matrix4 shiftAndScale;
    shiftAndScale.makeTransform(Ogre::Vector3(m_ProjectionShift.x, -m_ProjectionShift.y, m_ProjectionShift.z),
                                Ogre::Vector3(m_ProjectionScale.x, m_ProjectionScale.y, m_ProjectionScale.z),
                                Ogre::Quaternion::IDENTITY);
    if (useDepthTexture && InView())
        RenderDepth(view, shiftAndScale * projection);

    const float frameTime = CGlobalTimer::getSingletonPtr() ? CGlobalTimer::getSingleton().delta : 0.0f;
    m_BumpLayers.Advance(frameTime);
    m_BumpLayers.SetConstants(VertexParameters());
    if (const Ogre::GpuProgramParametersSharedPtr fragment = FragmentParameters())
        fragment->setNamedConstant("eyePosition", camera->getDerivedPosition());

    camera->disableCustomNearClipPlane();
}
