#include "Common/Effects/PlanarIceReflection.h"

#include "Common/Effects/MaterialConstants.h"
#include "Common/Materials/PlainTexture.h"
#include "Common/TextFiles/EntityListFile.h"

#include <CRandomBlur.h>
#include <EngineLog.h>
#include <EngineLookups.h>
#include <GlowVisibilityMask.h>
#include <ManualDraw.h>
#include <MaterialCloning.h>
#include <MeshUtil.h>
#include <ServedViewSize.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace
{
using Values = std::array<float, 4>;

// A projection scale at most this far from 0 counts as 0.
constexpr float kFlat = 1e-6f;

// The mirror's clear, which the ice shows until its first reflection is drawn.
const Ogre::ColourValue kMirrorClear(0.0f, 0.0f, 0.0f, 1.0f);

PlanarIceReflection::ConstantLink Fragment(std::vector<std::string> parameters, const std::string& constant,
                                           std::function<Ogre::Vector4(const Values&)> value)
{
    return {std::move(parameters), constant, false, std::move(value)};
}

PlanarIceReflection::ConstantLink Vertex(std::vector<std::string> parameters, const std::string& constant,
                                         std::function<Ogre::Vector4(const Values&)> value)
{
    return {std::move(parameters), constant, true, std::move(value)};
}

const std::vector<std::string> kColour = {"Ice.Bump.ReflectionColor.R", "Ice.Bump.ReflectionColor.G",
                                          "Ice.Bump.ReflectionColor.B"};
}

PlanarIceReflection::Setup PlanarIceReflection::Setup::Yulemont()
{
    Setup setup;
    setup.name = "Yulemont";
    setup.materials = {"Ice 01_Water01_01", "Ice 01_Water02_01"};
    setup.materialTemplate = "IceLightmap";
    setup.planeNode = "Water01_02";
    setup.links = {
        Fragment({"Ice.Bump.Fresnel"}, "Fresnel", [](const Values& v) { return Ogre::Vector4(v[0], v[0], v[0], v[0]); }),
        Fragment({"Ice.Bump.ReflectIntencity"}, "PixelBumpReflectIntensity",
                 [](const Values& v) { return Ogre::Vector4(v[0], v[0], 1.0f, 0.0f); }),
        Fragment(kColour, "ReflectionColor", [](const Values& v) { return Ogre::Vector4(v[0], v[1], v[2], 0.0f); }),
        Fragment({"Ice.Bump.Tile"}, "bumpTile", [](const Values& v) { return Ogre::Vector4(v[0], v[0], v[0], v[0]); }),
    };
    setup.icebergMaterials = {"Iceberg 01_Islands01", "Iceberg 01_Ice water01"};
    setup.icebergTemplate = "Iceberg";
    setup.icebergPrefix = "Scene.Yulemont_SSS.Materials.";
    return setup;
}

PlanarIceReflection::Setup PlanarIceReflection::Setup::Drifthollow(int hardwareGroup)
{
    Setup setup;
    setup.name = "Drifthollow";
    setup.materials = {"Ice 01", "Ice 01_Landscape01"};
    setup.firstMaterialOnly = true;
    setup.materialTemplate = "XRIce";
    setup.textureSize = hardwareGroup <= 1 ? 512 : 1024;
    setup.planeNode = "Skating_Dummy01";
    setup.blurByFactor = true;
    setup.links = {
        Fragment({"Ice.Bump.ProjectionScale.x", "Ice.Bump.ProjectionScale.y", "Ice.Bump.ProjectionScale.z",
                  "Ice.Bump.ProjectionScale.w"},
                 "projectionScale", [](const Values& v) { return Ogre::Vector4(v[0], v[1], v[2], v[3]); }),
        Vertex({"Ice.Bump.Attenuation.Min", "Ice.Bump.Attenuation.Max"}, "bumpAttenuation",
               [](const Values& v) { return Ogre::Vector4(v[0], v[1], 0.0f, 0.0f); }),
        Vertex({"Ice.Bump.Tile"}, "bumpTile", [](const Values& v) { return Ogre::Vector4(v[0], v[0], 1.0f, 1.0f); }),
        Fragment(kColour, "reflectionColor", [](const Values& v) { return Ogre::Vector4(v[0], v[1], v[2], 1.0f); }),
        Fragment({"Ice.Bump.ReflectIntencity"}, "bumpIntensity",
                 [](const Values& v) { return Ogre::Vector4(v[0], 0.0f, 0.0f, 0.0f); }),
    };
    return setup;
}

PlanarIceReflection::PlanarIceReflection() = default;

PlanarIceReflection::~PlanarIceReflection()
{
    if (Ogre::Root* root = Ogre::Root::getSingletonPtr())
        root->removeFrameListener(this);
    if (m_Texture)
        RemoveTexture(m_Texture);
    ReleaseGlowVisibilityFlags(m_Flag);
}

void PlanarIceReflection::RemoveTexture(const Ogre::TexturePtr& texture)
{
    texture->getBuffer()->getRenderTarget()->removeListener(this);
    Ogre::TextureManager::getSingleton().remove(texture);
}

void PlanarIceReflection::Create(Ogre::SceneManager* sceneManager, Ogre::Camera* camera, TuningControl* tuning,
                                 const std::vector<Ogre::Entity*>& skyboxes, const Setup& setup)
{
    SetTuningControl(tuning);
    m_Name = setup.name;
    m_SceneManager = sceneManager;
    m_Camera = camera;
    m_Skyboxes = skyboxes;

    std::vector<std::string> iceMaterials;
    for (const std::string& name : setup.materials)
    {
        if (!Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT))
            continue;
        iceMaterials.push_back(name);
        if (setup.firstMaterialOnly)
            break;
    }
    // A scene of one ice material has nothing to mirror into without it.
    if (setup.firstMaterialOnly && iceMaterials.empty())
        return;
    m_Flag = TakeGlowVisibilityFlag();

    if (!MakeTexture(static_cast<unsigned>(setup.textureSize)))
        return;
    m_Blur = std::make_unique<CRandomBlur>(sceneManager, m_Texture, 512, false);
    SetUpBlur(setup.blurByFactor);
    Ogre::Root::getSingleton().addFrameListener(this);

    for (const std::string& name : iceMaterials)
        AddIceMaterial(name, setup);
    FindIceEntities();
    const Ogre::Vector3 point = !setup.planeNode.empty() && sceneManager->hasSceneNode(setup.planeNode)
                                    ? sceneManager->getSceneNode(setup.planeNode)->_getDerivedPosition()
                                    : Ogre::Vector3::ZERO;
    m_Plane = Ogre::Plane(Ogre::Vector3::UNIT_Z, point);

    const EntityListFile list("refl_list.txt");
    if (!list.Exists())
        LogEngineMessage("PlanarIceReflection: refl_list.txt not found; the ice mirrors only the sky.");
    MirrorListed(list);
    for (const std::string& name : setup.icebergMaterials)
        AddIceberg(name, setup);
}

bool PlanarIceReflection::MakeTexture(unsigned askedSide)
{
    // The ice looks its mirror up in the window's space: a texel more than
    // the window has pixels adds nothing to the look.
    m_AskedSide = askedSide;
    const ServedViewSize size = ServedViewSize::Of(m_Camera).Fit(askedSide, askedSide);
    m_Texture = CreateRenderTexture(size.width, size.height, m_Camera, Ogre::PF_R8G8B8, "renderTexture", true, false);
    if (!m_Texture)
    {
        LogEngineMessage(FormatString("PlanarIceReflection error: no %ux%u mirror texture; the ice mirrors nothing.",
                                      askedSide, askedSide));
        return false;
    }
    Ogre::RenderTarget* target = m_Texture->getBuffer()->getRenderTarget();
    target->setAutoUpdated(true);
    target->addListener(this);
    Ogre::Viewport* viewport = target->getViewport(0);
    viewport->setClearEveryFrame(false);
    viewport->setAutoUpdated(true);
    viewport->setVisibilityMask(m_Flag);
    return true;
}

bool PlanarIceReflection::frameStarted(const Ogre::FrameEvent&)
{
    const ServedViewSize size = ServedViewSize::Of(m_Camera).Fit(m_AskedSide, m_AskedSide);
    if (m_Texture->getWidth() == size.width && m_Texture->getHeight() == size.height)
        return true;
    const Ogre::TexturePtr old = m_Texture;
    // Refused: the mirror keeps the texture it has.
    if (!MakeTexture(m_AskedSide))
    {
        m_Texture = old;
        return true;
    }
    RemoveTexture(old);
    m_Blur->SetSource(m_Texture);
    return true;
}

void PlanarIceReflection::FindIceEntities()
{
    for (const auto& [name, object] : m_SceneManager->getMovableObjects("Entity"))
    {
        auto* entity = static_cast<Ogre::Entity*>(object);
        const auto wearsIce = [this](const Ogre::SubEntity* subEntity) {
            return std::any_of(m_Materials.begin(), m_Materials.end(), [subEntity](const Ogre::MaterialPtr& material) {
                return subEntity->getMaterialName() == material->getName();
            });
        };
        if (std::any_of(entity->getSubEntities().begin(), entity->getSubEntities().end(), wearsIce))
            m_IceEntities.push_back(entity);
    }
}

bool PlanarIceReflection::IceInView() const
{
    return std::any_of(m_IceEntities.begin(), m_IceEntities.end(), [this](const Ogre::Entity* entity) {
        // Not hidden: whether the engine counts it visible hangs on the last
        // viewport drawn, which may be the mirror's own.
        return entity->getVisible() && m_Camera->isVisible(entity->getWorldBoundingBox(true));
    });
}

void PlanarIceReflection::MirrorListedEntities()
{
    MirrorListed(EntityListFile("refl_list.txt"));
}

void PlanarIceReflection::MirrorListed(const EntityListFile& list)
{
    if (!m_Flag)
        return;
    list.ForEachEntity(m_SceneManager, [this](Ogre::Entity* entity, const std::string&) {
        entity->addVisibilityFlags(m_Flag);
    });
}

void PlanarIceReflection::SetCamera(Ogre::Camera* camera)
{
    m_Camera = camera;
    if (m_Texture)
        m_Texture->getBuffer()->getRenderTarget()->getViewport(0)->setCamera(camera);
}

void PlanarIceReflection::SetUpBlur(bool byFactor)
{
    if (byFactor)
    {
        m_Blur->SetTotalBlur(static_cast<int32_t>(GetParameter("Ice.BlurFactor", 0.0f)));
        return;
    }
    const float displacement = GetParameter("Ice.Reflection.Blur.Disp", 0.01f);
    const auto steps = static_cast<int32_t>(GetParameter("Ice.Reflection.Blur.StepNum", 8.0f));
    const auto iterations = static_cast<int32_t>(GetParameter("Ice.Reflection.Blur.IterNum", 2.0f));
    m_Blur->SetSettings(iterations, steps, displacement);
}

void PlanarIceReflection::AddIceMaterial(const std::string& name, const Setup& setup)
{
    const Ogre::MaterialPtr old = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
    CloneMaterial(setup.materialTemplate, name, old->getGroup());
    const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
    Ogre::Pass* pass = FindFirstPass(material);
    if (!pass || !pass->getTextureUnitState("Reflection"))
    {
        // Without the unit the reflection has nowhere to go.
        LogEngineMessage(FormatString("PlanarIceReflection: material %s has no \"Reflection\" unit; it is not ice.",
                                      name.c_str()));
        return;
    }
    // No frame draws the mirror while the windows change, the first frame
    // among them: the unit would show the engine's warning texture till then.
    if (Ogre::TextureUnitState* unit = pass->getTextureUnitState("Reflection"); unit->getTextureName().empty())
        unit->setTexture(PlainTexture(kMirrorClear));
    m_Materials.push_back(material);
    for (const ConstantLink& link : setup.links)
        Link(link, material);
}

void PlanarIceReflection::Link(const ConstantLink& link, const Ogre::MaterialPtr& material)
{
    auto apply = [link, material](const Values& values) {
        SetNamedConstantIfExists(link.vertex ? FirstPassVertexParameters(material)
                                             : FirstPassFragmentParameters(material),
                                 link.constant, link.value(values));
    };
    const std::vector<std::string>& p = link.parameters;
    switch (p.size())
    {
    case 1:
        AddParameterLink(p[0], [apply](float a) { apply({a, 0.0f, 0.0f, 0.0f}); });
        break;
    case 2:
        AddParameterLink(p[0], p[1], [apply](float a, float b) { apply({a, b, 0.0f, 0.0f}); });
        break;
    case 3:
        AddParameterLink(p[0], p[1], p[2], [apply](float a, float b, float c) { apply({a, b, c, 0.0f}); });
        break;
    case 4:
        AddParameterLink(p[0], p[1], p[2], p[3], [apply](float a, float b, float c, float d) { apply({a, b, c, d}); });
        break;
    default:
        break;
    }
}

void PlanarIceReflection::AddIceberg(const std::string& name, const Setup& setup)
{
    CloneMaterial(setup.icebergTemplate, name, Ogre::RGN_DEFAULT);
    const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
    Ogre::Pass* pass = FindFirstPass(material);
    if (!pass || !pass->hasFragmentProgram())
        return;
    std::string prefix = setup.icebergPrefix + name + ".";
    std::replace(prefix.begin(), prefix.end(), ' ', '_');
    AddParameterLink(prefix + "FresnelPow", prefix + "MinReflect", prefix + "ReflectFactor",
                     [material](float power, float minimum, float factor) {
                         SetNamedConstantIfExists(FirstPassFragmentParameters(material), "FresnelParams",
                                                  Ogre::Vector4(power, minimum, factor, 0.0f));
                     });
}

Ogre::Vector3 PlanarIceReflection::ProcessScale()
{
    static std::mutex mutex;
    static std::map<std::string, Ogre::Vector3> scales;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto found = scales.find(m_Name);
    if (found != scales.end())
        return found->second;
    const Ogre::Vector3 scale(GetParameter("Ice.Bump.ProjectionScale.x", 0.0f),
                              GetParameter("Ice.Bump.ProjectionScale.y", 0.0f),
                              GetParameter("Ice.Bump.ProjectionScale.z", 0.0f));
    scales.emplace(m_Name, scale);
    return scale;
}

void PlanarIceReflection::preRenderTargetUpdate(const Ogre::RenderTargetEvent& event)
{
    const Ogre::Vector3 scale = ProcessScale();
    if (!m_Texture || event.source != m_Texture->getBuffer()->getRenderTarget())
        return;
    Ogre::Viewport* viewport = event.source->getViewport(0);
    // Ice that the camera does not see needs neither its mirror nor the
    // blur; the first frame back draws both.
    m_Drawing = IceInView();
    m_Mirroring = m_Drawing && std::fabs(scale.x) > kFlat && std::fabs(scale.y) > kFlat && std::fabs(scale.z) > kFlat;
    viewport->setAutoUpdated(m_Mirroring);
    if (!m_Drawing)
        return;
    viewport->setCamera(m_Camera);
    viewport->clear(Ogre::FBT_COLOUR | Ogre::FBT_DEPTH, kMirrorClear, 1.0f, 0);
    // A scale of 0 on an axis flattens the whole reflection, and no view
    // volume can be derived from such a projection for the camera's culling:
    // the texture keeps its clear colour and the camera is left alone.
    if (!m_Mirroring)
        return;
    m_SavedCustomProjection = m_Camera->isCustomProjectionMatrixEnabled();
    m_SavedProjection = m_Camera->getProjectionMatrix();
    Ogre::Matrix4 squeeze = Ogre::Matrix4::IDENTITY;
    squeeze[0][0] = scale.x;
    squeeze[1][1] = scale.y;
    squeeze[2][2] = scale.z;
    m_Camera->enableReflection(m_Plane);
    DrawSkyboxes(viewport, squeeze);
    m_Camera->setCustomProjectionMatrix(true, squeeze * m_Camera->getProjectionMatrix());
}

void PlanarIceReflection::DrawSkyboxes(Ogre::Viewport* viewport, const Ogre::Matrix4& scale)
{
    const Ogre::Affine3 view = m_Camera->getViewMatrix(true);
    // Every vertex of the sky at the far end of the depth range.
    Ogre::Matrix4 sky = m_Camera->getProjectionMatrix();
    sky[2][2] = 0.0f;
    sky[2][3] = 0.999f;
    sky = scale * sky;
    for (Ogre::Entity* skybox : m_Skyboxes)
    {
        for (Ogre::SubEntity* subEntity : skybox->getSubEntities())
        {
            Ogre::Pass* pass = FindFirstPass(subEntity->getMaterial());
            if (!pass)
                continue;
            pass->setCullingMode(Ogre::CULL_NONE);
            pass->setPolygonModeOverrideable(false);
            DrawManually(m_SceneManager, subEntity, pass, viewport, view, sky);
        }
    }
}

void PlanarIceReflection::postRenderTargetUpdate(const Ogre::RenderTargetEvent& event)
{
    if (!m_Texture || event.source != m_Texture->getBuffer()->getRenderTarget() || !m_Drawing)
        return;
    if (m_Mirroring)
    {
        m_Camera->setCustomProjectionMatrix(m_SavedCustomProjection, m_SavedProjection);
        m_Camera->disableCustomNearClipPlane();
        m_Camera->disableReflection();
    }
    const Ogre::TexturePtr blurred = m_Blur->Render();
    for (const Ogre::MaterialPtr& material : m_Materials)
    {
        if (Ogre::TextureUnitState* unit = FindFirstPass(material)->getTextureUnitState("Reflection"))
            unit->setTexture(blurred);
    }
}
