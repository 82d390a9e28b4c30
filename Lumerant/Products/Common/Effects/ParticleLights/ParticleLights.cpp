#include "Common/Effects/ParticleLights/ParticleLights.h"

#include "Common/Effects/ParticleLights/LightPlacementReader.h"

#include <CSceneLoader.h>
#include <SceneGraphUtil.h>
#include <TFile.h>
#include <util.h>

#include <OgreSceneNode.h>

#include <algorithm>
#include <map>
#include <regex>
#include <vector>

namespace
{
// The lamps of the template nodes of a scene file, by group name; every
// node the pattern finds is destroyed afterwards.
std::vector<LightRecord> ReadTemplateNodes(const ParticleLights& owner, Ogre::SceneManager* sceneManager)
{
    CSceneLoader loader;
    loader.Load(owner.sceneFile.c_str(), sceneManager);
    const std::vector<Ogre::SceneNode*> nodes = FindSceneNodes(owner.nodePattern, nullptr, sceneManager);
    const std::regex expression = MakeTextRegex(owner.nameExpression);
    std::map<std::string, LightRecord> records;
    for (Ogre::SceneNode* node : nodes)
    {
        std::smatch match;
        const std::string& name = node->getName();
        if (!std::regex_match(name, match, expression) || match.size() < 3)
            continue;
        std::string key = match[2].str();
        std::replace(key.begin(), key.end(), ' ', '_');
        LightRecord& record = records[key];
        record.name = key;
        record.texture = key + ".png";
        record.positions.push_back(node->_getDerivedPosition());
        record.directions.push_back(node->_getDerivedOrientation() * Ogre::Vector3::UNIT_Z);
    }
    // Found parents come before their children: destroy from the end.
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node)
        DestroySceneNode(*node);
    std::vector<LightRecord> ordered;
    for (auto& entry : records)
        ordered.push_back(std::move(entry.second));
    return ordered;
}
}

ParticleLights::ParticleLights()
    : groups(8)
{
}

ParticleLights::~ParticleLights() = default;

void ParticleLights::InitParticleLights(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    std::vector<LightRecord> records;
    {
        TFile file(placementFile, true);
        if (file.data && file.size > 0)
            records = LightPlacementReader(file.data, file.size).ReadAll();
        else
            records = ReadTemplateNodes(*this, sceneManager);
    }

    CSceneLoader loader;
    for (const LightRecord& record : records)
    {
        auto group = std::make_shared<CParticleLights>(sceneManager, tuning);
        groups[record.name] = group;
        std::string texture = record.texture;
        if (!loader.LoadTexture(texture, texture))
        {
            texture = "Led01.png";
            loader.LoadTexture(texture, texture);
        }
        group->SetTexture(texture);
        for (size_t i = 0; i < record.positions.size(); ++i)
            group->lights.emplace_back(record.positions[i], record.directions[i]);
    }

    for (auto& [name, group] : groups)
    {
        group->AddToTuningControl(perGroupNames ? tuningPrefix + "." + name : tuningPrefix);
        group->CreateMeshAndEntity();
    }
}
