// The village pond: "Water01" drawn by the engine's animated water with three
// pictures the village draws itself after every frame update: what lies under
// the water (refraction), what stands above it mirrored in the water plane
// (planar reflection) and the bright objects with their dark occluders
// (specular). Four scene lists say which objects go where.
#include "Villages/Base/VillageBase.h"

#include "Common/TextFiles/EntityListFile.h"

#include <CRandomBlur.h>
#include <CSceneLoader.h>
#include <EngineLog.h>
#include <ManualDraw.h>
#include <ManualRenderTexture.h>
#include <ServedViewSize.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderQueue.h>
#include <OgreRenderTexture.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

namespace
{
const char* const kAutodetect = "OgreAutodetect";
const std::string kVillagePondShadowSuffix = "_shadow";

Ogre::RenderTarget* TargetOf(const Ogre::TexturePtr& texture)
{
    return texture ? texture->getBuffer()->getRenderTarget() : nullptr;
}

// Drawn by hand only: a target the engine would update itself is left alone.
bool DrawnByHand(const Ogre::TexturePtr& texture)
{
    Ogre::RenderTarget* target = TargetOf(texture);
    return target && !target->isAutoUpdated();
}

Ogre::Pass* FirstPassOf(const Ogre::MaterialPtr& material)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return nullptr;
    return material->getTechnique(0)->getPass(0);
}

// The projection with every depth at the far end (0.999), as the framework draws its sky box.
Ogre::Matrix4 FarDepth(Ogre::Matrix4 projection)
{
    projection[2][2] = 0.0f;
    projection[2][3] = 0.999f;
    return projection;
}

void Clear(const Ogre::TexturePtr& texture)
{
    TargetOf(texture)->getViewport(0)->clear(Ogre::FBT_COLOUR | Ogre::FBT_DEPTH, Ogre::ColourValue(0, 0, 0, 1), 1.0f,
                                             0);
}

// Every sub-entity with the pass (its own first pass when null).
void VillagePondDraw(Ogre::SceneManager* sceneManager, Ogre::Entity* entity, Ogre::Pass* pass, Ogre::Viewport* viewport,
          const Ogre::Affine3& view, const Ogre::Matrix4& projection)
{
    for (Ogre::SubEntity* subEntity : entity->getSubEntities())
        if (Ogre::Pass* drawn = pass ? pass : FirstPassOf(subEntity->getMaterial()))
            DrawManually(sceneManager, subEntity, drawn, viewport, view, projection);
}

void SetCullingOff(Ogre::Entity* entity)
{
    for (Ogre::SubEntity* subEntity : entity->getSubEntities())
        if (Ogre::Pass* pass = FirstPassOf(subEntity->getMaterial()))
            pass->setCullingMode(Ogre::CULL_NONE);
}

// Skinned and animated entities are brought up to date before they are drawn;
// the queue itself is never drawn.
void UpdateFirst(const std::vector<Ogre::Entity*>& entities, const std::function<void(Ogre::Entity*)>& draw)
{
    Ogre::RenderQueue queue;
    for (Ogre::Entity* entity : entities)
    {
        entity->_updateRenderQueue(&queue);
        draw(entity);
    }
}

bool IsShadowCopy(const std::string& name)
{
    return name.size() >= 8 && name.compare(name.size() - kVillagePondShadowSuffix.size(), kVillagePondShadowSuffix.size(), kVillagePondShadowSuffix) == 0;
}
}

Ogre::TexturePtr VillageBase::CreateRenderTexture(int width, int height)
{
    const std::string name = FormatString("renderTexture%i", NextUniqueNameNumber());
    const std::string group = Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME;
    Ogre::TexturePtr texture = CreateManualRenderTexture(name, group, width, height, Ogre::PF_R8G8B8);
    // A renderer without 24-bit targets gets the same colours in 32 bits.
    if (!texture)
        texture = CreateManualRenderTexture(name, group, width, height, Ogre::PF_X8R8G8B8);
    if (!texture)
        return texture;
    Ogre::RenderTarget* target = TargetOf(texture);
    Ogre::Viewport* viewport = target->addViewport(camera);
    viewport->setClearEveryFrame(false);
    viewport->setBackgroundColour(Ogre::ColourValue(1.0f, 0.0f, 0.0f, 1.0f));
    viewport->setOverlaysEnabled(false);
    viewport->setAutoUpdated(false);
    target->setAutoUpdated(false);
    return texture;
}

void DestroyRenderTexture(Ogre::TexturePtr& texture)
{
    if (!texture)
        return;
    Ogre::TextureManager::getSingleton().remove(texture->getName(), texture->getGroup());
    texture.reset();
}

bool VillageBase::CreatePondTextures()
{
    // The pond looks its pictures up in the window's space: a texel more
    // than the window has pixels adds nothing to the look.
    const ServedViewSize view = ServedViewSize::Of(camera);
    const auto side = [this](const char* name) {
        return static_cast<unsigned int>(std::max(0.0f, GetParameter(name, 0.0f)));
    };
    m_pondRefractionAsked = {side("Pond.RefractionTexture.Width"), side("Pond.RefractionTexture.Height")};
    m_pondReflectionAsked = {side("Pond.ReflectionTexture.Width"), side("Pond.ReflectionTexture.Height")};
    m_pondDepthAsked = {side("Pond.DepthTexture.Width"), side("Pond.DepthTexture.Height")};
    const ServedViewSize refraction = view.Fit(m_pondRefractionAsked.width, m_pondRefractionAsked.height);
    const ServedViewSize reflection = view.Fit(m_pondReflectionAsked.width, m_pondReflectionAsked.height);
    const ServedViewSize depth = view.Fit(m_pondDepthAsked.width, m_pondDepthAsked.height);
    m_pond.depthTextureWidth = depth.width;
    m_pond.depthTextureHeight = depth.height;
    if (!refraction.width || !refraction.height || !reflection.width || !reflection.height)
    {
        // The engine cannot make a picture without texels: the water shows without them.
        LogEngineMessage("Village pond: the values give its pictures no size; the pond draws without them.");
        return false;
    }
    const int refractionWidth = static_cast<int>(refraction.width);
    const int refractionHeight = static_cast<int>(refraction.height);
    const int reflectionWidth = static_cast<int>(reflection.width);
    const int reflectionHeight = static_cast<int>(reflection.height);
    if (!m_refractionTexture && !(m_refractionTexture = CreateRenderTexture(refractionWidth, refractionHeight)))
        return false;
    if (!m_reflectionTexture && !(m_reflectionTexture = CreateRenderTexture(reflectionWidth, reflectionHeight)))
    {
        DestroyRenderTexture(m_refractionTexture);
        return false;
    }
    if (!m_specularTexture && !(m_specularTexture = CreateRenderTexture(reflectionWidth, reflectionHeight)))
    {
        DestroyRenderTexture(m_refractionTexture);
        DestroyRenderTexture(m_reflectionTexture);
        return false;
    }
    if (!m_pond.CreateDepthTexture(sceneManager))
    {
        DestroyRenderTexture(m_refractionTexture);
        DestroyRenderTexture(m_reflectionTexture);
        DestroyRenderTexture(m_specularTexture);
        return false;
    }
    return true;
}

bool VillageBase::RefitPondTexture(Ogre::TexturePtr& texture, const ServedViewSize& size)
{
    if (!texture || (texture->getWidth() == size.width && texture->getHeight() == size.height))
        return false;
    Ogre::TexturePtr made = CreateRenderTexture(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!made)
        return false;
    DestroyRenderTexture(texture);
    texture = made;
    return true;
}

bool VillageBase::frameStarted(const Ogre::FrameEvent&)
{
    const ServedViewSize view = ServedViewSize::Of(camera);
    const ServedViewSize reflection = view.Fit(m_pondReflectionAsked.width, m_pondReflectionAsked.height);
    const bool refracted =
        RefitPondTexture(m_refractionTexture, view.Fit(m_pondRefractionAsked.width, m_pondRefractionAsked.height));
    const bool reflected = RefitPondTexture(m_reflectionTexture, reflection);
    if (RefitPondTexture(m_specularTexture, reflection))
        m_pond.SetSpecularTexture(m_specularTexture);
    if (refracted || reflected)
        SetupPondTargets();
    if (refracted)
        m_pond.SetRefractionTexture(m_refractionTexture);
    if (reflected && m_reflectionBlur)
        m_reflectionBlur->SetSource(m_reflectionTexture);
    else if (reflected)
        m_pond.SetReflectionTexture(m_reflectionTexture);
    const ServedViewSize depth = view.Fit(m_pondDepthAsked.width, m_pondDepthAsked.height);
    m_pond.FitDepthTexture(depth.width, depth.height);
    return true;
}

void VillageBase::SetupPondTargets()
{
    const std::pair<const Ogre::TexturePtr*, uint32_t> targets[] = {{&m_reflectionTexture, m_aboveWaterMask},
                                                                     {&m_refractionTexture, m_underWaterMask}};
    for (const auto& [texture, mask] : targets)
    {
        Ogre::RenderTarget* target = TargetOf(*texture);
        if (!target)
            continue;
        target->setAutoUpdated(false);
        target->removeAllListeners();
        Ogre::Viewport* viewport = target->getViewport(0);
        viewport->setClearEveryFrame(false);
        viewport->setAutoUpdated(false);
        viewport->setVisibilityMask(mask);
    }
}

void VillageBase::InitWater()
{
    if (!sceneManager->hasEntity("Water01"))
        return;
    m_waterEntity = sceneManager->getEntity("Water01");
    const bool planar = m_waterReflectionsEnabled && GetParameter("Pond.UsePlanarReflectionTexture", 0.0f) > 0.99f;
    const float shift = GetParameter("Pond.ClipPlaneShift", 0.0f);
    const Ogre::Vector3 position = m_waterEntity->getParentSceneNode()->_getDerivedPosition();
    m_waterPlane = Ogre::Plane(Ogre::Vector3::UNIT_Z, position);
    m_clipPlane = Ogre::Plane(Ogre::Vector3::UNIT_Z, position - Ogre::Vector3(0.0f, 0.0f, shift));
    m_pond.CloneMaterial(planar ? "BrightholmWaterSpec" : "BrightholmWater");
    m_pond.SetEntity(m_waterEntity);

    CSceneLoader loader;
    std::string resolved;
    if (loader.LoadTexture("bump.dds", resolved))
    {
        m_bumpTexture = Ogre::TextureManager::getSingleton().getByName("bump.dds", kAutodetect);
        m_pond.SetBumpTexture(m_bumpTexture);
    }
    if (CreatePondTextures())
        Ogre::Root::getSingleton().addFrameListener(this);
    SetupPondTargets();
    ReadPondLists();
    for (const char* hidden : {"Water02", "Bottom01"})
        if (sceneManager->hasEntity(hidden))
            sceneManager->getEntity(hidden)->setVisible(false);
    if (loader.LoadTexture("Environment.dds", resolved))
    {
        m_environmentTexture = Ogre::TextureManager::getSingleton().getByName("Environment.dds", kAutodetect);
        m_pond.SetEnvironmentTexture(m_environmentTexture);
    }
    m_pond.useEnvironmentTexture = GetParameter("Pond.UseEnvironmentTexture", 0.0f) != 0.0f;
    m_pond.simpleDiffuseWater = GetParameter("Pond.UseSimpleDiffuseWater", 0.0f) != 0.0f;
    GetParameter("Pond.UsePixelShaders", 0.0f);
    m_pond.useDepthTexture = GetParameter("Pond.UseDepthTexture", 0.0f) != 0.0f;
    m_pond.usePlanarReflection = planar;
    m_pond.SetRefractionTexture(m_refractionTexture);
    m_pond.SetSpecularTexture(m_specularTexture);

    delete m_reflectionBlur;
    m_reflectionBlur = nullptr;
    if (m_reflectionTexture)
    {
        m_reflectionBlur = new CRandomBlur(sceneManager, m_reflectionTexture,
                                           static_cast<int32_t>(GetParameter("Pond.ReflectionTexture.Smooth.Size", 0.0f)),
                                           false);
        CRandomBlur* blur = m_reflectionBlur;
        AddParameterLink("Pond.ReflectionTexture.Smooth.TotalBlur",
                         [blur](float amount) { blur->SetTotalBlur(static_cast<int32_t>(amount)); });
    }
    m_pond.SetTuningControl(&tuning);
    m_pond.AddToTuning("Pond");
}

void VillageBase::ReadPondLists()
{
    // Required wherever there is a pond: a missing list stops the set-up.
    for (const char* file : {"Underwater.txt", "Abovewater.txt", "SpecularObjects.txt", "SpecularOccluders.txt"})
        LoadStringsFromFile(file);
    const auto fill = [this](const char* file, std::vector<Ogre::Entity*>& list,
                             const std::function<bool(Ogre::Entity*)>& take) {
        if (!list.empty())
            return;
        EntityListFile(file).ForEachEntity(sceneManager, [&](Ogre::Entity* entity, const std::string&) {
            if (take(entity))
                list.push_back(entity);
        });
    };
    fill("Underwater.txt", m_underwaterEntities, [this](Ogre::Entity* entity) {
        entity->setVisibilityFlags(entity->getVisibilityFlags() | m_underWaterMask);
        m_pond.AddDepthObject(entity);
        return true;
    });
    fill("Abovewater.txt", m_abovewaterEntities, [this](Ogre::Entity* entity) {
        entity->setVisibilityFlags(entity->getVisibilityFlags() | m_aboveWaterMask);
        // Mirrored drawing turns the winding round.
        for (Ogre::SubEntity* subEntity : entity->getSubEntities())
            for (Ogre::Technique* technique : subEntity->getMaterial()->getTechniques())
                for (Ogre::Pass* pass : technique->getPasses())
                    pass->setCullingMode(Ogre::CULL_NONE);
        return true;
    });
    fill("SpecularObjects.txt", m_specularObjects, [](Ogre::Entity*) { return true; });
    // The projection shadows' copies make no highlights dark.
    fill("SpecularOccluders.txt", m_specularOccluders,
         [](Ogre::Entity* entity) { return !IsShadowCopy(entity->getName()); });
}

namespace
{
// The diagonal scale of every pond pass.
Ogre::Matrix4 PondScale(const CTuningControlListener& tuning)
{
    Ogre::Matrix4 scale = Ogre::Matrix4::IDENTITY;
    scale[0][0] = tuning.GetParameter("Pond.All.ProjectionScale.x", 0.0f);
    scale[1][1] = tuning.GetParameter("Pond.All.ProjectionScale.y", 0.0f);
    scale[2][2] = tuning.GetParameter("Pond.All.ProjectionScale.z", 0.0f);
    return scale;
}
}

WaterLookupArea VillageBase::PondLookupArea(const Ogre::Matrix4& pondScale, float shift,
                                            const Ogre::TexturePtr& picture) const
{
    const Ogre::Vector4& scale = m_pond.GetProjectionScale();
    const Ogre::Vector4& moved = m_pond.GetProjectionShift();
    const bool plain = pondScale[0][0] == 1.0f && pondScale[1][1] == 1.0f && scale.x == 1.0f && scale.y == 1.0f &&
                       moved.x == 0.0f && moved.y == 0.0f;
    Ogre::Camera* sceneCamera = GetCurrentCamera();
    if (!plain || !m_waterEntity || !sceneCamera)
        return WaterLookupArea();
    const Ogre::Matrix4 viewProjection = sceneCamera->getProjectionMatrix() * Ogre::Matrix4(sceneCamera->getViewMatrix());
    return WaterLookupArea::Of(m_waterEntity->getWorldBoundingBox(true), viewProjection, shift, picture->getWidth(),
                               picture->getHeight());
}

Ogre::Camera* VillageBase::SaveCamera()
{
    Ogre::Camera* sceneCamera = GetCurrentCamera();
    m_savedCustomProjection = sceneCamera->isCustomProjectionMatrixEnabled();
    m_savedProjection = sceneCamera->getProjectionMatrix();
    return sceneCamera;
}

Ogre::Camera* VillageBase::SaveCameraAndMirror()
{
    Ogre::Camera* sceneCamera = SaveCamera();
    sceneCamera->enableReflection(m_waterPlane);
    return sceneCamera;
}

void VillageBase::RenderPondRefraction()
{
    if (!m_pond.refractionParameters || !DrawnByHand(m_refractionTexture))
        return;
    Ogre::Camera* sceneCamera = GetCurrentCamera();
    const Ogre::Affine3 view = sceneCamera->getViewMatrix();
    const Ogre::Matrix4 projection = PondScale(*this) * sceneCamera->getProjectionMatrix();
    Clear(m_refractionTexture);
    Ogre::Viewport* viewport = TargetOf(m_refractionTexture)->getViewport(0);
    UpdateFirst(m_underwaterEntities, [&](Ogre::Entity* entity) {
        VillagePondDraw(sceneManager, entity, nullptr, viewport, view, projection);
    });
    ++m_pondPassCounts[0];
}

void VillageBase::RenderPondReflection()
{
    if (!m_pond.usePlanarReflection || !DrawnByHand(m_reflectionTexture))
        return;
    const Ogre::Matrix4 scale = PondScale(*this);
    // A blur that changed the last picture may spread any of its texels.
    const WaterLookupArea area = m_reflectionShownUnblurred
                                     ? PondLookupArea(scale, m_pond.GetReflectionIntensity(), m_reflectionTexture)
                                     : WaterLookupArea();
    Ogre::Camera* sceneCamera = SaveCameraAndMirror();
    const Ogre::Affine3 view = sceneCamera->getViewMatrix();
    const Ogre::Matrix4 viewProjection = scale * m_savedProjection * Ogre::Matrix4(view);
    Ogre::Matrix4 sky = FarDepth(m_savedProjection);
    sceneCamera->enableCustomNearClipPlane(m_clipPlane);
    Ogre::Matrix4 oblique;
    CalcObliqueProjection(oblique, sceneCamera, m_clipPlane);
    sky = scale * sky;
    oblique = scale * oblique;

    Clear(m_reflectionTexture);
    Ogre::Viewport* viewport = TargetOf(m_reflectionTexture)->getViewport(0);
    area.BeginDrawing(viewport);
    for (Ogre::Entity* skybox : GetSkyboxEntities())
    {
        SetCullingOff(skybox);
        VillagePondDraw(sceneManager, skybox, nullptr, viewport, view, sky);
    }
    std::vector<Ogre::Entity*> seen;
    for (Ogre::Entity* entity : m_abovewaterEntities)
    {
        const Ogre::AxisAlignedBox& bounds = entity->getWorldBoundingBox(true);
        if (sceneCamera->isVisible(bounds) && area.MayShow(bounds, viewProjection))
            seen.push_back(entity);
    }
    UpdateFirst(seen, [&](Ogre::Entity* entity) { VillagePondDraw(sceneManager, entity, nullptr, viewport, view, oblique); });
    WaterLookupArea::EndDrawing();

    sceneCamera->disableCustomNearClipPlane();
    sceneCamera->setCustomProjectionMatrix(m_savedCustomProjection, m_savedProjection);
    sceneCamera->disableReflection();
    const Ogre::TexturePtr shown = m_reflectionBlur ? m_reflectionBlur->Render() : m_reflectionTexture;
    m_reflectionShownUnblurred = shown == m_reflectionTexture;
    m_pond.SetReflectionTexture(shown);
    ++m_pondPassCounts[1];
}

void VillageBase::RenderPondSpecular()
{
    if (!m_specularTexture)
        return;
    const Ogre::Matrix4 scale = PondScale(*this);
    // The pond reads the highlights where it lies, unshifted.
    const WaterLookupArea area = PondLookupArea(scale, 0.0f, m_specularTexture);
    Ogre::Camera* sceneCamera = SaveCameraAndMirror();
    const Ogre::Affine3 view = sceneCamera->getViewMatrix();
    const Ogre::Matrix4 viewProjection = scale * m_savedProjection * Ogre::Matrix4(view);
    Ogre::Matrix4 oblique;
    CalcObliqueProjection(oblique, sceneCamera, m_clipPlane);
    const Ogre::Matrix4 projection = scale * oblique;
    const auto shows = [&](Ogre::Entity* entity) {
        return area.MayShow(entity->getWorldBoundingBox(true), viewProjection);
    };

    Clear(m_specularTexture);
    Ogre::Viewport* viewport = TargetOf(m_specularTexture)->getViewport(0);
    area.BeginDrawing(viewport);
    for (Ogre::Entity* entity : m_specularObjects)
    {
        if (!shows(entity))
            continue;
        SetCullingOff(entity);
        VillagePondDraw(sceneManager, entity, nullptr, viewport, view, projection);
    }
    Ogre::Pass* black = FirstPassOf(Ogre::MaterialManager::getSingleton().getByName("BlackMaterial"));
    std::vector<Ogre::Entity*> occluders;
    std::copy_if(m_specularOccluders.begin(), m_specularOccluders.end(), std::back_inserter(occluders), shows);
    if (black)
        UpdateFirst(occluders,
                    [&](Ogre::Entity* entity) { VillagePondDraw(sceneManager, entity, black, viewport, view, projection); });
    WaterLookupArea::EndDrawing();

    sceneCamera->setCustomProjectionMatrix(m_savedCustomProjection, m_savedProjection);
    sceneCamera->disableReflection();
    ++m_pondPassCounts[2];
}

void VillageBase::preRenderTargetUpdate(const Ogre::RenderTargetEvent& event)
{
    const bool reflection = event.source == TargetOf(m_reflectionTexture);
    if (!reflection && event.source != TargetOf(m_refractionTexture))
        return;
    // Read once per process, as the scene's listener always did.
    static const Ogre::Matrix4 scale = PondScale(*this);
    Ogre::Camera* sceneCamera = SaveCamera();
    Ogre::Viewport* viewport = event.source->getViewport(0);
    viewport->setCamera(sceneCamera);
    if (reflection)
    {
        Clear(m_reflectionTexture);
        sceneCamera->enableReflection(m_waterPlane);
        const Ogre::Affine3 view = sceneCamera->getViewMatrix();
        const Ogre::Matrix4 sky = scale * FarDepth(sceneCamera->getProjectionMatrix());
        for (Ogre::Entity* skybox : GetSkyboxEntities())
        {
            for (Ogre::SubEntity* subEntity : skybox->getSubEntities())
                if (Ogre::Pass* pass = FirstPassOf(subEntity->getMaterial()))
                {
                    pass->setCullingMode(Ogre::CULL_NONE);
                    pass->setPolygonModeOverrideable(false);
                }
            VillagePondDraw(sceneManager, skybox, nullptr, viewport, view, sky);
        }
        if (!m_savedCustomProjection)
        {
            sceneCamera->enableCustomNearClipPlane(m_clipPlane);
        }
        else
        {
            Ogre::Matrix4 oblique;
            CalcObliqueProjection(oblique, sceneCamera, m_clipPlane);
            sceneCamera->setCustomProjectionMatrix(true, oblique);
        }
    }
    sceneCamera->setCustomProjectionMatrix(true, scale * sceneCamera->getProjectionMatrix());
}

void VillageBase::postRenderTargetUpdate(const Ogre::RenderTargetEvent& event)
{
    const bool reflection = event.source == TargetOf(m_reflectionTexture);
    if (!reflection && event.source != TargetOf(m_refractionTexture))
        return;
    Ogre::Camera* sceneCamera = GetCurrentCamera();
    sceneCamera->setCustomProjectionMatrix(m_savedCustomProjection, m_savedProjection);
    sceneCamera->disableCustomNearClipPlane();
    sceneCamera->disableReflection();
    if (reflection)
        m_pond.SetReflectionTexture(m_reflectionBlur ? m_reflectionBlur->Render() : m_reflectionTexture);
}

void CalcObliqueProjection(Ogre::Matrix4& out, const Ogre::Camera* camera, const Ogre::Plane& worldPlane)
{
    const Ogre::Matrix4 m = camera->getProjectionMatrix();
    out = m;
    const Ogre::Plane viewPlane = Ogre::Matrix4(camera->getViewMatrix()) * worldPlane;
    const Ogre::Vector4 c(viewPlane.normal.x, viewPlane.normal.y, viewPlane.normal.z, viewPlane.d);
    const auto sign = [](float value) { return value > 0.0f ? 1.0f : value < 0.0f ? -1.0f : 0.0f; };
    const Ogre::Vector4 q((sign(c.x) + m[0][2]) / m[0][0], (sign(c.y) + m[1][2]) / m[1][1], -1.0f,
                          (1.0f + m[2][2]) / m[2][3]);
    const Ogre::Vector4 scaled = c * (2.0f / c.dotProduct(q));
    out[2][0] = scaled.x;
    out[2][1] = scaled.y;
    out[2][2] = scaled.z + 1.0f;
    out[2][3] = scaled.w;
}
