#include "Common/Shadows/ProjectedShadowPass.h"

#include "Common/Tuning/OncePerProcess.h"

#include <EngineLookups.h>
#include <CRandomBlur.h>
#include <EngineLog.h>
#include <ManualDraw.h>
#include <MeshUtil.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderQueue.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>

#include <algorithm>
#include <vector>

namespace
{
const char* const kOwner = "ProjectedShadowPass";
const Ogre::ColourValue kClearGrey(0.5f, 0.5f, 0.5f, 1.0f);

// The bone matrices of a hardware-skinned sub-entity for "boneMatrices"
// (three rows of four floats each): the manual draw hands a program only the
// first world matrix.
void SetBoneMatrices(Ogre::Pass* pass, Ogre::SubEntity* subEntity)
{
    if (!pass->hasVertexProgram())
        return;
    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
    const Ogre::GpuConstantDefinition* bones = parameters->_findNamedConstantDefinition("boneMatrices");
    if (!bones)
        return;
    std::vector<Ogre::Matrix4> matrices(subEntity->getNumWorldTransforms());
    subEntity->getWorldTransforms(matrices.data());
    const size_t rows = std::min<size_t>(3 * matrices.size(), bones->arraySize);
    std::vector<float> values(4 * rows);
    for (size_t row = 0; row < rows; ++row)
        std::copy_n(matrices[row / 3][row % 3], 4, values.begin() + 4 * row);
    parameters->setNamedConstant("boneMatrices", values.data(), rows, 4);
}
}

ProjectedShadowPass::ProjectedShadowPass(Ogre::SceneManager* sceneManager, Ogre::Camera* sceneCamera,
                                         TuningControl* tuning, const Settings& settings)
    : CTuningControlListener(tuning)
    , m_Settings(settings)
    , m_SceneManager(sceneManager)
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    m_ShadowMaterial = materials.getByName("Shadow", Ogre::RGN_AUTODETECT);
    m_SkinningMaterial = materials.getByName("ShadowSkinning", Ogre::RGN_AUTODETECT);
    const std::string missing = FindMissing();
    if (!missing.empty())
    {
        LogEngineMessage(std::string(kOwner) + ": " + missing + "; no projected shadows.");
        return;
    }
    m_Camera = sceneManager->getCamera(settings.camera);
    if (settings.nearClip >= 0.0f)
        m_Camera->setNearClipDistance(settings.nearClip);
    if (settings.farClip >= 0.0f)
        m_Camera->setFarClipDistance(settings.farClip);
    m_ShadowMaterial->load();
    m_SkinningMaterial->load();
    LinkCamera();
    CreateTexture(sceneCamera);
    if (m_Texture && settings.blur)
        CreateBlur();
}

ProjectedShadowPass::~ProjectedShadowPass()
{
    // The blur reads the texture: it goes first. The texture manager would
    // keep the render texture for the life of the program.
    m_Blur.reset();
    if (m_Texture)
        Ogre::TextureManager::getSingleton().remove(m_Texture->getName(), m_Texture->getGroup());
}

std::string ProjectedShadowPass::FindMissing() const
{
    if (!m_SceneManager->hasCamera(m_Settings.camera))
        return "no shadow camera \"" + m_Settings.camera + "\"";
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    for (const char* name : {"Shadow", "ShadowSkinning", "ProjShadowSolid"})
    {
        if (!FindFirstPass(materials.getByName(name, Ogre::RGN_AUTODETECT)))
            return std::string("no material \"") + name + "\" with a pass";
    }
    return std::string();
}

void ProjectedShadowPass::LinkCamera()
{
    Ogre::Camera* camera = m_Camera;
    if (!m_Settings.cameraPrefix.empty())
    {
        const bool degrees = m_Settings.fovInDegrees;
        AddParameterLink(m_Settings.cameraPrefix + "CameraFov", [camera, degrees](float fov) {
            if (fov > 0.0f)
                camera->setFOVy(degrees ? Ogre::Radian(Ogre::Degree(fov)) : Ogre::Radian(fov));
        });
        AddParameterLink(m_Settings.cameraPrefix + "AspectRatio", [camera](float ratio) {
            if (ratio > 0.0f)
                camera->setAspectRatio(ratio);
        });
    }
    if (m_Settings.linkOrthoWindow)
    {
        GetParameter("Shadow.ProjCamera.OrthoWidth", camera->getOrthoWindowWidth());
        GetParameter("Shadow.ProjCamera.OrthoHeight", camera->getOrthoWindowHeight());
        AddParameterLink("Shadow.ProjCamera.OrthoWidth", "Shadow.ProjCamera.OrthoHeight",
                         [camera](float width, float height) {
                             if (width > 0.0f && height > 0.0f)
                                 camera->setOrthoWindow(width, height);
                         });
    }
}

void ProjectedShadowPass::CreateTexture(Ogre::Camera* sceneCamera)
{
    const int width = static_cast<int>(GetParameter(m_Settings.texturePrefix + "Width", m_Settings.defaultSize));
    const int height = static_cast<int>(GetParameter(m_Settings.texturePrefix + "Height", m_Settings.defaultSize));
    // Some render systems draw into no 24-bit format: then one with a padding byte.
    Ogre::PixelFormat format = Ogre::PF_R8G8B8;
    for (Ogre::PixelFormat candidate : {m_Settings.format, Ogre::PF_R8G8B8, Ogre::PF_X8R8G8B8, Ogre::PF_A8R8G8B8})
    {
        if (Ogre::TextureManager::getSingleton().isFormatSupported(Ogre::TEX_TYPE_2D, candidate, Ogre::TU_RENDERTARGET))
        {
            format = candidate;
            break;
        }
    }
    if (width > 0 && height > 0)
        m_Texture = CreateRenderTexture(static_cast<unsigned>(width), static_cast<unsigned>(height), sceneCamera,
                                        format, "renderTexture", false, false);
    if (!m_Texture)
        LogEngineMessage(FormatString("%s: no shadow texture of %i x %i (sizes are powers of two); no projected "
                                      "shadows.",
                                      kOwner, width, height));
}

void ProjectedShadowPass::CreateBlur()
{
    const int size = static_cast<int>(GetParameter(m_Settings.blurPrefix + "ResultTextureSize", 0.0f));
    m_Blur = std::make_unique<CRandomBlur>(m_SceneManager, m_Texture, size, false);
    CRandomBlur* blur = m_Blur.get();
    if (m_Settings.linkTotalBlur)
        AddParameterLink(m_Settings.blurPrefix + "TotalBlur",
                         [blur](float amount) { blur->SetTotalBlur(static_cast<int32_t>(amount)); });
    else
        blur->SetTotalBlur(static_cast<int32_t>(GetParameter(m_Settings.blurPrefix + "TotalBlur", 0.0f)));
}

Ogre::ColourValue ProjectedShadowPass::CasterColour() const
{
    const std::string& prefix = m_Settings.colourPrefix;
    const std::string& scope = m_Settings.colourScope;
    return Ogre::ColourValue(ReadOncePerProcess(scope, *this, prefix + "R", 0.0f),
                             ReadOncePerProcess(scope, *this, prefix + "G", 0.0f),
                             ReadOncePerProcess(scope, *this, prefix + "B", 0.0f), 1.0f);
}

bool ProjectedShadowPass::Clear()
{
    if (!m_Texture)
        return false;
    m_Texture->getBuffer()->getRenderTarget()->getViewport(0)->clear(Ogre::FBT_COLOUR | Ogre::FBT_DEPTH, kClearGrey,
                                                                     1.0f, 0);
    return true;
}

void ProjectedShadowPass::Render(const std::vector<ProjectedShadowCaster>& casters)
{
    if (!Clear())
        return;
    const Ogre::ColourValue colour = CasterColour();
    const float grey = m_Settings.fadeGrey;
    for (const ProjectedShadowCaster& caster : casters)
    {
        const float strength = caster.strength ? caster.strength() : 1.0f;
        if (strength < 0.0f)
            continue;
        Ogre::ColourValue shade = Ogre::ColourValue(grey, grey, grey) * (1.0f - strength) + colour * strength;
        shade.a = 1.0f;
        for (Ogre::Entity* entity : caster.entities)
        {
            if (!m_Settings.skipHiddenEntities || entity->isVisible())
                DrawEntity(entity, shade);
        }
    }
}

void ProjectedShadowPass::DrawEntity(Ogre::Entity* entity, const Ogre::ColourValue& colour)
{
    if (!m_Texture)
        return;
    // Brings animation and skinning up to date; the queue is not drawn.
    Ogre::RenderQueue queue;
    entity->_updateRenderQueue(&queue);
    // Vertices skinned in software are already in place: the plain pass draws them.
    const bool hardwareSkinned = entity->hasSkeleton() && entity->isHardwareAnimationEnabled();
    Ogre::Pass* pass = FindFirstPass(hardwareSkinned ? m_SkinningMaterial : m_ShadowMaterial);
    pass->setAmbient(colour);
    for (Ogre::SubEntity* subEntity : entity->getSubEntities())
    {
        if (hardwareSkinned)
            SetBoneMatrices(pass, subEntity);
        DrawSubEntity(subEntity, pass);
    }
}

void ProjectedShadowPass::DrawSubEntity(Ogre::SubEntity* subEntity, Ogre::Pass* pass)
{
    if (!m_Texture)
        return;
    Ogre::Viewport* viewport = m_Texture->getBuffer()->getRenderTarget()->getViewport(0);
    // Constants set between draws with one pass must reach the program.
    m_SceneManager->_markGpuParamsDirty(Ogre::GPV_ALL);
    DrawManually(m_SceneManager, subEntity, pass, viewport, m_Camera->getViewMatrix(), m_Camera->getProjectionMatrix());
}

Ogre::TexturePtr ProjectedShadowPass::Result()
{
    if (!m_Texture || !m_Blur)
        return m_Texture;
    return m_Blur->Render();
}

Ogre::Matrix4 ProjectedShadowPass::TextureProjection() const
{
    if (!m_Camera)
        return Ogre::Matrix4::IDENTITY;
    return m_Camera->getProjectionMatrix() * m_Camera->getViewMatrix();
}
