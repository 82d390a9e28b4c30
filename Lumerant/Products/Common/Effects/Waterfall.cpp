#include "Common/Effects/Waterfall.h"

#include "Common/Effects/MaterialConstants.h"
#include "Common/Effects/Shared/EnvironmentCube.h"

#include <BoxInView.h>
#include <CGlobalTimer.h>
#include <EngineLog.h>
#include <EngineLookups.h>
#include <ManualDraw.h>
#include <MaterialCloning.h>
#include <MeshUtil.h>
#include <ProgramDefines.h>
#include <ServedViewSize.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

#include <algorithm>

namespace
{
const char* const kEnvironmentFiles[] = {"EnvironmentWaterfall.dds", "EnvironmentWater.dds", "Environment.dds"};

// A link's constant on the material's first pass, where its fragment program declares it.
template <typename T>
void WaterfallSetFragment(const Ogre::MaterialPtr& material, const std::string& name, const T& value)
{
    SetNamedConstantIfExists(FirstPassFragmentParameters(material), name, value);
}

bool ResourceExists(const std::string& name)
{
    return Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(name);
}
}

Waterfall::Waterfall() = default;

Waterfall::~Waterfall() = default;

void Waterfall::Init(Ogre::SceneManager* sceneManager, TuningControl* tuningControl)
{
    SetTuningControl(tuningControl);
    m_SceneManager = sceneManager;

    if (const Ogre::Camera* camera = FirstCamera(sceneManager))
        FitTextures(camera);
    else
        LogEngineMessage("Waterfall::Init(): No camera for the refraction.");

    GetParameter("Waterfall.ReflectDepthFadeFactor", 0.2f);
    GetParameter("Waterfall.ProjectionScale.x", 0.9f);
    GetParameter("Waterfall.ProjectionScale.y", 0.85f);
    AddParameterLink("Waterfall.ProjectionScale.x", "Waterfall.ProjectionScale.y", [this](float x, float y) {
        m_ProjectionScale = Ogre::Vector3(x, y, 1.0f);
        m_ProjectionScaleConstant = Ogre::Vector2(x / 2.0f, y / 2.0f);
        for (const Ogre::MaterialPtr& material : m_Materials)
            ApplyProjectionScale(material);
    });

    m_DepthMaterial = Ogre::MaterialManager::getSingleton().getByName("WaterfallDepth", Ogre::RGN_AUTODETECT);
    if (m_DepthMaterial)
        m_DepthMaterial->load();
    Ogre::Pass* depthPass = FindFirstPass(m_DepthMaterial);
    if (!depthPass)
    {
        LogEngineMessage("Waterfall::Init(): Can't find depth material.");
        m_DepthMaterial.reset();
        return;
    }
    depthPass->setDepthBias(40.0f, 0.0f);
    depthPass->setDepthWriteEnabled(false);
}

void Waterfall::SetRenderQueueGroup(Ogre::uint8 group)
{
    m_RenderQueueGroup = group;
    for (Ogre::Entity* entity : m_WaterfallEntities)
        entity->setRenderQueueGroupAndPriority(group, 100);
    for (Ogre::Entity* entity : m_FoamEntities)
        entity->setRenderQueueGroupAndPriority(group, 110);
}

void Waterfall::AddWaterfallObject(const std::string& entityName, const std::string& prefix)
{
    if (!m_SceneManager || !m_SceneManager->hasEntity(entityName))
        return;
    Ogre::Entity* entity = m_SceneManager->getEntity(entityName);
    entity->setRenderQueueGroupAndPriority(m_RenderQueueGroup, 100);
    m_WaterfallEntities.push_back(entity);
    CloneForEntity(entity, prefix, false, false, "Waterfall::AddWaterfallObject(): Can't clone waterfall material.");
}

void Waterfall::AddFoamObject(const std::string& entityName, const std::string& prefix, bool withDepth)
{
    if (!m_SceneManager || !m_SceneManager->hasEntity(entityName))
        return;
    Ogre::Entity* entity = m_SceneManager->getEntity(entityName);
    entity->setRenderQueueGroupAndPriority(m_RenderQueueGroup, 110);
    m_FoamEntities.push_back(entity);
    CloneForEntity(entity, prefix, true, withDepth, "Waterfall::AddFoamObject(): Can't clone foam material.");
}

bool Waterfall::CloneForEntity(Ogre::Entity* entity, const std::string& prefix, bool foam, bool withDepth,
                               const char* failure)
{
    Ogre::MaterialManager& manager = Ogre::MaterialManager::getSingleton();
    const std::string suffix = FormatString("_%i", NextUniqueNameNumber());
    for (Ogre::SubEntity* subEntity : entity->getSubEntities())
    {
        const Ogre::MaterialPtr& current = subEntity->getMaterial();
        const std::string cloneName = (current ? current->getName() : std::string()) + suffix;
        if (Ogre::MaterialPtr existing = manager.getByName(cloneName, Ogre::RGN_AUTODETECT))
        {
            subEntity->setMaterial(existing);
            continue;
        }
        const Ogre::Pass* own = FindFirstPass(current);
        const bool hasAlpha = own && own->getTextureUnitState("Alpha");
        const char* templateName =
            foam ? (withDepth ? "WaterfallFoam" : "WaterfallFoamNoDepth") : (hasAlpha ? "WaterfallAlpha" : "Waterfall");
        // The clone of the entity's material first, so that the template's
        // clone takes over its textures, colours and settings.
        if (current)
            CloneMaterial(current->getName(), cloneName, Ogre::RGN_DEFAULT);
        if (!CloneMaterial(templateName, cloneName, Ogre::RGN_DEFAULT))
        {
            LogEngineMessage(failure);
            return false;
        }
        const Ogre::MaterialPtr clone = manager.getByName(cloneName, Ogre::RGN_DEFAULT);
        clone->load();
        if (!FindFirstPass(clone))
        {
            LogEngineMessage(FormatString("Waterfall error: material %s has no pass.", cloneName.c_str()));
            return false;
        }
        if (foam)
            SetupFoamMaterial(clone);
        else
            SetupWaterfallMaterial(clone, hasAlpha);
        LinkMaterialSettings(clone, prefix);
        subEntity->setMaterial(clone);
    }
    return true;
}

void Waterfall::SetupWaterfallMaterial(const Ogre::MaterialPtr& material, bool hasAlpha)
{
    Ogre::Pass* pass = FindFirstPass(material);
    pass->setAlphaRejectFunction(Ogre::CMPF_ALWAYS_PASS);
    pass->setCullingMode(Ogre::CULL_ANTICLOCKWISE);
    if (hasAlpha)
        pass->setDepthWriteEnabled(false);
    BindPictures(material);
    if (Ogre::TextureUnitState* unit = pass->getTextureUnitState("Bump"))
        BindBumpTexture(unit);
    if (Ogre::TextureUnitState* unit = pass->getTextureUnitState("Environment"))
        BindEnvironmentTexture(unit);
    ApplyProjectionScale(material);
    SetupSpecular(material);
    m_Materials.push_back(material);
}

void Waterfall::BindBumpTexture(Ogre::TextureUnitState* unit)
{
    if (m_BumpTexture)
    {
        unit->setTexture(m_BumpTexture);
    }
    else if (unit->isBlank())
    {
        if (ResourceExists("bump.dds"))
        {
            m_BumpTexture = Ogre::TextureManager::getSingleton().load(
                "bump.dds", Ogre::RGN_AUTODETECT, Ogre::TEX_TYPE_2D, Ogre::MIP_DEFAULT, 1.0f);
            unit->setTexture(m_BumpTexture);
        }
    }
    else
    {
        // The scene's own bump serves the later clones too.
        m_BumpTexture = unit->_getTexturePtr();
    }
}

void Waterfall::BindEnvironmentTexture(Ogre::TextureUnitState* unit)
{
    unit->setTextureFiltering(Ogre::TFO_TRILINEAR);
    if (!m_EnvironmentTexture)
    {
        for (const char* file : kEnvironmentFiles)
        {
            if (ResourceExists(file))
            {
                m_EnvironmentTexture =
                    Ogre::TextureManager::getSingleton().load(file, Ogre::RGN_AUTODETECT, unit->getTextureType());
                break;
            }
        }
    }
    if (m_EnvironmentTexture)
        unit->setTexture(m_EnvironmentTexture);
}

void Waterfall::SetupFoamMaterial(const Ogre::MaterialPtr& material)
{
    Ogre::Pass* pass = FindFirstPass(material);
    pass->setDepthWriteEnabled(false);
    pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
    pass->setAlphaRejectFunction(Ogre::CMPF_ALWAYS_PASS);
    pass->setDepthBias(16.0f, 0.0f);
    BindPictures(material);
    ApplyProjectionScale(material);
    m_Materials.push_back(material);
}

void Waterfall::LinkMaterialSettings(const Ogre::MaterialPtr& material, const std::string& q)
{
    // Each link holds its own reference to the material.
    GetParameter(q + "BumpSpeed", 1.0f);
    GetParameter(q + "BumpStrength", 1.0f);
    AddParameterLink(q + "BumpSpeed", q + "BumpStrength", [material](float speed, float strength) {
        WaterfallSetFragment(material, "BumpSpeed", Ogre::Vector2(speed, strength));
    });
    AddParameterLink(q + "RefractIntensity", q + "DepthAttenuation", [material](float intensity, float attenuation) {
        WaterfallSetFragment(material, "RefractParams", Ogre::Vector2(intensity, attenuation));
    });
    AddParameterLink(q + "RefractDepthColor.r", q + "RefractDepthColor.g", q + "RefractDepthColor.b",
                     [material](float r, float g, float b) {
                         WaterfallSetFragment(material, "RefractDepthColor", Ogre::ColourValue(r, g, b, 1.0f));
                     });
    AddParameterLink(q + "FresnelPow", q + "MinReflect", q + "ReflectFactor", q + "ReflectDepthFadeFactor",
                     [material](float power, float minimum, float factor, float fade) {
                         WaterfallSetFragment(material, "FresnelParams", Ogre::Vector4(power, minimum, factor, fade));
                     });
    GetParameter(q + "BumpScale", 1.0f);
    GetParameter(q + "FoamOpacity", 1.0f);
    GetParameter(q + "FoamScale", 1.0f);
    AddParameterLink(q + "FoamSpeed", q + "BumpScale", q + "FoamOpacity", q + "FoamScale",
                     [material](float speed, float bumpScale, float opacity, float foamScale) {
                         WaterfallSetFragment(material, "FoamSpeed", speed);
                         WaterfallSetFragment(material, "BumpScale", bumpScale);
                         WaterfallSetFragment(material, "FoamOpacity", opacity);
                         WaterfallSetFragment(material, "FoamScale", foamScale);
                     });
    AddParameterLink(q + "ReflectDepthFadeFactor", [material](float factor) {
        WaterfallSetFragment(material, "distanceParams", Ogre::Vector4(0.0f, 0.1f, factor, 0.0f));
    });
    GetParameter(q + "RefractFadeEndDistance", 1000.0f);
    AddParameterLink(q + "RefractFadeStartDistance", q + "RefractFadeEndDistance", [material](float start, float end) {
        WaterfallSetFragment(material, "RefractFadeDistances", Ogre::Vector2(start, end));
    });
    AddParameterLink(q + "Specular.Power", q + "Specular.Level", [material](float power, float level) {
        WaterfallSetFragment(material, "SpecularParams", Ogre::Vector2(power, level));
    });
}

void Waterfall::ApplyProjectionScale(const Ogre::MaterialPtr& material)
{
    WaterfallSetFragment(material, "projectionScale", m_ProjectionScaleConstant);
}

void Waterfall::SetupSpecular(const Ogre::MaterialPtr& material)
{
    AddMaterialProgramDefines(material, m_Light ? "ENABLE_SPECULAR=1" : "", "ENABLE_SPECULAR.*", "");
    if (m_Light)
        SetLightConstants(material, *m_Light, m_LightBoost ? 3.3f : 1.0f);
}

void Waterfall::SetLight(Ogre::Light* light, bool boost)
{
    m_Light = light;
    m_LightBoost = boost;
    for (const Ogre::MaterialPtr& material : m_Materials)
        SetupSpecular(material);
}

void Waterfall::SetEnvironmentTexture(const Ogre::TexturePtr& texture)
{
    m_EnvironmentTexture = EnvironmentCube(texture);
    for (const Ogre::MaterialPtr& material : m_Materials)
    {
        Ogre::Pass* pass = FindFirstPass(material);
        if (Ogre::TextureUnitState* unit = pass ? pass->getTextureUnitState("Environment") : nullptr)
            unit->setTexture(m_EnvironmentTexture);
    }
}

void Waterfall::BindPictures(const Ogre::MaterialPtr& material)
{
    Ogre::Pass* pass = FindFirstPass(material);
    if (Ogre::TextureUnitState* unit = pass->getTextureUnitState("Depth"))
        unit->setTexture(m_DepthTexture);
    if (Ogre::TextureUnitState* unit = pass->getTextureUnitState("Refraction"))
        unit->setTexture(m_RefractionTexture);
}

void Waterfall::FitTextures(const Ogre::Camera* camera)
{
    const ServedViewSize view = ServedViewSize::Of(camera);
    const unsigned width = std::max({view.width, m_RefractionTexture ? m_RefractionTexture->getWidth() : 1u, 1u});
    const unsigned height = std::max({view.height, m_RefractionTexture ? m_RefractionTexture->getHeight() : 1u, 1u});
    if (m_RefractionTexture && width == m_RefractionTexture->getWidth() && height == m_RefractionTexture->getHeight())
        return;
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    for (Ogre::TexturePtr* texture : {&m_RefractionTexture, &m_DepthTexture})
    {
        if (*texture)
            textures.remove(*texture);
    }
    // The pictures' own viewports need a camera; the draws bring their own view.
    Ogre::Camera* any = FirstCamera(m_SceneManager);
    m_RefractionTexture = CreateRenderTexture(width, height, any, Ogre::PF_BYTE_RGB, "renderTexture", true, false);
    m_DepthTexture = CreateRenderTexture(width, height, any, Ogre::PF_FLOAT16_R, "renderTexture", true, false);
    for (const Ogre::MaterialPtr& material : m_Materials)
        BindPictures(material);
}

bool Waterfall::InView(const Ogre::Camera* camera) const
{
    for (const std::vector<Ogre::Entity*>* entities : {&m_WaterfallEntities, &m_FoamEntities})
    {
        for (const Ogre::Entity* entity : *entities)
        {
            if (entity->isVisible() && camera->isVisible(entity->getWorldBoundingBox(true)))
                return true;
        }
    }
    return false;
}

void Waterfall::Update(Ogre::Camera* camera)
{
    if (!m_RefractionTexture || !camera)
        return;
    if (InView(camera))
        DrawBehind(camera);

    for (const Ogre::MaterialPtr& material : m_Materials)
    {
        const Ogre::GpuProgramParametersSharedPtr fragment = FirstPassFragmentParameters(material);
        if (!fragment)
            continue;
        // Only the first advance of a frame finds time gone by.
        m_Time.Advance();
        SetNamedConstantIfExists(fragment, "Time", m_Time.elapsed);
    }
}

bool Waterfall::PicturesChanged(const Ogre::Camera& camera, const Ogre::Affine3& view,
                                const Ogre::Matrix4& projection, const Ogre::Matrix4& viewProjection)
{
    m_Inputs.Begin();
    m_Inputs.AddTarget(m_RefractionTexture);
    m_Inputs.AddTarget(m_DepthTexture);
    m_Inputs.Add(view);
    m_Inputs.Add(projection);
    // The depth pass's eye.
    m_Inputs.Add(camera.getDerivedPosition());
    m_Inputs.AddSceneLighting(*m_SceneManager);
    // Each object drawn with its own first pass, as a glow object is; one
    // outside the view may change as it likes.
    m_Inputs.Add(refractionObjects.size());
    for (Ogre::Entity* entity : refractionObjects)
        m_Inputs.AddGlowObject(*entity, BoxReachesIntoView(viewProjection, entity->getWorldBoundingBox(true)));
    return m_Inputs.Changed();
}

void Waterfall::DrawBehind(Ogre::Camera* camera)
{
    FitTextures(camera);
    const Ogre::Affine3 view = camera->getViewMatrix(true);
    Ogre::Matrix4 scale = Ogre::Matrix4::IDENTITY;
    scale[0][0] = m_ProjectionScale.x;
    scale[1][1] = m_ProjectionScale.y;
    const Ogre::Matrix4 projection = scale * camera->getProjectionMatrix();
    const Ogre::Matrix4 viewProjection = projection * Ogre::Matrix4(view);
    if (!PicturesChanged(*camera, view, projection, viewProjection))
        return;

    const Ogre::ColourValue black(0.0f, 0.0f, 0.0f, 1.0f);
    Ogre::Viewport* refraction = m_RefractionTexture->getBuffer()->getRenderTarget()->getViewport(0);
    Ogre::Viewport* depth = m_DepthTexture->getBuffer()->getRenderTarget()->getViewport(0);
    refraction->clear(Ogre::FBT_COLOUR | Ogre::FBT_DEPTH, black, 1.0f, 0);
    depth->clear(Ogre::FBT_COLOUR | Ogre::FBT_DEPTH, black, 1.0f, 0);

    Ogre::Pass* depthPass = FindFirstPass(m_DepthMaterial);
    if (depthPass && depthPass->hasFragmentProgram())
        SetNamedConstantIfExists(depthPass->getFragmentProgramParameters(), "eyePosition",
                                 camera->getDerivedPosition());
    for (Ogre::Entity* entity : refractionObjects)
    {
        if (!BoxReachesIntoView(viewProjection, entity->getWorldBoundingBox(true)))
            continue;
        for (Ogre::SubEntity* subEntity : entity->getSubEntities())
        {
            if (Ogre::Pass* pass = m_Passes.Of(subEntity))
                DrawManually(m_SceneManager, subEntity, pass, refraction, view, projection);
            if (depthPass)
                DrawManually(m_SceneManager, subEntity, depthPass, depth, view, projection);
        }
    }
}
