#include "Common/Effects/LeafFall/LeafFall.h"

#include "Common/Effects/LeafFall/Leaf.h"

#include <EngineLog.h>
#include <Rand15.h>
#include <RandomGenerators.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace
{
constexpr float kLeafFallPi = 3.14159265f;

// Intervals and phase lengths are whole seconds.
float WholeSeconds(float value)
{
    return value > 0.0f ? static_cast<float>(static_cast<uint64_t>(value)) : 0.0f;
}

uint64_t LeafCount(float value)
{
    return value >= 1.0f ? static_cast<uint64_t>(value) : 0;
}
}

LeafFall::LeafFall() = default;

LeafFall::~LeafFall() = default;

void LeafFall::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    tuningControl = tuning;
    tuningPrefix = prefix;
    m_Links.SetTuningControl(tuning);
    m_Links.AddParameterLink(prefix + "Max.NumLeaves", [this](float value) {
        max.leafCount = LeafCount(value);
        CreateLeaves();
    });
    const auto linkTimes = [this, &prefix](const std::string& level, Level& values) {
        m_Links.AddParameterLink(prefix + level + ".MinInterval",
                                 [&values](float value) { values.intervalMin = WholeSeconds(value); });
        m_Links.AddParameterLink(prefix + level + ".MaxInterval",
                                 [&values](float value) { values.intervalMax = WholeSeconds(value); });
        m_Links.AddParameterLink(prefix + level + ".LeavesTime",
                                 [&values](float value) { values.duration = WholeSeconds(value); });
    };
    linkTimes("Max", max);
    m_Links.AddParameterLink(prefix + "Min.NumLeaves", [this](float value) {
        const uint64_t count = LeafCount(value);
        min.leafCount = count <= max.leafCount ? count : 0;
    });
    linkTimes("Min", min);
    m_Links.AddParameterLink(prefix + "Med.NumLeaves", [this](float value) {
        const uint64_t count = LeafCount(value);
        med.leafCount = count > 0 && count <= max.leafCount && count >= min.leafCount ? count : min.leafCount;
    });
    linkTimes("Med", med);
    m_Links.AddParameterLink(prefix + "AreaRadius", [this](float value) { areaRadius = value; });
    m_Links.AddParameterLink(prefix + "BaseFallDirection.x", prefix + "BaseFallDirection.y",
                             prefix + "BaseFallDirection.z",
                             [this](float x, float y, float z) { baseFallDirection = Ogre::Vector3(x, y, z); });
    m_Links.AddParameterLink(prefix + "MinSpeed", prefix + "MaxSpeed", [this](float low, float high) {
        minSpeed = low;
        maxSpeed = high;
    });
    m_Links.AddParameterLink(prefix + "Scale", [this](float value) { scale = value; });
}

namespace
{
// The leaf's number, unless a copy named so would take the name of another
// object of the scene (the copy of "Leaf_Oak1" numbered 2 is "Leaf_Oak12",
// perhaps a model of its own): then the number and a count after "_".
std::string FreeSuffix(const Ogre::Entity& model, size_t number)
{
    Ogre::SceneManager* manager = model.getParentSceneNode()->getCreator();
    const std::string& node = model.getParentSceneNode()->getName();
    std::string suffix = FormatString("%d", static_cast<int>(number));
    for (int other = 1; manager->hasSceneNode(node + suffix) || manager->hasEntity(model.getName() + suffix); ++other)
        suffix = FormatString("%d_%d", static_cast<int>(number), other);
    return suffix;
}
}

void LeafFall::CreateLeaves()
{
    if (leafModels.empty())
        return;
    while (leaves.size() < max.leafCount)
    {
        const size_t number = leaves.size();
        Ogre::Entity* model = leafModels[number % leafModels.size()];
        Ogre::SceneNode* modelNode = model->getParentSceneNode();
        if (!modelNode || !modelNode->getParent())
        {
            LogEngineMessage("LeafFall error: leaf model " + model->getName() + " has no node to copy.");
            return;
        }
        Ogre::SceneNode* copy = CloneSceneNode(modelNode, modelNode->getParent(), FreeSuffix(*model, number), false);
        Ogre::Entity* entity =
            copy->numAttachedObjects() > 0 ? dynamic_cast<Ogre::Entity*>(copy->getAttachedObject(0)) : nullptr;
        if (!entity)
        {
            LogEngineMessage("LeafFall error: leaf model " + model->getName() + " has no entity to copy.");
            return;
        }
        auto leaf = std::make_shared<Leaf>(entity, this);
        leaves.push_back(leaf);
        leaf->AddToTuning(tuningControl, tuningPrefix);
    }
}

void LeafFall::StartPhase()
{
    const float r = RandomFloat(0.0f, 2.0f);
    const bool quiet = r > 1.0f;
    const Level& first = quiet ? med : max;
    const Level& second = quiet ? min : med;
    const float blend = (std::cos(-kLeafFallPi * ((quiet ? 1.0f : 2.0f) - r)) + 1.0f) / 2.0f;
    const auto mix = [blend](float a, float b) { return a * blend + b * (1.0f - blend); };
    current.leafCount = static_cast<uint64_t>(
        mix(static_cast<float>(first.leafCount), static_cast<float>(second.leafCount)));
    current.intervalMin = mix(first.intervalMin, second.intervalMin);
    current.intervalMax = mix(first.intervalMax, second.intervalMax);
    current.duration = mix(first.duration, second.duration);
    phaseEnd = clock + current.duration;
}

void LeafFall::Launch(Leaf& leaf)
{
    Ogre::SceneNode* area = areaNodes[static_cast<size_t>(Rand15()) % areaNodes.size()];
    const float phi = RandomFloat(0.0f, 2.0f * kLeafFallPi);
    const float u = RandomFloat(0.0f, 1.0f);
    leaf.SetPosition(area->_getDerivedPosition() +
                     Ogre::Vector3(std::cos(phi), std::sin(phi), 0.0f) * (std::sqrt(u) * areaRadius));
    leaf.active = true;
    leaf.entity->setVisible(true);
    leaf.speed = RandomFloat(minSpeed, maxSpeed);
    nextLaunchTime = clock + RandomFloat(current.intervalMin, current.intervalMax);
}

void LeafFall::Update(float dt)
{
    if (areaNodes.empty() || leafModels.empty())
        return;
    clock += dt;
    if (clock > phaseEnd)
        StartPhase();

    uint64_t flying = 0;
    for (const std::shared_ptr<Leaf>& leaf : leaves)
    {
        if (!leaf->active)
            continue;
        ++flying;
        leaf->Update(dt);
    }

    // Seeded from the engine's generator, so that a seeded run repeats.
    std::mt19937 engine(SharedRandom()());
    std::shuffle(leaves.begin(), leaves.end(), engine);

    if (flying < current.leafCount && clock > nextLaunchTime)
    {
        const auto waiting = std::find_if(leaves.begin(), leaves.end(), [](const auto& leaf) { return !leaf->active; });
        if (waiting != leaves.end())
            Launch(**waiting);
    }
}
