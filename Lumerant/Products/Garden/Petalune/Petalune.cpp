#include "Garden/Petalune/Petalune.h"

#include "Garden/Petalune/CLeavesFlow.h"

#include "Common/Effects/LeafFall/LeafFall.h"
#include "Common/Fish/CFishBoidArea.h"
#include "Common/Shadows/CShadowVolumes.h"

#include <Boid.h>
#include <EngineLog.h>
#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <algorithm>

#include <regex>

namespace
{
// Steps of the stream before the first frame, so that it is full when shown.
constexpr int kStreamPreRuns = 1000;
constexpr float kStreamPreRunStep = 0.15f;

// Every sub-entity's material becomes a copy of the garden's lit template
// that keeps the object's own picture.
void DressWithGardenDiffuse(Ogre::Entity* entity)
{
    for (unsigned int i = 0; i < entity->getNumSubEntities(); ++i)
    {
        Ogre::SubEntity* sub = entity->getSubEntity(i);
        const std::string name = sub->getMaterialName();
        const Ogre::Pass* old = FindFirstPass(sub->getMaterial());
        const std::string picture = old && old->getNumTextureUnitStates() > 0
                                        ? old->getTextureUnitState(0)->getTextureName()
                                        : std::string();
        CloneMaterialDefaultGroup("GardenDiffuse", name);
        sub->setMaterialName(name);
        Ogre::Pass* pass = FindFirstPass(sub->getMaterial());
        if (pass && !picture.empty() && pass->getNumTextureUnitStates() > 0)
            pass->getTextureUnitState(0)->setTextureName(picture);
    }
}
}

Petalune::Petalune() = default;

Petalune::~Petalune()
{
    m_leavesFlow.reset();
    m_leafFalls.clear();
    m_shadowVolumes.reset();
}

bool Petalune::LoadScene()
{
    return GardenBase::LoadScene();
}

bool Petalune::InitScene()
{
    SetGentleRefraction();
    GardenBase::InitScene();
    InitShadowVolumesControl();
    InitFishShadows();
    InitLeafFall();
    InitLeavesFlow();
    for (Ogre::Entity* mirrored : FindEntities(".*_reflect", sceneManager))
        mirrored->setVisible(false);
    if (Ogre::MaterialPtr leaves = Ogre::MaterialManager::getSingleton().getByName("Landscape_leaves 01", Ogre::RGN_AUTODETECT))
        if (Ogre::Pass* pass = FindFirstPass(leaves))
            pass->setDepthWriteEnabled(false);
    return true;
}

void Petalune::InitShadowVolumesControl()
{
    m_shadowVolumes = std::make_shared<CShadowVolumes>(sceneManager);
    const std::regex box = MakeTextRegex("Shadow_[bB]ox\\d+");
    for (const auto& [name, object] : sceneManager->getMovableObjects("Entity"))
        if (std::regex_match(name, box))
            m_shadowVolumes->AddShadowVolume(0, name);
    CShadowVolumes* volumes = m_shadowVolumes.get();
    for (size_t group = 0; group < volumes->GetGroups().size(); ++group)
    {
        AddParameterLink(FormatString("ShadowVolumes.MinFactor_%02i", static_cast<int>(group + 1)),
                         [volumes, group](float factor) { volumes->SetVolumeFactor(group, factor); });
        AddParameterLink(FormatString("ShadowVolumes.FadeTime_%02i", static_cast<int>(group + 1)),
                         [volumes, group](float seconds) { volumes->SetFadeTime(group, seconds); });
    }
}

void Petalune::InitFishShadows()
{
    // Unlike the other gardens, the fish here take the scene's lights so that the shade shows on them.
    for (const std::shared_ptr<CFishBoidArea>& area : m_fishAreas)
        for (const std::shared_ptr<Boid>& fish : area->GetBoids())
        {
            Ogre::Entity* entity = fish->GetEntity();
            if (!entity)
                continue;
            DressWithGardenDiffuse(entity);
            for (unsigned int i = 0; i < entity->getNumSubEntities(); ++i)
                if (Ogre::Pass* pass = FindFirstPass(entity->getSubEntity(i)->getMaterial()))
                    pass->setLightMask(0xFFFFFFFF);
            m_shadowVolumes->AddShadowedObject(entity->getName(), entity->getParentSceneNode()->getName());
        }
}

void Petalune::InitLeafFall()
{
    const std::regex areaName = MakeTextRegex("Leaffall_(\\D+)(\\d+)");
    for (Ogre::Node* child : sceneManager->getRootSceneNode()->getChildren())
    {
        std::smatch match;
        const std::string& name = child->getName();
        if (!std::regex_match(name, match, areaName))
            continue;
        std::shared_ptr<LeafFall>& fall = m_leafFalls[match[1].str()];
        if (!fall)
            fall = std::make_shared<LeafFall>();
        fall->areaNodes.push_back(static_cast<Ogre::SceneNode*>(child));
    }
    const std::regex leafName = MakeTextRegex("Leaf_(\\D+)(\\d+)");
    for (const auto& [name, object] : sceneManager->getMovableObjects("Entity"))
    {
        std::smatch match;
        if (!std::regex_match(name, match, leafName))
            continue;
        const auto fall = m_leafFalls.find(match[1].str());
        if (fall == m_leafFalls.end())
            LogEngineMessage(FormatString("Failed to find leaffall area for leaf %s.", name.c_str()));
        else
            fall->second->leafModels.push_back(static_cast<Ogre::Entity*>(object));
    }
    for (const auto& [name, fall] : m_leafFalls)
        fall->AddToTuning(&tuning, "Leaffalls." + name + ".");
}

void Petalune::InitLeavesFlow()
{
    m_leavesFlow = std::make_shared<Garden::CLeavesFlow>(sceneManager);
    m_leavesFlow->AddToTuning(&tuning, "LeavesFlow");
    for (Ogre::SceneNode* node : FindSceneNodes("Leaf_Tessaline\\d\\d", sceneManager->getRootSceneNode()))
    {
        if (!sceneManager->hasEntity(node->getName()))
            continue;
        DressWithGardenDiffuse(sceneManager->getEntity(node->getName()));
        m_leavesFlow->templates.push_back(node);
    }
    const char* const ends[] = {"Leafstream_start01", "Leafstream_start02", "Leafstream_end01"};
    if (std::all_of(std::begin(ends), std::end(ends), [this](const char* end) { return sceneManager->hasSceneNode(end); }))
    {
        auto at = [this](const char* name) {
            return sceneManager->getSceneNode(name)->_getDerivedPosition() + Ogre::Vector3(0.0f, 0.0f, 1.0f);
        };
        m_leavesFlow->SetPath(at(ends[0]), at(ends[1]), at(ends[2]));
    }
    m_leavesFlow->shadowVolumes = m_shadowVolumes;
    for (int i = 0; i < kStreamPreRuns; ++i)
        m_leavesFlow->Update(kStreamPreRunStep);
}

void Petalune::UpdateScene(const Ogre::FrameEvent& event)
{
    GardenBase::UpdateScene(event);
    for (const auto& [name, fall] : m_leafFalls)
        fall->Update(event.timeSinceLastFrame);
    if (m_leavesFlow)
        m_leavesFlow->Update(event.timeSinceLastFrame);
    if (m_shadowVolumes)
        m_shadowVolumes->Update();
}
