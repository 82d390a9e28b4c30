#include "CGlowOgre.h"

#include "EngineLog.h"
#include "CRandomBlur.h"
#include "EngineLookups.h"
#include "GlowCover.h"
#include "GlowVisibilityMask.h"
#include "PassAlphaRejection.h"

#include <MaterialFog.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreRenderTarget.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

namespace
{
const char* const kScheme = "Glow";
const char* const kOccluderTechnique = "GlowOccluder";
const char* const kOccluderFragmentProgram = "GlowOccluder/FragmentProgram";

void LogNotImplemented(const char* signature)
{
    LogEngineMessage(FormatString("%s: Not implemented!", signature));
}

const Ogre::FloatRect kWholeGlowPicture(0.0f, 0.0f, 1.0f, 1.0f);

// The viewport starts each drawing from black: nothing but what it draws shows.
bool ClearsToBlack(const Ogre::Viewport& viewport)
{
    const Ogre::ColourValue& background = viewport.getBackgroundColour();
    return viewport.getClearEveryFrame() && (viewport.getClearBuffers() & Ogre::FBT_COLOUR) != 0 &&
           background.r == 0.0f && background.g == 0.0f && background.b == 0.0f;
}

bool HasOccluderTechnique(const Ogre::Material& material)
{
    for (const Ogre::Technique* technique : material.getTechniques())
    {
        if (technique->getName() == kOccluderTechnique)
            return true;
    }
    return false;
}
}

CGlowOgre::CGlowOgre()
    : m_VisibilityMask(TakeGlowVisibilityFlag())
{
}

CGlowOgre::~CGlowOgre()
{
    if (m_RenderTarget)
        m_RenderTarget->removeListener(this);
    if (m_OwnsBit)
        ReleaseGlowVisibilityFlags(m_VisibilityMask);
}

void CGlowOgre::SetVisibilityMask(uint32_t mask)
{
    if (m_OwnsBit)
        ReleaseGlowVisibilityFlags(m_VisibilityMask);
    m_VisibilityMask = mask;
    m_OwnsBit = false;
    if (m_RenderTarget)
        m_RenderTarget->getViewport(0)->setVisibilityMask(mask);
}

void CGlowOgre::InitViewport()
{
    m_RenderTarget->setAutoUpdated(true);
    Ogre::Viewport* viewport = m_RenderTarget->getViewport(0);
    viewport->setVisibilityMask(m_VisibilityMask);
    viewport->setClearEveryFrame(true, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH);
    viewport->setAutoUpdated(true);
    viewport->setMaterialScheme(kScheme);
    m_RenderTarget->addListener(this);
}

void CGlowOgre::postRenderTargetUpdate(const Ogre::RenderTargetEvent& event)
{
    const Ogre::Viewport* viewport = event.source->getViewport(0);
    const Ogre::Camera* camera = viewport->getCamera();
    // The skies are drawn without the visible objects' bounds.
    const bool skies = viewport->getSkiesEnabled() && (m_SceneManager->isSkyBoxEnabled() ||
                                                       m_SceneManager->isSkyDomeEnabled() ||
                                                       m_SceneManager->isSkyPlaneEnabled());
    if (!camera || skies || !ClearsToBlack(*viewport))
    {
        m_Blur->SetContentArea(kWholeGlowPicture);
        return;
    }
    // Two texels round the objects: the rounding of their edges stays inside.
    GlowCover cover(camera->getProjectionMatrix() * Ogre::Matrix4(camera->getViewMatrix(true)),
                    4.0f / float(m_Texture->getWidth()), 4.0f / float(m_Texture->getHeight()));
    // The objects of the glow's bit that this drawing found in view.
    cover.Add(m_SceneManager->getVisibleObjectsBoundsInfo(camera).aabb);
    m_Blur->SetContentArea(cover.TextureArea());
}

void CGlowOgre::AddGlowObject(Ogre::MovableObject* object)
{
    object->setVisibilityFlags(object->getVisibilityFlags() | m_VisibilityMask);
    // Glow objects follow the occluders, which have written their depth by then.
    object->setRenderQueueGroup(Ogre::uint8(object->getRenderQueueGroup() + 1));
    m_GlowObjects.push_back(object);
}

void CGlowOgre::ClearGlowObjects()
{
    for (Ogre::MovableObject* object : m_GlowObjects)
        object->setVisibilityFlags(object->getVisibilityFlags() & ~m_VisibilityMask);
    m_GlowObjects.clear();
}

void CGlowOgre::Update()
{
    // Scenes may have replaced materials since the occluders came.
    for (Ogre::Entity* occluder : m_Occluders)
        AddOccluderTechnique(occluder);
    BlurAndShow();
}

void CGlowOgre::AddGlowRenderFunction(const std::function<void()>&)
{
    LogNotImplemented(__PRETTY_FUNCTION__);
}

void CGlowOgre::SetViewportExtents(float, float, float, float)
{
    LogNotImplemented(__PRETTY_FUNCTION__);
}

void CGlowOgre::SetOptimizationEnabled(bool)
{
    LogNotImplemented(__PRETTY_FUNCTION__);
}

void CGlowOgre::AddOccluder(Ogre::Entity* entity)
{
    if (IsGlowObject(entity))
        return;
    entity->setVisibilityFlags(entity->getVisibilityFlags() | m_VisibilityMask);
    AddOccluderTechnique(entity);
    m_Occluders.push_back(entity);
}

void CGlowOgre::AddOccluderTechnique(Ogre::Entity* entity) const
{
    for (size_t i = 0; i < entity->getNumSubEntities(); ++i)
    {
        const Ogre::MaterialPtr& material = entity->getSubEntity(i)->getMaterial();
        if (HasOccluderTechnique(*material))
            continue;

        Ogre::Technique* first = material->getTechniques().at(0);
        first->setSchemeName("Default");
        const Ogre::Pass* firstPass = first->getPasses().at(0);

        Ogre::Technique* technique = material->createTechnique();
        technique->setName(kOccluderTechnique);
        technique->setSchemeName(kScheme);
        Ogre::Pass* pass = technique->createPass();
        for (const Ogre::TextureUnitState* unit : firstPass->getTextureUnitStates())
        {
            // Cut-out shapes keep their outline in the depth.
            if (!unit->getTextureName().empty())
            {
                pass->createTextureUnitState(unit->getTextureName());
                break;
            }
        }
        const Ogre::Pass* diffuse = FirstPass(*LoadedMaterial("Diffuse", "CGlowOgre::AddOccluder"));
        pass->setVertexProgram(diffuse->getVertexProgramName());
        // The hand-drawn glow's occluder program, which cuts the shape out by
        // the alpha rejection (GL3Plus leaves that to the programs).
        pass->setFragmentProgram(kOccluderFragmentProgram);
        pass->setFog(true, Ogre::FOG_NONE);
        ApplyFogToPass(pass);
        pass->setColourWriteEnabled(false);
        SetPassAlphaRejection(*pass, firstPass->getAlphaRejectFunction(), firstPass->getAlphaRejectValue());
        pass->setDepthBias(m_OccluderDepthBias, 0.0f);
        material->compile();
    }
}
