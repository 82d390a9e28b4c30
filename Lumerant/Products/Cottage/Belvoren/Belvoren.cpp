#include "Cottage/Belvoren/Belvoren.h"

#include "Common/Effects/Ice.h"
#include "Common/Effects/MaterialConstants.h"
#include "Common/Effects/NoiseSmoke/NoiseSmoke.h"
#include "Common/Effects/Snowfall/TSnowfallParticle.h"
#include "Common/Effects/Snowsparkles.h"
#include "Common/Lights/LightSystem.h"

#include "Cottage/Snowfall/CottageSnowfall.h"

#include <EngineLookups.h>
#include <SceneGraphUtil.h>
#include <MaterialCloning.h>
#include <ProgramDefines.h>
#include <SetNamedConstantIfExists.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

namespace
{
constexpr Ogre::uint8 kFrontQueue = 60;
constexpr Ogre::ushort kFirstFrontPriority = 100;
const char* const kSnowfall = "Snowfall";

// Re-makes the material of each listed sub-entity as a copy of "DiffuseLighting"
// and lets the entity be lit by its nearest lights.
void LightByNearestLights(Ogre::Entity* entity, LightSystem* lights, bool firstSubEntityOnly)
{
    const size_t count = firstSubEntityOnly ? std::min<size_t>(1, entity->getNumSubEntities()) : entity->getNumSubEntities();
    for (size_t i = 0; i < count; ++i)
        CloneMaterial("DiffuseLighting", entity->getSubEntity(i)->getMaterialName(), "");
    if (lights && lights->GetMovableObjectListener())
        entity->setListener(lights->GetMovableObjectListener());
}
}

Belvoren::Belvoren()
{
    m_sceneFile = "Belvoren.SSS";
    // The scene adds the doubled diffuse to the people's material itself.
    m_unitsDiffuseX2 = false;
    perGroupNames = true;
    nodePattern = "Point_.*";
    nameExpression = R"(Point_(\w*)_(\w*)_.*)";
}

Belvoren::~Belvoren()
{
    // The flakes' camera is the process's: it must not outlive the scene.
    Snow::SnowfallCamera() = nullptr;
}

bool Belvoren::LoadScene()
{
    // The scene pack's glittering snow takes the place of the two generic templates.
    CloneMaterial("CottageSnowSparkles", "Diffuse-Lightmap-Bump-EnvironmentAlpha", "General");
    CloneMaterial("CottageSnowSparkles2", "Diffuse-Alpha-Lightmap-Bump-EnvironmentAlpha", "General");
    return CottageBase::LoadScene();
}

bool Belvoren::InitScene()
{
    m_LightSystem = std::make_unique<LightSystem>(&tuning, sceneManager, false);
    m_LightSystem->ValidateLights();
    if (!CottageBase::InitScene())
        return false;
    InitIce();
    InitParticleLights(sceneManager, &tuning);
    NoiseSmoke::Init(*this, NoiseSmoke::Opacity::Full);
    InitSnowfall();
    InitSnowSparkles();
    m_fallingStar.Create(sceneManager, &tuning);
    PutInFrontOrder();
    return true;
}

void Belvoren::InitUnits()
{
    AddProgramDefinesToMaterials("DiffuseSkinPointLight8", "DIFFUSE_X2=1", "", "");
    CottageBase::InitUnits();
    if (sceneManager->hasSceneNode("Dummy_Toys"))
    {
        Ogre::SceneNode* toys = sceneManager->getSceneNode("Dummy_Toys");
        toys->setScale(0.01f, 0.01f, 0.01f);
        toys->setPosition(Ogre::Vector3::ZERO);
        toys->setOrientation(Ogre::Quaternion::IDENTITY);
        if (sceneManager->hasSceneNode("Dummy_Toys01"))
        {
            if (toys->getParentSceneNode())
                toys->getParentSceneNode()->removeChild(toys);
            sceneManager->getSceneNode("Dummy_Toys01")->addChild(toys);
        }
    }
    for (Ogre::Entity* toy : FindEntities("Toy0[78]", sceneManager))
    {
        LightByNearestLights(toy, m_LightSystem.get(), true);
        if (toy->getNumSubEntities() > 0)
        {
            if (Ogre::Pass* pass = FindFirstPass(toy->getSubEntity(0)->getMaterial()))
                pass->setDepthBias(10.0f, 0.0f);
        }
    }
    for (const TUnitEntities& record : m_unitEntities)
    {
        for (Ogre::Entity* entity : record.entities)
        {
            if (!entity->hasSkeleton())
                LightByNearestLights(entity, m_LightSystem.get(), false);
        }
    }
}

void Belvoren::InitParticleLights(Ogre::SceneManager* manager, TuningControl* tuningControl)
{
    ParticleLights::InitParticleLights(manager, tuningControl);
    for (const auto& [name, group] : groups)
    {
        if (group->entity)
            m_water.abovewaterObjects.push_back(group->entity);
    }
    for (Ogre::Entity* rope : FindEntities("bb_Lamps_Rope.*", manager))
    {
        for (unsigned i = 0; i < rope->getNumSubEntities(); ++i)
        {
            if (Ogre::Pass* pass = FindFirstPass(rope->getSubEntity(i)->getMaterial()))
            {
                pass->setSceneBlending(Ogre::SBF_ONE, Ogre::SBF_ONE);
                pass->setDepthWriteEnabled(false);
            }
        }
    }
}

void Belvoren::InitIce()
{
    m_ice = MakeIce();
    if (m_ice->GetMaterials().empty())
        return;
    GetParameter("Ice.Bump.SpecularPower", 10.0f);
    GetParameter("Ice.Bump.SpecularLevel", 1.0f);
    AddParameterLink("Ice.Bump.SpecularPower", "Ice.Bump.SpecularLevel", [this](float power, float level) {
        m_iceSpecularPower = power;
        m_iceSpecularLevel = level;
        SetMaterialProgramParameter(m_ice->GetMaterials().front(), "SpecularParams",
                                    Ogre::Vector4(power, level, 0.0f, 0.0f));
    });
}

void Belvoren::InitSnowfall()
{
    if (!m_snowfallEnabled ||
        !Cottage3D::SetUpCottageSnowfall(m_snowfall, sceneManager, &tuning, m_CurrentCamera ? m_CurrentCamera : camera))
        return;
    m_snowfall.WarmUp();
    LinkNoSnowBox();
}

void Belvoren::LinkNoSnowBox()
{
    if (!sceneManager->hasSceneNode("Dummy_NoSnow_Min01") || !sceneManager->hasSceneNode("Dummy_NoSnow_Max01"))
        return;
    const Ogre::Vector3 lowest = sceneManager->getSceneNode("Dummy_NoSnow_Min01")->_getDerivedPosition();
    const Ogre::Vector3 highest = sceneManager->getSceneNode("Dummy_NoSnow_Max01")->_getDerivedPosition();
    Cottage3D::CSnowfallParticleRenderer& renderer = m_snowfall.renderer;
    if (!renderer.material)
        renderer.InitMaterial();
    const Ogre::MaterialPtr material = renderer.material;
    const Ogre::Pass* pass = material ? FindFirstPass(material) : nullptr;
    if (!pass || !pass->hasVertexProgram())
        return;
    SetNamedConstantIfExists(FirstPassVertexParameters(material), "NoSnowCornerMin", lowest);
    SetNamedConstantIfExists(FirstPassVertexParameters(material), "NoSnowCornerMax", highest);
    const auto set = [material](const char* name, const Ogre::Vector4& value) {
        SetNamedConstantIfExists(FirstPassVertexParameters(material), name, value);
    };
    const std::string effect = std::string(kSnowfall) + ".Effect.";
    AddParameterLink(effect + "Light.Color.r", effect + "Light.Color.g", effect + "Light.Color.b",
                     [set](float r, float g, float b) { set("LightColor", Ogre::Vector4(r, g, b, 1.0f)); });
    AddParameterLink(effect + "Light.Position.x", effect + "Light.Position.y", effect + "Light.Position.z",
                     effect + "Light.Radius",
                     [set](float x, float y, float z, float radius) { set("Light", Ogre::Vector4(x, y, z, radius)); });
    AddParameterLink(effect + "Light.ColorBlendDistance", [material](float distance) {
        SetNamedConstantIfExists(FirstPassVertexParameters(material), "BlendDist", distance);
    });
    AddParameterLink(effect + "ParticleColor.r", effect + "ParticleColor.g", effect + "ParticleColor.b",
                     [set](float r, float g, float b) { set("Color", Ogre::Vector4(r, g, b, 1.0f)); });
}

void Belvoren::InitSnowSparkles()
{
    auto materials = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (materials.hasMoreElements())
    {
        const Ogre::MaterialPtr material = Ogre::static_pointer_cast<Ogre::Material>(materials.getNext());
        if (material->getNumTechniques() == 0 || material->getTechnique(0)->getName() != "SnowSparkles")
            continue;
        Ogre::Pass* pass = FindFirstPass(material);
        if (!pass)
            continue;
        // The sparkles are single texels: no smoothing.
        for (const char* name : {"Bump", "EnvAlpha"})
        {
            if (Ogre::TextureUnitState* unit = pass->getTextureUnitState(name))
                unit->setTextureFiltering(Ogre::FO_NONE, Ogre::FO_NONE, Ogre::FO_NONE);
        }
        LinkSnowSparkleConstants(*this, material, true);
    }
}

void Belvoren::PutInFrontOrder()
{
    Ogre::ushort priority = kFirstFrontPriority;
    for (const char* name : {"Ice02", "Land_road02", "Land_road01"})
    {
        if (sceneManager->hasEntity(name))
            sceneManager->getEntity(name)->setRenderQueueGroupAndPriority(kFrontQueue, priority++);
    }
}

void Belvoren::UpdateScene(const Ogre::FrameEvent& event)
{
    CottageBase::UpdateScene(event);
    if (m_ice)
        m_ice->Follow(m_water);
    if (m_snowfallEnabled)
    {
        m_snowfall.renderer.camera = m_CurrentCamera;
        Snow::SnowfallCamera() = m_CurrentCamera;
        m_snowfall.Update();
    }
    m_fallingStar.Update();
}

void Belvoren::PreUpdateScene(const Ogre::FrameEvent& event)
{
    CottageBase::PreUpdateScene(event);
    if (m_ice)
        m_ice->Follow(m_water);
}
