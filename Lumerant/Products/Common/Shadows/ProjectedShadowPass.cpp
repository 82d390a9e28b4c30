#include "Common/Shadows/ProjectedShadowPass.h"

#include "Common/Shadows/PictureArea.h"
#include "Common/Tuning/OncePerProcess.h"

#include <BoxInView.h>
#include <CRandomBlur.h>
#include <EngineLookups.h>
#include <EngineLog.h>
#include <ManualDraw.h>
#include <MeshUtil.h>
#include <ServedViewSize.h>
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
const Ogre::FloatRect kNoArea(0.0f, 0.0f, 0.0f, 0.0f);
const Ogre::FloatRect kWholeArea(0.0f, 0.0f, 1.0f, 1.0f);
}

const Ogre::ColourValue ProjectedShadowPass::kClearGrey(0.5f, 0.5f, 0.5f, 1.0f);

void ProjectedShadowPass::SetBoneMatrices(Ogre::Pass* pass, Ogre::SubEntity* subEntity)
{
    if (!pass->hasVertexProgram())
        return;
    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
    const Ogre::GpuConstantDefinition* bones = parameters->_findNamedConstantDefinition("boneMatrices");
    if (!bones)
        return;
    m_BoneMatrices.resize(subEntity->getNumWorldTransforms());
    subEntity->getWorldTransforms(m_BoneMatrices.data());
    const size_t rows = std::min<size_t>(3 * m_BoneMatrices.size(), bones->arraySize);
    m_BoneValues.resize(4 * rows);
    for (size_t row = 0; row < rows; ++row)
        std::copy_n(m_BoneMatrices[row / 3][row % 3], 4, m_BoneValues.begin() + 4 * row);
    parameters->setNamedConstant("boneMatrices", m_BoneValues.data(), rows, 4);
}

ProjectedShadowPass::ProjectedShadowPass(Ogre::SceneManager* sceneManager, Ogre::Camera* sceneCamera,
                                         TuningControl* tuning, const Settings& settings)
    : CTuningControlListener(tuning)
    , m_Settings(settings)
    , m_SceneManager(sceneManager)
    , m_SceneCamera(sceneCamera)
    , m_Queue(std::make_unique<Ogre::RenderQueue>())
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
    m_CasterColour = CasterColour();
    CreateTexture();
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

void ProjectedShadowPass::CreateTexture()
{
    const int width = static_cast<int>(GetParameter(m_Settings.texturePrefix + "Width", m_Settings.defaultSize));
    const int height = static_cast<int>(GetParameter(m_Settings.texturePrefix + "Height", m_Settings.defaultSize));
    // Some render systems draw into no 24-bit format: then one with a padding byte.
    for (Ogre::PixelFormat candidate : {m_Settings.format, Ogre::PF_R8G8B8, Ogre::PF_X8R8G8B8, Ogre::PF_A8R8G8B8})
    {
        if (Ogre::TextureManager::getSingleton().isFormatSupported(Ogre::TEX_TYPE_2D, candidate, Ogre::TU_RENDERTARGET))
        {
            m_Format = candidate;
            break;
        }
    }
    // Sizes that are no power of two make no texture.
    const auto isPowerOfTwo = [](int size) { return size > 0 && (size & (size - 1)) == 0; };
    if (isPowerOfTwo(width) && isPowerOfTwo(height))
    {
        m_AskedWidth = static_cast<unsigned>(width);
        m_AskedHeight = static_cast<unsigned>(height);
        FitTexture();
    }
    if (!m_Texture)
        LogEngineMessage(FormatString("%s: no shadow texture of %i x %i (sizes are powers of two); no projected "
                                      "shadows.",
                                      kOwner, width, height));
}

void ProjectedShadowPass::FitTexture()
{
    const ServedViewSize view = ServedViewSize::Of(m_SceneCamera);
    const unsigned width = view.FitSide(m_AskedWidth);
    const unsigned height = view.FitSide(m_AskedHeight);
    if (m_Texture && m_Texture->getWidth() == width && m_Texture->getHeight() == height)
        return;
    const Ogre::TexturePtr texture =
        CreateRenderTexture(width, height, m_SceneCamera, m_Format, "renderTexture", false, false);
    if (!texture)
        return;
    if (m_Texture)
        Ogre::TextureManager::getSingleton().remove(m_Texture->getName(), m_Texture->getGroup());
    m_Texture = texture;
    if (m_Blur)
        m_Blur->SetSource(m_Texture);
    // Grey until drawn: a new texture holds whatever its memory held.
    ClearTexture();
    m_Inputs.Forget();
}

void ProjectedShadowPass::CreateBlur()
{
    const int size = static_cast<int>(GetParameter(m_Settings.blurPrefix + "ResultTextureSize", 0.0f));
    // The blurred picture is kept until the picture is drawn again.
    m_Blur = std::make_unique<CRandomBlur>(m_SceneManager, m_Texture, size, true);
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
    m_Inputs.Forget();
    ClearTexture();
    if (m_Blur)
        m_Blur->sourceChanged = true;
    return true;
}

void ProjectedShadowPass::ClearTexture()
{
    m_Texture->getBuffer()->getRenderTarget()->getViewport(0)->clear(Ogre::FBT_COLOUR | Ogre::FBT_DEPTH, kClearGrey,
                                                                     1.0f, 0);
    m_DrawnArea = kNoArea;
}

void ProjectedShadowPass::RecordCasters(ShadowPassInputs& inputs, const std::vector<ProjectedShadowCaster>& casters)
{
    const Ogre::ColourValue& colour = m_CasterColour;
    const float grey = m_Settings.fadeGrey;
    m_Shades.clear();
    for (const ProjectedShadowCaster& caster : casters)
    {
        const float strength = caster.strength ? caster.strength() : 1.0f;
        Ogre::ColourValue shade = Ogre::ColourValue(grey, grey, grey) * (1.0f - strength) + colour * strength;
        // A strength below 0 casts nothing: alpha 0 marks it.
        shade.a = strength < 0.0f ? 0.0f : 1.0f;
        m_Shades.push_back(shade);
        for (Ogre::Entity* entity : caster.entities)
            inputs.Add(entity, shade.a > 0.0f && (!m_Settings.skipHiddenEntities || entity->isVisible()), shade);
    }
}

bool ProjectedShadowPass::StartPicture(const std::function<void(ShadowPassInputs&)>& record)
{
    if (!StartGrey(record))
        return false;
    // What the owner draws is not known here.
    m_DrawnArea = kWholeArea;
    if (m_Blur)
        m_Blur->sourceChanged = true;
    return true;
}

bool ProjectedShadowPass::StartGrey(const std::function<void(ShadowPassInputs&)>& record)
{
    if (!m_Texture || !BoxInSomeWindowView(CameraViewBox(*m_Camera)))
        return false;
    FitTexture();
    m_Inputs.Begin(m_Camera);
    record(m_Inputs);
    if (!m_Inputs.Changed())
        return false;
    ClearTexture();
    return true;
}

void ProjectedShadowPass::Render(const std::vector<ProjectedShadowCaster>& casters)
{
    const Ogre::FloatRect drawnBefore = m_DrawnArea;
    // The picture to draw is the grey already.
    if (!StartGrey([this, &casters](ShadowPassInputs& inputs) { RecordCasters(inputs, casters); }))
        return;
    const Ogre::Matrix4 viewProjection = m_Camera->getProjectionMatrix() * m_Camera->getViewMatrix();
    PictureArea drawn(viewProjection, unsigned(m_Texture->getWidth()), unsigned(m_Texture->getHeight()));
    for (size_t i = 0; i < casters.size(); ++i)
    {
        if (m_Shades[i].a == 0.0f)
            continue;
        for (Ogre::Entity* entity : casters[i].entities)
        {
            const Ogre::AxisAlignedBox& box = entity->getWorldBoundingBox(true);
            if ((!m_Settings.skipHiddenEntities || entity->isVisible()) && BoxReachesIntoView(viewProjection, box))
            {
                drawn.Add(box);
                DrawEntity(entity, m_Shades[i]);
            }
        }
    }
    m_DrawnArea = drawn.Area();
    // Only where the casters are now or were before does the picture differ
    // from the last: the blur draws again what depends on that part alone.
    if (m_Blur)
    {
        m_Blur->SourceChangedWithin(drawnBefore);
        m_Blur->SourceChangedWithin(m_DrawnArea);
    }
}

void ProjectedShadowPass::DrawEntity(Ogre::Entity* entity, const Ogre::ColourValue& colour)
{
    if (!m_Texture)
        return;
    // Brings animation and skinning up to date; the queue is not drawn.
    m_Queue->clear();
    entity->_updateRenderQueue(m_Queue.get());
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
