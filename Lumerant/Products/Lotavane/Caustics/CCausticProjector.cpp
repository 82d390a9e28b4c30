#include "Lotavane/Caustics/CCausticProjector.h"

#include "Common/Effects/BrightnessRamp.h"
#include "Lotavane/Pond/PondRenderTextures.h"

#include <BoxInView.h>
#include <EngineLog.h>
#include <GlowVisibilityMask.h>
#include <ManualDraw.h>
#include <MaterialCloning.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>

#include <algorithm>
#include <limits>
#include <tuple>

namespace Lotavane3D
{
namespace
{
constexpr float kCameraDistance = 2000.0f;
const char* const kGreyTexture = "grey.png";

Ogre::Pass* FirstPass(Ogre::Technique* technique)
{
    return technique && technique->getNumPasses() > 0 ? technique->getPass(0) : nullptr;
}

Ogre::Technique* FirstTechnique(const Ogre::MaterialPtr& material)
{
    return material && material->getNumTechniques() > 0 ? material->getTechnique(0) : nullptr;
}
}

CCausticProjector::CCausticProjector()
    : m_causticFlag(TakeGlowVisibilityFlag())
{
}

CCausticProjector::~CCausticProjector()
{
    Release();
}

bool CCausticProjector::Init(int width, int height, float brightStart, float brightStep,
                             Ogre::SceneManager* sceneManager)
{
    m_sceneManager = sceneManager;
    if (!m_causticTexture)
        m_causticTexture = CreateManualRenderTexture(MakeUniqueName("caustic_texture"), width, height);
    if (!m_causticTexture)
    {
        LogEngineMessage("Cannot create caustic texture.");
        return false;
    }
    if (!m_camera)
    {
        m_camera = sceneManager->createCamera(MakeUniqueName("caustic_camera"));
        m_camera->setProjectionType(Ogre::PT_ORTHOGRAPHIC);
        sceneManager->getRootSceneNode()->createChildSceneNode()->attachObject(m_camera);
    }
    AddManualViewport(m_causticTexture->getBuffer()->getRenderTarget(), m_camera, m_baseColour, m_causticFlag);
    if (!CreateBrightTexture(brightStart, brightStep))
    {
        LogEngineMessage("Cannot create custic [bright] texture.");
        return false;
    }
    m_causticMaterial = Ogre::MaterialManager::getSingleton().getByName("Caustic", Ogre::RGN_AUTODETECT);
    if (Ogre::Pass* pass = FirstPass(FirstTechnique(m_causticMaterial)); pass && pass->getNumTextureUnitStates() > 0)
        pass->getTextureUnitState(0)->setTexture(m_brightTexture);
    m_initialised = true;
    return true;
}

bool CCausticProjector::CreateBrightTexture(float brightStart, float brightStep)
{
    // Every texel as opaque as it is bright.
    return FillBrightnessRamp(m_brightTexture, brightStart, brightStep, RampAlpha::AsGrey);
}

void CCausticProjector::AddEntity(Ogre::Entity* entity)
{
    for (size_t i = 0; i < entity->getNumSubEntities(); ++i)
        AddMaterial(entity->getSubEntity(i)->getMaterialName());
}

void CCausticProjector::WatchPlace(const Ogre::Entity* entity)
{
    m_watchedPlaces.push_back(entity);
}

void CCausticProjector::AddMaterial(const std::string& name)
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    Ogre::MaterialPtr material = materials.getByName(name, Ogre::RGN_AUTODETECT);
    if (!material)
        return;
    Ogre::Technique* best = material->getBestTechnique();
    Ogre::Pass* pass = FirstPass(best);
    if (!pass)
        return;
    if (!pass->getTextureUnitState("Caustic"))
    {
        if (best->getPass("Caustic"))
            return;
        if (pass->getNumTextureUnitStates() != 1)
        {
            LogEngineMessage(FormatString("Can't initialize caustic material for \"%s\".", name.c_str()));
            return;
        }
        const Ogre::CompareFunction depthFunction = pass->getDepthFunction();
        const bool forcedSorting = pass->getTransparentSortingForced();
        // The copy would otherwise draw the floor without its own picture.
        const std::string picture = pass->getTextureUnitState(0)->getTextureName();
        CloneMaterialDefaultGroup("BottomCaustic", name);
        material = materials.getByName(name, Ogre::RGN_AUTODETECT);
        if (Ogre::Pass* clone = material ? FirstPass(FirstTechnique(material)) : nullptr)
        {
            if (Ogre::TextureUnitState* diffuse = clone->getTextureUnitState("Diffuse"); diffuse && !picture.empty())
                diffuse->setTextureName(picture);
            clone->setDepthFunction(depthFunction);
            if (forcedSorting)
            {
                clone->setTransparentSortingEnabled(true);
                clone->setTransparentSortingForced(true);
            }
        }
    }
    if (!material)
        return;
    Ogre::Pass* first = FirstPass(material->getBestTechnique());
    if (Ogre::TextureUnitState* unit = first ? first->getTextureUnitState("Caustic") : nullptr)
    {
        if (m_causticTexture)
            unit->setTexture(m_causticTexture);
        unit->setTextureAddressingMode(Ogre::TextureUnitState::TAM_BORDER);
        unit->setTextureBorderColour(Ogre::ColourValue(0.5f, 0.5f, 0.5f, 1.0f));
    }
    else
    {
        LogEngineMessage(FormatString("ERROR: Can't find texture unit \"Caustic\" for material \"%s\".", name.c_str()));
    }
    m_receivers.push_back(material);
    ApplyAttenuationTo(material);
    ApplyBaseColourTo(material);
}

void CCausticProjector::ApplyAttenuation()
{
    for (const Ogre::MaterialPtr& material : m_receivers)
        ApplyAttenuationTo(material);
}

void CCausticProjector::ApplyAttenuationTo(const Ogre::MaterialPtr& material)
{
    Ogre::Technique* technique = FirstTechnique(material);
    if (!technique)
        return;
    if (Ogre::Pass* caustic = technique->getPass("Caustic"))
    {
        caustic->setFog(true, Ogre::FOG_LINEAR, m_baseColour, 0.0f, attenuationStart, attenuationEnd);
        return;
    }
    Ogre::Pass* pass = FirstPass(technique);
    if (pass && pass->getTextureUnitState("Caustic") && pass->hasVertexProgram())
        SetNamedConstantIfExists(pass->getVertexProgramParameters(), "causticAttenParameters",
                                 Ogre::Vector4(attenuationStart, attenuationEnd, 0.0f, 0.0f));
}

void CCausticProjector::SetBaseColour(float r, float g, float b, float a)
{
    m_baseColour = Ogre::ColourValue(r, g, b, a);
    ApplyAttenuation();
    for (const Ogre::MaterialPtr& material : m_receivers)
        ApplyBaseColourTo(material);
}

void CCausticProjector::ApplyBaseColourTo(const Ogre::MaterialPtr& material)
{
    Ogre::Pass* pass = FirstPass(FirstTechnique(material));
    if (pass && pass->getTextureUnitState("Caustic") && pass->hasFragmentProgram())
        SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "causticBaseColor", m_baseColour);
}

Ogre::Matrix4 CCausticProjector::Projection() const
{
    // Twice the camera's window over the texture, the texture's rows from the top.
    Ogre::Matrix4 scale = Ogre::Matrix4::IDENTITY;
    scale[0][0] = 0.5f / projectionWidth;
    scale[1][1] = -0.5f / projectionHeight;
    Ogre::Matrix4 shift = Ogre::Matrix4::IDENTITY;
    shift[0][3] = 0.5f;
    shift[1][3] = 0.5f;
    return shift * scale * Ogre::Matrix4(m_view);
}

void CCausticProjector::UpdateProjection()
{
    if (m_camera)
        m_camera->setOrthoWindow(projectionWidth, projectionHeight);
    const Ogre::Matrix4 projection = Projection();
    for (const Ogre::MaterialPtr& material : m_receivers)
    {
        Ogre::Technique* technique = FirstTechnique(material);
        Ogre::Pass* pass = FirstPass(technique);
        if (!pass || !pass->hasVertexProgram())
            pass = technique ? technique->getPass("Caustic") : nullptr;
        if (pass && pass->hasVertexProgram())
            SetNamedConstantIfExists(pass->getVertexProgramParameters(), "matCausticProjection", projection);
    }
}

Ogre::Viewport* CCausticProjector::CausticViewport() const
{
    return m_causticTexture ? m_causticTexture->getBuffer()->getRenderTarget()->getViewport(0) : nullptr;
}

bool CCausticProjector::TDrawing::operator==(const TDrawing& other) const
{
    const auto tie = [](const TDrawing& d) {
        return std::tie(d.target, d.water, d.waterSurface, d.waterPlace, d.pass, d.lightDirection, d.refraction,
                        d.bottomHeight, d.normalScale, d.projectionWidth, d.projectionHeight, d.mipmapBias,
                        d.baseColour, d.window);
    };
    return tie(*this) == tie(other);
}

void CCausticProjector::Render(const Ogre::Vector3& target, Ogre::Entity* water, uint64_t waterSurface,
                               const CWaterHeightField* field)
{
    Ogre::Viewport* viewport = CausticViewport();
    Ogre::Pass* pass = FirstPass(FirstTechnique(m_causticMaterial));
    if (!viewport || !m_camera)
        return;
    Ogre::SceneNode* node = m_camera->getParentSceneNode();
    node->setPosition(target - kCameraDistance * lightDirection);
    node->lookAt(target, Ogre::Node::TS_WORLD);
    node->_update(true, false);
    m_view = m_camera->getViewMatrix();
    UpdateProjection();
    m_projection = m_camera->getProjectionMatrixWithRSDepth();
    if (!SomeWatchedPlaceIsSeen())
        return;
    const Ogre::FloatRect window = ReadWindow();
    const TDrawing drawing{target,
                           water,
                           waterSurface,
                           water ? water->_getParentNodeFullTransform() : Ogre::Affine3::IDENTITY,
                           pass,
                           lightDirection,
                           refraction,
                           bottomHeight,
                           normalScale,
                           projectionWidth,
                           projectionHeight,
                           m_mipmapBias,
                           m_baseColour,
                           Ogre::Vector4(window.left, window.top, window.right, window.bottom)};
    if (m_drawn && drawing == m_drawing)
        return;
    m_drawing = drawing;
    m_drawn = true;
    viewport->clear(Ogre::FBT_COLOUR | Ogre::FBT_DEPTH | Ogre::FBT_STENCIL, m_baseColour, 1.0f, 0);
    if (!pass || !water || water->getNumSubEntities() == 0)
        return;
    if (pass->hasVertexProgram())
    {
        const Ogre::GpuProgramParametersSharedPtr vertex = pass->getVertexProgramParameters();
        SetNamedConstantIfExists(vertex, "camera_position", Ogre::Vector4(lightDirection.x, lightDirection.y, lightDirection.z, 0.0f));
        SetNamedConstantIfExists(vertex, "vNormalScale", Ogre::Vector4(normalScale, normalScale, 1.0f, 1.0f));
        SetNamedConstantIfExists(vertex, "RefractPerVertexParams", Ogre::Vector4(1.0f, bottomHeight, refraction, 1.0f));
    }
    Ogre::IndexData* cells = LandingCells(field, water, viewport, window);
    if (cells && cells->indexCount == 0)
        return;
    DrawManually(m_sceneManager, water->getSubEntity(0), pass, viewport, m_view, m_projection, nullptr, cells);
}

Ogre::IndexData* CCausticProjector::LandingCells(const CWaterHeightField* field, const Ogre::Entity* water,
                                                 Ogre::Viewport* viewport, const Ogre::FloatRect& window)
{
    if (!field || field->WaterEntity() != water || !field->VerticesUploaded())
        return nullptr;
    const Ogre::Matrix4 worldViewProjection = ManualWorldViewProjection(
        m_sceneManager, viewport, water->_getParentNodeFullTransform(), m_view, m_projection);
    return m_landingCells.Select(*field, worldViewProjection, {normalScale, bottomHeight, refraction}, window);
}

void CCausticProjector::SetReaders(const std::vector<const Ogre::Camera*>& cameras, float lowest, float highest)
{
    m_readers = cameras;
    m_lowestReader = lowest;
    m_highestReader = highest;
}

Ogre::FloatRect CCausticProjector::ReadWindow() const
{
    // Two texels: the receivers' filtering reads one beyond where they look,
    // and a landing as the program reckons it may differ from this one by a
    // rounding.
    const float margin = 4.0f / static_cast<float>(std::max<Ogre::uint32>(
                                    1, std::min(m_causticTexture->getWidth(), m_causticTexture->getHeight())));
    const Ogre::FloatRect whole(-1.0f - margin, -1.0f - margin, 1.0f + margin, 1.0f + margin);
    if (m_readers.empty() || !(m_lowestReader <= m_highestReader))
        return whole;
    float left = std::numeric_limits<float>::max(), top = left;
    float right = std::numeric_limits<float>::lowest(), bottom = right;
    for (const Ogre::Camera* reader : m_readers)
    {
        // The reader's view between the two heights: the points where its
        // corner rays cross them span it.
        const Ogre::Vector3* corners = reader->getWorldSpaceCorners();
        for (int i = 0; i < 4; ++i)
            for (const float height : {m_lowestReader, m_highestReader})
            {
                const Ogre::Vector3& from = corners[i];
                const Ogre::Vector3& to = corners[i + 4];
                const float along = (height - from.z) / (to.z - from.z);
                if (!(along >= 0.0f && along <= 1.0f))
                    return whole;
                const Ogre::Vector3 seen = m_view * (from + (to - from) * along);
                // The receivers look a point up where the light drew the
                // point half as far from its axis.
                const Ogre::Vector4 clip = m_projection * Ogre::Vector4(seen.x * 0.5f, seen.y * 0.5f, seen.z, 1.0f);
                left = std::min(left, clip.x);
                right = std::max(right, clip.x);
                top = std::min(top, clip.y);
                bottom = std::max(bottom, clip.y);
            }
    }
    return Ogre::FloatRect(std::max(left - margin, whole.left), std::max(top - margin, whole.top),
                           std::min(right + margin, whole.right), std::min(bottom + margin, whole.bottom));
}

bool CCausticProjector::SomeWatchedPlaceIsSeen() const
{
    // The pond shows and hides its underwater entities pass by pass, so their
    // places count, not their visibility of the moment. A projector that
    // watches no place cannot tell and always draws.
    return m_watchedPlaces.empty() ||
           std::any_of(m_watchedPlaces.begin(), m_watchedPlaces.end(), [](const Ogre::Entity* entity) {
               return BoxInSomeWindowView(entity->getWorldBoundingBox(true));
           });
}

void CCausticProjector::SetMipmapBias(float bias)
{
    m_mipmapBias = bias;
    Ogre::Pass* pass = FirstPass(FirstTechnique(m_causticMaterial));
    if (pass && pass->hasFragmentProgram())
        SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "mipmapBias", bias);
}

void CCausticProjector::SetEnabled(bool on)
{
    const std::string texture = on && m_causticTexture ? m_causticTexture->getName() : kGreyTexture;
    for (const Ogre::MaterialPtr& material : m_receivers)
    {
        Ogre::Technique* technique = FirstTechnique(material);
        if (!technique)
            continue;
        Ogre::TextureUnitState* unit = nullptr;
        if (Ogre::Pass* caustic = technique->getPass("Caustic"))
            unit = caustic->getNumTextureUnitStates() > 0 ? caustic->getTextureUnitState(0) : nullptr;
        else if (Ogre::Pass* pass = FirstPass(technique))
            unit = pass->getTextureUnitState("Caustic");
        if (unit)
            unit->setTextureName(texture);
        ApplyAttenuationTo(material);
    }
}

void CCausticProjector::Release()
{
    Ogre::TextureManager* textures = Ogre::TextureManager::getSingletonPtr();
    for (Ogre::TexturePtr* texture : {&m_causticTexture, &m_brightTexture})
    {
        if (*texture && textures)
            textures->remove(*texture);
        texture->reset();
    }
    ReleaseGlowVisibilityFlags(m_causticFlag);
    m_causticFlag = 0;
    m_receivers.clear();
    m_watchedPlaces.clear();
    m_causticMaterial.reset();
    m_initialised = false;
    m_drawn = false;
}
}
