#include "Walks/Shared/LeafFallAreas.h"

#include "Common/Effects/LeafFall/LeafFall.h"

#include <EngineLog.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreSceneNode.h>

#include <regex>

Walks::LeafFallAreas::LeafFallAreas() = default;

Walks::LeafFallAreas::~LeafFallAreas() = default;

void Walks::LeafFallAreas::Create(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    const std::regex areaName = MakeTextRegex("Leaffall_(\\D+)(\\d+)");
    for (Ogre::SceneNode* node : FindSceneNodes(".*", nullptr, sceneManager))
    {
        std::smatch match;
        if (!std::regex_match(node->getName(), match, areaName))
            continue;
        std::shared_ptr<LeafFall>& fall = m_Areas[match[1].str()];
        if (!fall)
            fall = std::make_shared<LeafFall>();
        fall->areaNodes.push_back(node);
    }
    const std::regex leafName = MakeTextRegex("Leaf_(\\D+)(\\d+)");
    for (Ogre::Entity* leaf : FindEntities(".*", sceneManager))
    {
        std::smatch match;
        if (!std::regex_match(leaf->getName(), match, leafName))
            continue;
        const auto fall = m_Areas.find(match[1].str());
        if (fall == m_Areas.end())
            LogEngineMessage(FormatString("Failed to find leaffall area for leaf %s.", leaf->getName().c_str()));
        else
            fall->second->leafModels.push_back(leaf);
    }
    for (const auto& [name, fall] : m_Areas)
        fall->AddToTuning(tuning, "Leaffalls." + name + ".");
}

void Walks::LeafFallAreas::Update(float seconds)
{
    for (const auto& [name, fall] : m_Areas)
        fall->Update(seconds);
}
