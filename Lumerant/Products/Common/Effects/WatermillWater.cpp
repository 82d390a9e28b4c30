#include "Common/Effects/WatermillWater.h"

#include "Common/Effects/ReflectionDrawOrder.h"
#include "Common/Shadows/AreaRedraw.h"
#include "Common/Shadows/PictureArea.h"

#include <CGlobalTimer.h>
#include <CRandomBlur.h>
#include <EngineLog.h>
#include <EngineLookups.h>
#include <ManualDraw.h>
#include <MaterialCloning.h>
#include <MeshUtil.h>
#include <ServedViewSize.h>
#include <util.h>
#include <WaterDepthPass.h>

#include <OgreAxisAlignedBox.h>
#include <OgreBitwise.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderQueue.h>
#include <OgreRenderQueueSortingGrouping.h>
#include <OgreRenderSystem.h>
#include <OgreRenderTexture.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>

#include <algorithm>
#include <limits>

namespace
{
void LogError(const char* reason)
{
    LogEngineMessage(FormatString("WatermillWater error: %s", reason));
}

float Sign(float value)
{
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}

// Moves the projection's near plane onto the clip plane (given in view space),
// in the GL form of depth from -1 to 1: what lies behind the plane is clipped.
void MakeNearPlaneOblique(Ogre::Matrix4& projection, const Ogre::Plane& viewSpacePlane)
{
    const Ogre::Vector4 c(viewSpacePlane.normal.x, viewSpacePlane.normal.y, viewSpacePlane.normal.z,
                          viewSpacePlane.d);
    const Ogre::Vector4 q((Sign(c.x) + projection[0][2]) / projection[0][0],
                          (Sign(c.y) + projection[1][2]) / projection[1][1], -1.0f,
                          (1.0f + projection[2][2]) / projection[2][3]);
    const float w = 2.0f / c.dotProduct(q);
    projection[2][0] = c.x * w;
    projection[2][1] = c.y * w;
    projection[2][2] = c.z * w + 1.0f;
    projection[2][3] = c.w * w;
}

// A plane through the view matrix, its normal kept of unit length.
Ogre::Plane ToViewSpace(const Ogre::Affine3& view, const Ogre::Plane& plane)
{
    Ogre::Plane transformed = view * plane;
    const Ogre::Real length = transformed.normal.normalise();
    if (length > 0.0f)
        transformed.d /= length;
    return transformed;
}
}

WatermillWater::WatermillWater() = default;

WatermillWater::~WatermillWater()
{
    m_ReflectionBlur.reset();
    DestroyMaterials();
    DestroyRenderTextures();
}

void WatermillWater::Initialize(Ogre::SceneManager* sceneManager, Ogre::Entity* waterEntity, Ogre::Camera* camera_,
                                TuningControl* tuningControl, const std::string& tuningPrefix)
{
    if (m_Initialized)
    {
        LogError("already initialized.");
        return;
    }
    if (!sceneManager || !camera_ || !tuningControl)
    {
        LogError("Initialize() - invalid argument.");
        return;
    }
    m_SceneManager = sceneManager;
    m_WaterEntity = waterEntity;
    camera = camera_;
    m_TuningPrefix = tuningPrefix;
    SetTuningControl(tuningControl);

    AddToTuning();
    if (InitMaterials() && CreateRenderTextures())
    {
        InitReflectionBlur();
        UpdateWaterPlane();
        m_Initialized = true;
        SetDetailLevel(m_DetailLevel);
    }
}

bool WatermillWater::InitMaterials()
{
    struct Clone
    {
        const char* templateSuffix;
        const char* newName;
        const char* failure;
    };
    const Clone clones[MaterialCount] = {
        {"", "Water", "can't clone water material."},
        {"MidDetails", "WaterMidDetails", nullptr},
        {"LowDetails", "WaterLowDetails", nullptr},
        {"Depth", "WaterDepth", "can't clone depth material."},
    };
    for (int index = 0; index < MaterialCount; ++index)
    {
        const Clone& clone = clones[index];
        const std::string name = MakeUniqueName(clone.newName);
        if (!CloneMaterial(m_MaterialName + clone.templateSuffix, name, Ogre::RGN_DEFAULT))
        {
            if (!clone.failure)
                continue;
            LogError(clone.failure);
            return false;
        }
        m_Materials[index] = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_DEFAULT);
        m_Materials[index]->load();
        if (!FindFirstPass(m_Materials[index]))
            LogEngineMessage(FormatString("WatermillWater error: material %s has no pass.", name.c_str()));
    }
    SetBumpTexture(m_BumpTexture);
    BindEnvironmentTexture(m_EnvironmentTexture, m_SecondEnvironmentTexture);
    // Constants of the fresh clones, before the first frame.
    WriteMaterials();
    SetLight(m_Light);
    return true;
}

WatermillWater::Picture WatermillWater::PictureOf(PictureIndex index)
{
    switch (index)
    {
    case Reflection:
        return {m_ReflectionTexture, m_ReflectionWidth, m_ReflectionHeight, Ogre::PF_BYTE_RGB,
                "can't create reflection texture."};
    case Refraction:
        return {m_RefractionTexture, m_RefractionWidth, m_RefractionHeight, Ogre::PF_BYTE_RGB,
                "can't create refraction texture."};
    default:
        return {m_DepthTexture, m_DepthWidth, m_DepthHeight, Ogre::PF_FLOAT16_R, "can't create depth texture."};
    }
}

bool WatermillWater::CreateRenderTextures()
{
    for (PictureIndex index : {Reflection, Refraction, DepthPicture})
    {
        // The values ask for a power of two on each side; a negative size is no size.
        const Picture picture = PictureOf(index);
        if (picture.width <= 0 || picture.height <= 0 || !Ogre::Bitwise::isPO2(picture.width) ||
            !Ogre::Bitwise::isPO2(picture.height))
        {
            LogError(picture.failure);
            return false;
        }
    }
    return FitTextures();
}

bool WatermillWater::FitTextures()
{
    // The pictures are looked up in the window's space: a texel more than
    // the window has pixels adds nothing to the look.
    const ServedViewSize view = ServedViewSize::Of(camera);
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    for (PictureIndex index : {Reflection, Refraction, DepthPicture})
    {
        const Picture picture = PictureOf(index);
        const ServedViewSize size =
            view.Fit(static_cast<unsigned>(picture.width), static_cast<unsigned>(picture.height));
        if (picture.texture && size.width == picture.texture->getWidth() &&
            size.height == picture.texture->getHeight())
            continue;
        Ogre::TexturePtr fitted =
            CreateRenderTexture(size.width, size.height, camera, picture.format, "renderTexture", true, false);
        if (!fitted)
        {
            // Refused, a picture keeps the size it has.
            if (picture.texture)
                continue;
            LogError(picture.failure);
            return false;
        }
        if (picture.texture)
            textures.remove(picture.texture);
        picture.texture = fitted;
        if (index == Reflection && m_ReflectionBlur)
            m_ReflectionBlur->SetSource(fitted);
    }
    return true;
}

Ogre::Vector3 WatermillWater::WaterPosition() const
{
    if (!m_WaterEntity || !m_WaterEntity->getParentSceneNode())
        return Ogre::Vector3::ZERO;
    return m_WaterEntity->getParentSceneNode()->_getDerivedPosition();
}

void WatermillWater::UpdateWaterPlane()
{
    const Ogre::Vector3 p = WaterPosition();
    const Ogre::Vector3 n = Ogre::Vector3::UNIT_Z;
    // The plane through p with the normal n: n.x + d = 0, so d = -p.n.
    m_WaterPlane.normal = n;
    m_WaterPlane.d = -p.dotProduct(n);
    m_ClipPlane.normal = n;
    m_ClipPlane.d = -(p - n * m_ClipPlaneShift).dotProduct(n);
}

bool WatermillWater::LiesUnder(const Ogre::AxisAlignedBox& bounds) const
{
    if (!m_WaterEntity || bounds.isNull())
        return false;
    if (bounds.isInfinite())
        return true;
    const Ogre::AxisAlignedBox& surface = m_WaterEntity->getWorldBoundingBox(true);
    if (surface.isNull())
        return false;
    const Ogre::Vector3& low = bounds.getMinimum();
    const Ogre::Vector3& high = bounds.getMaximum();
    const bool inOutline = surface.isInfinite() ||
                           (low.x <= surface.getMaximum().x && high.x >= surface.getMinimum().x &&
                            low.y <= surface.getMaximum().y && high.y >= surface.getMinimum().y);
    // The plane is z = -d.
    return inOutline && low.z < -m_WaterPlane.d;
}

bool WatermillWater::SetDetailLevel(int level)
{
    m_DetailLevel = level;
    const int index = level == 1 ? Middle : (level == 2 ? Low : High);
    const bool found = static_cast<bool>(m_Materials[index]);
    const Ogre::MaterialPtr& material = found ? m_Materials[index] : m_Materials[High];
    if (m_WaterEntity && material)
    {
        for (Ogre::SubEntity* subEntity : m_WaterEntity->getSubEntities())
            subEntity->setMaterial(material);
    }
    return found;
}

void WatermillWater::Update()
{
    const CGlobalTimer& timer = CGlobalTimer::getSingleton();
    m_BumpLayers.Advance(timer.delta * m_Time.speed);
    // Water that the camera does not see needs neither its pictures nor its
    // blur and constants; the first frame back draws them all.
    if (!InView())
        return;
    if (m_Initialized)
        FitTextures();
    ClearRenderQueue();
    RenderReflection();
    FindShownUnderwater();
    DrawUnderwaterPictures();
    UpdateMaterials();
    ClearRenderQueue();
}

bool WatermillWater::InView() const
{
    // A hidden water entity counts by where it stands: ice may show the reflection there.
    return m_WaterEntity && camera && camera->isVisible(m_WaterEntity->getWorldBoundingBox(true));
}

WaterLookupArea WatermillWater::LookupArea(float shift, unsigned width, unsigned height) const
{
    const Ogre::Matrix4 viewProjection = camera->getProjectionMatrix() * Ogre::Matrix4(camera->getViewMatrix(true));
    return WaterLookupArea::Of(m_WaterEntity->getWorldBoundingBox(true), viewProjection, shift, width, height);
}

void WatermillWater::FindShownUnderwater()
{
    m_ShownUnderwater.clear();
    if (!m_Initialized || m_DetailLevel == 2 || !camera)
        return;
    // The refraction and the depth are read at the same places; the coarser
    // of the two pictures decides the texels that a look-up reaches.
    m_RefractionArea =
        LookupArea(m_RefractionIntensity, std::min(m_RefractionTexture->getWidth(), m_DepthTexture->getWidth()),
                   std::min(m_RefractionTexture->getHeight(), m_DepthTexture->getHeight()));
    const Ogre::Matrix4 viewProjection = camera->getProjectionMatrix() * Ogre::Matrix4(camera->getViewMatrix(true));
    for (Ogre::Entity* entity : underwaterObjects)
    {
        if (!m_RefractionArea.MayShow(entity->getWorldBoundingBox(true), viewProjection))
            continue;
        m_Poses.Update(entity);
        m_ShownUnderwater.push_back(entity);
    }
}

bool WatermillWater::UnderwaterViewChanged()
{
    m_UnderwaterInputs.Begin();
    m_UnderwaterInputs.AddTarget(m_RefractionTexture);
    m_UnderwaterInputs.AddTarget(m_DepthTexture);
    m_UnderwaterInputs.Add(m_RefractionArea);
    m_UnderwaterInputs.Add(camera->getViewMatrix(true));
    m_UnderwaterInputs.Add(camera->getProjectionMatrix());
    // The depth pass's constants.
    m_UnderwaterInputs.Add(camera->getDerivedPosition());
    m_UnderwaterInputs.Add(m_RefractionDepthFactor);
    m_UnderwaterInputs.Add(WaterPosition());
    m_UnderwaterInputs.AddSceneLighting(*m_SceneManager);
    return m_UnderwaterInputs.Changed();
}

void WatermillWater::DrawUnderwaterPictures()
{
    if (!m_Initialized || m_DetailLevel == 2 || !camera)
        return;
    const bool viewChanged = UnderwaterViewChanged();
    // The refraction draws each object with its own first passes; the
    // depth draws its shape with the depth material.
    m_UnderwaterChanges.Begin(underwaterObjects);
    for (Ogre::Entity* entity : underwaterObjects)
        m_UnderwaterChanges.Add(*entity, std::find(m_ShownUnderwater.begin(), m_ShownUnderwater.end(), entity) !=
                                             m_ShownUnderwater.end());
    if (viewChanged || m_UnderwaterChanges.Everything())
    {
        RenderRefraction(nullptr);
        RenderDepth(nullptr);
        return;
    }
    const std::vector<Ogre::AxisAlignedBox>& changed = m_UnderwaterChanges.ChangedBounds();
    if (changed.empty())
        return;
    // What moved (a fish that swims) is drawn again where it was and where
    // it is; the rest of the pictures keeps what it holds.
    const Ogre::Matrix4 viewProjection = camera->getProjectionMatrix() * Ogre::Matrix4(camera->getViewMatrix(true));
    PictureArea refraction(viewProjection, m_RefractionTexture->getWidth(), m_RefractionTexture->getHeight());
    PictureArea depth(viewProjection, m_DepthTexture->getWidth(), m_DepthTexture->getHeight());
    for (const Ogre::AxisAlignedBox& bounds : changed)
    {
        refraction.Add(bounds);
        depth.Add(bounds);
    }
    RenderRefraction(&refraction);
    RenderDepth(&depth);
}

Ogre::Viewport* WatermillWater::BeginPicture(const Ogre::TexturePtr& texture, const Ogre::ColourValue& background,
                                             const WaterLookupArea& lookups, const PictureArea* within)
{
    Ogre::Viewport* viewport = texture->getBuffer()->getRenderTarget()->getViewport(0);
    if (!within)
    {
        viewport->clear(Ogre::FBT_COLOUR | Ogre::FBT_DEPTH, background, 1.0f, 0);
        lookups.BeginDrawing(viewport);
        return viewport;
    }
    const Ogre::Rect area =
        within->GetRect().intersect(lookups.Pixels(viewport->getActualWidth(), viewport->getActualHeight()));
    if (area.isNull())
        return nullptr;
    const Ogre::Rect cleared = AreaRedraw::Clear(viewport, area, Ogre::FBT_COLOUR | Ogre::FBT_DEPTH, background, 1.0f);
    Ogre::Root::getSingleton().getRenderSystem()->setScissorTest(true, cleared);
    return viewport;
}

void WatermillWater::ClearRenderQueue()
{
    if (!m_Initialized)
        return;
    // Entities queue themselves as the passes draw them; nothing of that may
    // reach the scene's own rendering.
    for (const auto& group : m_SceneManager->getRenderQueue()->_getQueueGroups())
    {
        // Empties every priority group and keeps them.
        if (group)
            group->clear(false);
    }
}

void WatermillWater::DrawSky(Ogre::Viewport* viewport, const Ogre::Affine3& view, const Ogre::Matrix4& projection)
{
    for (Ogre::Entity* entity : skyObjects)
    {
        for (Ogre::SubEntity* subEntity : entity->getSubEntities())
        {
            Ogre::Pass* pass = m_Passes.Of(subEntity);
            if (!pass)
                continue;
            pass->setCullingMode(Ogre::CULL_NONE);
            const bool depthWrite = pass->getDepthWriteEnabled();
            pass->setDepthWriteEnabled(false);
            DrawManually(m_SceneManager, subEntity, pass, viewport, view, projection);
            pass->setDepthWriteEnabled(depthWrite);
        }
    }
}

WaterLookupArea WatermillWater::ReflectionArea() const
{
    // A blur spreads every texel of the picture over its neighbours.
    const bool otherReader = !m_ReflectionShownByWaterOnly && m_OtherReflectionReader;
    if (m_ReflectionBlur || !(m_ReflectionShownByWaterOnly || otherReader))
        return WaterLookupArea();
    const WaterLookupArea own =
        LookupArea(m_ReflectionIntensity, m_ReflectionTexture->getWidth(), m_ReflectionTexture->getHeight());
    if (!otherReader)
        return own;
    const Ogre::Matrix4 viewProjection = camera->getProjectionMatrix() * Ogre::Matrix4(camera->getViewMatrix(true));
    return own.Joined(m_OtherReflectionReader(viewProjection));
}

void WatermillWater::FindShownAbovewater(const WaterLookupArea& area, const Ogre::Matrix4& viewProjection)
{
    m_ShownAbovewater.clear();
    SortForReflection(abovewaterObjects, camera->getDerivedPosition());
    for (Ogre::Entity* entity : abovewaterObjects)
    {
        const Ogre::AxisAlignedBox& bounds = entity->getWorldBoundingBox(true);
        if (!camera->isVisible(bounds) || !area.MayShow(bounds, viewProjection))
            continue;
        m_Poses.Update(entity);
        m_ShownAbovewater.push_back(entity);
    }
}

bool WatermillWater::ReflectionViewChanged(const WaterLookupArea& area, const Ogre::Affine3& view,
                                           const Ogre::Matrix4& projection, const Ogre::Matrix4& sky)
{
    m_ReflectionInputs.Begin();
    m_ReflectionInputs.AddTarget(m_ReflectionTexture);
    m_ReflectionInputs.Add(area);
    m_ReflectionInputs.Add(view);
    m_ReflectionInputs.Add(projection);
    m_ReflectionInputs.Add(sky);
    m_ReflectionInputs.AddSceneLighting(*m_SceneManager);
    // The sky is drawn whole behind everything.
    m_ReflectionInputs.Add(skyObjects.size());
    for (Ogre::Entity* entity : skyObjects)
        m_ReflectionInputs.AddGlowObject(*entity, true);
    return m_ReflectionInputs.Changed();
}

void WatermillWater::RenderReflection()
{
    if (!m_Initialized || m_DetailLevel != 0 || !camera)
        return;
    const bool customProjection = camera->isCustomProjectionMatrixEnabled();
    const Ogre::Matrix4 saved = camera->getProjectionMatrix();

    const WaterLookupArea area = ReflectionArea();
    camera->enableReflection(m_WaterPlane);
    const Ogre::Affine3 view = camera->getViewMatrix(true);
    // The sky at the far end of the depth range, whatever its size.
    Ogre::Matrix4 sky = saved;
    sky[2][2] = 0.0f;
    sky[2][3] = 0.999f;

    // The engine would make the near plane oblique itself; the projection is
    // built here from the unclipped one so that the two do not stack.
    camera->enableCustomNearClipPlane(m_ClipPlane);
    Ogre::Matrix4 projection = saved;
    MakeNearPlaneOblique(projection, ToViewSpace(view, m_ClipPlane));

    const Ogre::Matrix4 viewProjection = saved * Ogre::Matrix4(view);
    FindShownAbovewater(area, viewProjection);
    const bool viewChanged = ReflectionViewChanged(area, view, projection, sky);
    m_AbovewaterChanges.Begin(abovewaterObjects);
    for (Ogre::Entity* entity : abovewaterObjects)
        m_AbovewaterChanges.Add(*entity, std::find(m_ShownAbovewater.begin(), m_ShownAbovewater.end(), entity) !=
                                             m_ShownAbovewater.end());
    // A still mirror image keeps its picture; where only some objects changed
    // (a waterfall that streams), it is drawn again round them alone.
    const bool whole = viewChanged || m_AbovewaterChanges.Everything();
    PictureArea within(viewProjection, m_ReflectionTexture->getWidth(), m_ReflectionTexture->getHeight());
    for (const Ogre::AxisAlignedBox& bounds : m_AbovewaterChanges.ChangedBounds())
        within.Add(bounds);
    Ogre::Viewport* viewport = nullptr;
    if (whole || !within.IsEmpty())
        viewport = BeginPicture(m_ReflectionTexture, Ogre::ColourValue(0.0f, 0.0f, 0.0f, 1.0f), area,
                                whole ? nullptr : &within);
    if (viewport)
    {
        DrawSky(viewport, view, sky);
        DrawLit(m_ShownAbovewater, whole ? nullptr : &within, viewport, view, projection);
        WaterLookupArea::EndDrawing();
        ++m_ReflectionDraws;
    }
    camera->disableCustomNearClipPlane();
    camera->setCustomProjectionMatrix(customProjection, saved);
    camera->disableReflection();
}

void WatermillWater::RenderRefraction(const PictureArea* within)
{
    const Ogre::Affine3 view = camera->getViewMatrix(true);
    const Ogre::Matrix4 projection = camera->getProjectionMatrix();
    Ogre::Viewport* viewport =
        BeginPicture(m_RefractionTexture, Ogre::ColourValue(0.0f, 0.0f, 0.0f, 1.0f), m_RefractionArea, within);
    if (!viewport)
        return;
    DrawLit(m_ShownUnderwater, within, viewport, view, projection);
    WaterLookupArea::EndDrawing();
}

void WatermillWater::DrawLit(const std::vector<Ogre::Entity*>& entities, const PictureArea* within,
                             Ogre::Viewport* viewport, const Ogre::Affine3& view, const Ogre::Matrix4& projection)
{
    for (Ogre::Entity* entity : entities)
    {
        if (within && !within->Meets(entity->getWorldBoundingBox(true)))
            continue;
        // Lit as the scene lights it: a lit pass drawn without lights would
        // read a light list the engine has not filled.
        const Ogre::LightList& lights = entity->queryLights();
        for (Ogre::SubEntity* subEntity : entity->getSubEntities())
        {
            // In a mirrored view the winding turns round; the manual draw keeps
            // the culling of the pass right for it.
            if (Ogre::Pass* pass = m_Passes.Of(subEntity))
                DrawManually(m_SceneManager, subEntity, pass, viewport, view, projection, &lights);
        }
    }
}

void WatermillWater::RenderDepth(const PictureArea* within)
{
    const Ogre::Affine3 view = camera->getViewMatrix(true);
    const Ogre::Matrix4 projection = camera->getProjectionMatrix();
    Ogre::Pass* rigid = FindFirstPass(m_Materials[Depth]);
    // Where nothing is drawn the water is endlessly deep.
    Ogre::Viewport* viewport = BeginPicture(
        m_DepthTexture, Ogre::ColourValue(std::numeric_limits<float>::max(), 0.0f, 0.0f, 1.0f), m_RefractionArea, within);
    if (!viewport)
        return;
    if (!rigid)
    {
        WaterLookupArea::EndDrawing();
        return;
    }
    // Skinned entities take the second technique, which deforms the mesh.
    const Ogre::Material& depth = *m_Materials[Depth];
    Ogre::Technique* second = depth.getNumTechniques() > 1 ? depth.getTechnique(1) : nullptr;
    Ogre::Pass* skinned = second && second->getNumPasses() > 0 ? second->getPass(0) : rigid;
    for (Ogre::Pass* pass : {rigid, skinned})
        SetWaterDepthConstants(pass, camera->getDerivedPosition(), m_RefractionDepthFactor, WaterPosition());

    for (Ogre::Entity* entity : m_ShownUnderwater)
    {
        if (within && !within->Meets(entity->getWorldBoundingBox(true)))
            continue;
        Ogre::Pass* pass = entity->hasSkeleton() ? skinned : rigid;
        for (Ogre::SubEntity* subEntity : entity->getSubEntities())
            DrawManually(m_SceneManager, subEntity, pass, viewport, view, projection);
    }
    WaterLookupArea::EndDrawing();
}

void WatermillWater::DestroyMaterials()
{
    Ogre::MaterialManager* manager = Ogre::MaterialManager::getSingletonPtr();
    for (Ogre::MaterialPtr& material : m_Materials)
    {
        if (material && manager)
            manager->remove(material);
        material.reset();
    }
}

void WatermillWater::DestroyRenderTextures()
{
    Ogre::TextureManager* manager = Ogre::TextureManager::getSingletonPtr();
    for (Ogre::TexturePtr* texture : {&m_ReflectionTexture, &m_RefractionTexture, &m_DepthTexture})
    {
        if (*texture && manager)
            manager->remove(*texture);
        texture->reset();
    }
}
