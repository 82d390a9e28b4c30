#include "Pellucine/Flip/FlipPanel.h"

#include <MaterialCloning.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreLogManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <iterator>

namespace Pellucine3D
{
namespace
{
Ogre::Entity* FlipPanelFirstEntity(Ogre::SceneNode* node)
{
    if (!node || node->numAttachedObjects() == 0)
        return nullptr;
    Ogre::MovableObject* object = node->getAttachedObject(0);
    return object->getMovableType() == "Entity" ? static_cast<Ogre::Entity*>(object) : nullptr;
}

void SetShown(Ogre::Entity* entity, bool shown)
{
    if (entity)
        entity->setVisible(shown);
}

// The panel names of a card after the prefix, in the set's order; the
// tens slots name the "...1" node, whose "...3" alternative the 24-hour
// hour card takes.
const char* const kSlotSuffixes[12] = {"_01_a", "_01_a1", "_01_a2", "_02_b", "_02_b1", "_02_b2",
                                       "_02_a", "_02_a1", "_02_a2", "_03_b", "_03_b1", "_03_b2"};
}

void FlipPanelTables::Clear()
{
    kerning.clear();
    panelMaterials.clear();
    processedSubEntities.clear();
}

void FlipPanelTables::Forget(Ogre::SceneManager* scene)
{
    for (auto entry = panelMaterials.begin(); entry != panelMaterials.end();)
        entry = entry->second.scene == scene ? panelMaterials.erase(entry) : std::next(entry);
    for (auto entry = processedSubEntities.begin(); entry != processedSubEntities.end();)
        entry = entry->second == scene ? processedSubEntities.erase(entry) : std::next(entry);
}

FlipPanelTables& SharedFlipPanelTables()
{
    static FlipPanelTables tables;
    return tables;
}

Ogre::SceneNode* FindPanelNode(const std::string& name, Ogre::SceneManager* sceneManager)
{
    if (!sceneManager->hasSceneNode(name))
    {
        if (Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr())
            logs->logMessage(FormatString("[Pellucine panel objects] FAILED to find geomobject: %s", name.c_str()),
                             Ogre::LML_WARNING);
        return nullptr;
    }
    Ogre::SceneNode* node = sceneManager->getSceneNode(name);
    std::map<Ogre::SubEntity*, Ogre::SceneManager*>& processed = SharedFlipPanelTables().processedSubEntities;
    for (Ogre::MovableObject* object : node->getAttachedObjects())
    {
        if (object->getMovableType() != "Entity")
            continue;
        for (Ogre::SubEntity* sub : static_cast<Ogre::Entity*>(object)->getSubEntities())
        {
            if (processed.count(sub) || !sub->getMaterial())
                continue;
            const std::string source = sub->getMaterialName();
            const std::string clone = source + "_" + name;
            CloneMaterial(source, clone, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
            ReapplyCloneProperties(source, clone);
            sub->setMaterialName(clone);
            processed.emplace(sub, sceneManager);
        }
    }
    return node;
}

FlipPanelSet LoadPanelSet(const std::string& prefix, Ogre::SceneManager* sceneManager, bool use24HourPanels)
{
    FlipPanelSet set;
    for (int slot = 0; slot < 12; ++slot)
    {
        const std::string name = prefix + kSlotSuffixes[slot];
        if (slot % 3 != 1)
        {
            set.nodes[slot] = FindPanelNode(name, sceneManager);
            continue;
        }
        Ogre::SceneNode* ones = FindPanelNode(name, sceneManager);
        Ogre::SceneNode* threes = FindPanelNode(name.substr(0, name.size() - 1) + "3", sceneManager);
        const bool takeThree = use24HourPanels && threes;
        set.nodes[slot] = takeThree ? threes : ones;
        if (Ogre::SceneNode* spare = takeThree ? ones : threes)
            spare->setVisible(false, true);
    }
    return set;
}

void SetDiffuseScroll(const Ogre::MaterialPtr& material, unsigned digit, float offset)
{
    if (!material)
        return;
    for (Ogre::Technique* technique : material->getTechniques())
    {
        for (Ogre::Pass* pass : technique->getPasses())
        {
            if (Ogre::TextureUnitState* unit = pass->getTextureUnitState("Diffuse"))
                unit->setTextureUScroll(static_cast<float>(digit) * 0.1f + offset);
        }
    }
}

void FlipPanel::Assign(Ogre::SceneNode* single, Ogre::SceneNode* tens, Ogre::SceneNode* ones)
{
    std::map<Ogre::Entity*, FlipPanelTables::PanelMaterial>& cache = SharedFlipPanelTables().panelMaterials;
    const auto take = [&cache](Ogre::SceneNode* node, Ogre::Entity*& entity, Ogre::MaterialPtr& material) {
        entity = FlipPanelFirstEntity(node);
        if (!entity)
            return;
        auto found = cache.find(entity);
        if (found == cache.end())
        {
            const Ogre::MaterialPtr own =
                entity->getNumSubEntities() > 0 ? entity->getSubEntity(0)->getMaterial() : Ogre::MaterialPtr();
            found = cache.emplace(entity, FlipPanelTables::PanelMaterial{node->getCreator(), own}).first;
        }
        material = found->second.material;
    };
    take(single, m_Single, m_SingleMaterial);
    take(tens, m_Tens, m_TensMaterial);
    take(ones, m_Ones, m_OnesMaterial);
}

void FlipPanel::RefreshVisibility()
{
    const bool single = m_Value <= 9 && m_Single;
    SetShown(m_Single, single);
    SetShown(m_Tens, !single);
    SetShown(m_Ones, !single);
}

void FlipPanel::SetNumber(unsigned value)
{
    m_Value = value;
    RefreshVisibility();
    if (value <= 9 && m_Single)
    {
        SetDiffuseScroll(m_SingleMaterial, value, 0.0f);
        return;
    }
    const auto kerning = SharedFlipPanelTables().kerning.find(static_cast<int>(value));
    const float k = kerning == SharedFlipPanelTables().kerning.end() ? 0.0f : kerning->second;
    SetDiffuseScroll(m_TensMaterial, (value / 10) % 10, k);
    SetDiffuseScroll(m_OnesMaterial, value % 10, -k);
}

void FlipUnit::Assign(const FlipPanelSet& set)
{
    m_NewTop.Assign(set.nodes[FlipPanelSet::NewTop], set.nodes[FlipPanelSet::NewTop + 1],
                    set.nodes[FlipPanelSet::NewTop + 2]);
    m_OldBottom.Assign(set.nodes[FlipPanelSet::OldBottom], set.nodes[FlipPanelSet::OldBottom + 1],
                       set.nodes[FlipPanelSet::OldBottom + 2]);
    m_NewFlapBack.Assign(set.nodes[FlipPanelSet::NewFlapBack], set.nodes[FlipPanelSet::NewFlapBack + 1],
                         set.nodes[FlipPanelSet::NewFlapBack + 2]);
    m_OldFlapFront.Assign(set.nodes[FlipPanelSet::OldFlapFront], set.nodes[FlipPanelSet::OldFlapFront + 1],
                          set.nodes[FlipPanelSet::OldFlapFront + 2]);
    m_Set = set;
}
}
