#include "Pellucine/Flip/FlipMaterialGroup.h"

#include <MaterialCloning.h>
#include <ProgramDefines.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

namespace Pellucine3D
{
namespace
{
const char* const kBatchTemplate = "Diffuse-Bump-EnvironmentAlpha-Flat-Inst";

// Numbers the group materials of the program.
int NextGroupNumber()
{
    static int counter = 0;
    return ++counter;
}

Ogre::Pass* FirstPass(const Ogre::MaterialPtr& material)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return nullptr;
    return material->getTechnique(0)->getPass(0);
}

// Panels that show one digit of a pair scroll on their own.
bool IsShiftedName(const std::string& name)
{
    const auto isHalf = [](char c) { return c == 'a' || c == 'b'; };
    const size_t length = name.size();
    return (length >= 1 && isHalf(name[length - 1])) || (length >= 2 && isHalf(name[length - 2]));
}
}

std::string FlipMaterialKey(Ogre::Entity* entity)
{
    const Ogre::MaterialPtr& material = entity->getSubEntity(0)->getMaterial();
    std::string key = entity->getSubEntity(0)->getMaterialName();
    if (Ogre::Pass* pass = FirstPass(material))
    {
        for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
            key += "|" + unit->getTextureName();
    }
    return key;
}

FlipMaterialGroup::FlipMaterialGroup(const std::string& key, Ogre::Entity* first)
    : m_Key(key)
    , m_TexCoordShifted(IsShiftedName(first->getName()))
{
    const std::string name = FormatString("FlipMaterial%i", NextGroupNumber());
    if (CloneMaterial(kBatchTemplate, name, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME))
    {
        ReapplyCloneProperties(first->getSubEntity(0)->getMaterialName(), name);
        m_Material = Ogre::MaterialManager::getSingleton().getByName(name);
        if (m_TexCoordShifted)
            AddMaterialProgramDefines(m_Material, "TEX_COORD_SHIFTED=1", "", "");
    }
}

void FlipMaterialGroup::Add(Ogre::Entity* entity)
{
    m_Entities.push_back(entity);
    m_States.emplace_back();
    m_OwnMaterials.push_back(entity->getSubEntity(0)->getMaterial());
    if (m_Material)
        entity->setMaterialName(m_Material->getName());
}

void FlipMaterialGroup::Update()
{
    if (m_Entities.empty())
        return;
    if (!m_Geometry)
    {
        m_Geometry = std::make_unique<InstancedGeometry>(m_Entities.front()->_getManager());
        for (Ogre::Entity* entity : m_Entities)
            m_Geometry->addEntity(entity);
        m_Geometry->build();
    }
    const auto& instances = m_Geometry->getInstances();
    std::vector<float> shifts(kMaxEntities, 0.0f);
    bool anyVisible = false;
    for (size_t i = 0; i < m_Entities.size() && i < instances.size(); ++i)
    {
        Ogre::Entity* entity = m_Entities[i];
        InstancedGeometry::InstancedObject& instance = *instances[i];
        InstanceState& state = m_States[i];
        entity->setVisibilityFlags(0xFFFFFFFF);
        const bool visible = entity->isVisible();
        entity->setVisibilityFlags(0);
        if (visible)
        {
            Ogre::SceneNode* node = entity->getParentSceneNode();
            const Ogre::Vector3 position = node->_getDerivedPosition();
            const Ogre::Vector3 scale = node->_getDerivedScale();
            const Ogre::Quaternion orientation = node->_getDerivedOrientation();
            if (position != state.position)
            {
                instance.position = state.position = position;
                instance.dirty = true;
            }
            if (scale != state.scale || !state.visible)
            {
                instance.scale = state.scale = scale;
                instance.dirty = true;
            }
            if (orientation != state.orientation)
            {
                instance.orientation = state.orientation = orientation;
                instance.dirty = true;
            }
            if (m_TexCoordShifted)
            {
                if (Ogre::Pass* pass = FirstPass(m_OwnMaterials[i]))
                {
                    if (pass->getNumTextureUnitStates() > 0)
                        shifts[i] = pass->getTextureUnitState(0)->getTextureUScroll();
                }
            }
            state.visible = true;
            anyVisible = true;
        }
        else if (state.visible)
        {
            state.visible = false;
            state.position = instance.position = Ogre::Vector3::ZERO;
            instance.dirty = true;
        }
    }
    if (anyVisible && m_TexCoordShifted)
    {
        if (Ogre::Pass* pass = FirstPass(m_Material); pass && pass->hasVertexProgram())
            SetNamedConstantArrayIfExists(pass->getVertexProgramParameters(), "u_tex_coord_shifts", shifts.data());
    }
    if (m_Geometry->getRenderable())
        m_Geometry->getRenderable()->setVisible(anyVisible);
}
}
