#include "Orbelline/Clouds/SimpleClouds.h"

#include "Orbelline/Fog/PassFog.h"
#include "Orbelline/Lighting/LightingEffect.h"

#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <MaterialCloning.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <algorithm>

namespace Orbelline3D
{
namespace
{
const Ogre::uint8 kRenderQueue = 98;
const Ogre::ushort kRenderPriority = 65535;

Ogre::Pass* SimpleCloudsFirstPass(const Ogre::MaterialPtr& material)
{
    return material->getTechnique(0)->getPass(0);
}

Ogre::MaterialPtr CloneCloudMaterial(const std::string& prefix)
{
    const std::string name = MakeUniqueName(prefix);
    CloneMaterial("CloudsLighting", name, CSimpleClouds::kGroup);
    return Ogre::MaterialManager::getSingleton().getByName(name, CSimpleClouds::kGroup);
}
}

CSimpleClouds::CSimpleClouds(Ogre::SceneManager* sceneManager, CLightingEffect* lightingEffect)
    : CClouds(sceneManager, lightingEffect)
{
}

CSimpleClouds::~CSimpleClouds()
{
    if (m_litMaterial)
        m_lightingEffect->RemoveMaterial(m_litMaterial);
    if (m_entity)
    {
        Ogre::MeshPtr mesh = m_entity->getMesh();
        Ogre::SceneNode* node = m_entity->getParentSceneNode();
        m_sceneManager->destroyEntity(m_entity);
        if (node)
            m_sceneManager->destroySceneNode(node);
        Ogre::MeshManager::getSingleton().remove(mesh);
        if (m_plainMaterial && SimpleCloudsFirstPass(m_plainMaterial)->getNumTextureUnitStates() > 0)
        {
            const std::string texture = SimpleCloudsFirstPass(m_plainMaterial)->getTextureUnitState(0)->getTextureName();
            Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
            if (Ogre::TexturePtr loaded = textures.getByName(texture, Ogre::RGN_AUTODETECT))
            {
                loaded->unload();
                textures.remove(loaded);
            }
        }
    }
    m_plainMaterial.reset();
    m_litMaterial.reset();
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    if (groups.resourceGroupExists(kGroup))
        groups.destroyResourceGroup(kGroup);
}

void CSimpleClouds::Init(TuningControl* tuning)
{
    CClouds::Init(tuning);
    {
        CSceneLoader loader;
        loader.SetResourceGroup(kGroup);
        loader.Load("clouds.SSS", m_sceneManager);
    }
    Ogre::Entity* entity = m_sceneManager->getEntity("Clouds01");
    entity->setVisible(true);
    entity->setRenderQueueGroupAndPriority(kRenderQueue, kRenderPriority);
    m_entity = entity;
    m_node = m_sceneManager->getSceneNode("Clouds01");

    Ogre::SubEntity* cloud = m_entity->getSubEntity(0);
    m_plainMaterial = CloneCloudMaterial("Clouds");
    CopyMaterialProperties(cloud->getMaterial(), m_plainMaterial);
    m_plainMaterial->load();
    cloud->setMaterial(m_plainMaterial);
    CreateLightingMaterial();

    GetParameter("Atmosphere.CloudsHeightFactor", 1.0f);
    AddParameterLink("OrbellineRadius", "Atmosphere.CloudsHeightFactor",
                     [this](float radius, float factor) { SetHeightParameters(radius, factor); });
    AddParameterLink("Clouds.RotationSpeedX", [this](float speed) { m_rotationSpeed.x = speed; });
    AddParameterLink("Clouds.RotationSpeedY", [this](float speed) { m_rotationSpeed.y = speed; });
    AddParameterLink("Clouds.RotationSpeedZ", [this](float speed) { m_rotationSpeed.z = speed; });
    AddParameterLink("Clouds.DisappearScale", [this](float scale) { m_disappearScale = scale; });
    AddParameterLink("Clouds.DisappearLength", [this](float length) { m_disappearLength = length; });
    for (const char* component : {"Clouds.Color.r", "Clouds.Color.g", "Clouds.Color.b"})
        GetParameter(component, 1.0f);
    AddParameterLink("Clouds.Color.r", "Clouds.Color.g", "Clouds.Color.b",
                     [this](float r, float g, float b) { SetTintColor(r, g, b); });
}

void CSimpleClouds::CreateLightingMaterial()
{
    m_litMaterial = CloneCloudMaterial("CloudsLighting");
    m_litMaterial->load();
    CopyMaterialProperties(m_plainMaterial, m_litMaterial);
    m_lightingEffect->AddMaterial(m_litMaterial);
}

void CSimpleClouds::SetHeightParameters(float radius, float factor)
{
    for (const Ogre::MaterialPtr* material : {&m_plainMaterial, &m_litMaterial})
        if (*material && SimpleCloudsFirstPass(*material)->hasVertexProgram())
            SetNamedConstantIfExists(SimpleCloudsFirstPass(*material)->getVertexProgramParameters(), "heightParameters",
                                     Ogre::Vector4(radius, factor, 0.0f, 0.0f));
}

void CSimpleClouds::SetTintColor(float r, float g, float b)
{
    m_tintColor = Ogre::ColourValue(r, g, b, 1.0f);
    for (const Ogre::MaterialPtr* material : {&m_plainMaterial, &m_litMaterial})
    {
        if (!*material)
            continue;
        Ogre::Pass* pass = SimpleCloudsFirstPass(*material);
        if (pass->hasFragmentProgram())
            SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "tintColor", m_tintColor);
        else if (pass->getNumTextureUnitStates() > 0)
            pass->getTextureUnitState(0)->setColourOperationEx(Ogre::LBX_MODULATE, Ogre::LBS_TEXTURE, Ogre::LBS_MANUAL,
                                                               Ogre::ColourValue::White, m_tintColor);
    }
}

void CSimpleClouds::Update(float time)
{
    if (m_node)
    {
        Ogre::Radian angle;
        Ogre::Vector3 axis;
        (m_frameRotation * m_lagRotation).ToAngleAxis(angle, axis);
        const float degrees = angle.valueDegrees();
        const float frameTime = CGlobalTimer::getSingletonPtr() ? CGlobalTimer::getSingleton().delta : 0.0f;
        const float left = degrees - (degrees * m_angleSpeedFactor + m_minAngleSpeed) * frameTime;
        m_lagRotation = Ogre::Quaternion(Ogre::Degree(std::max(left, 0.0f)), axis);
        m_node->setOrientation(m_lagRotation);
        m_node->pitch(Ogre::Radian(time * m_rotationSpeed.x));
        m_node->yaw(Ogre::Radian(time * m_rotationSpeed.y));
        m_node->roll(Ogre::Radian(time * m_rotationSpeed.z));
    }
    if (!m_entity)
        return;
    Ogre::Technique* technique = m_entity->getSubEntity(0)->getTechnique();
    if (!technique || technique->getNumPasses() == 0)
        return;
    Ogre::Pass* pass = technique->getPass(0);
    if (pass->hasFragmentProgram() &&
        SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "alphaFactor", m_alphaFactor))
        return;
    if (pass->getNumTextureUnitStates() > 0)
        pass->getTextureUnitState(0)->setAlphaOperation(Ogre::LBX_MODULATE, Ogre::LBS_TEXTURE, Ogre::LBS_MANUAL,
                                                        m_alphaFactor, m_alphaFactor, 0.0f);
}

void CSimpleClouds::SetScale(float scale)
{
    if (scale < m_disappearScale)
        m_alphaFactor = 1.0f;
    else if (m_disappearLength <= 0.0f)
        m_alphaFactor = 0.0f;
    else
        m_alphaFactor = std::clamp(1.0f - (scale - m_disappearScale) / m_disappearLength, 0.0f, 1.0f);
}

void CSimpleClouds::SetVisible(bool visible)
{
    if (m_entity)
        m_entity->setVisible(visible);
}

void CSimpleClouds::SetLightingMaterial(bool lit)
{
    m_materialIndex = lit ? 1 : 0;
    if (m_entity)
        m_entity->getSubEntity(0)->setMaterial(lit ? m_litMaterial : m_plainMaterial);
}

void CSimpleClouds::SetFog(float start, float end, const Ogre::ColourValue& colour)
{
    for (const Ogre::MaterialPtr* material : {&m_plainMaterial, &m_litMaterial})
        if (*material)
            ApplyPassFog(SimpleCloudsFirstPass(*material), start, end, colour);
}
}
