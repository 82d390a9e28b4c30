// The pond's dressing around its water: the branches and leaves that sway
// over it and the floating plants that rock and drift on its waves.
#include "Lotavane/Lotavane/Lotavane.h"

#include "Lotavane/Pond/PondResources.h"

#include <RandomGenerators.h>

#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreRenderSystem.h>
#include <OgreRenderTexture.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreViewport.h>

#include <cmath>
#include <regex>

namespace Lotavane3D
{
namespace
{
// The render queues of the dressing, drawn after the pond's main group.
constexpr uint8_t kDuckweedQueue = 59;
constexpr uint8_t kWaterlilyQueue = 60;
constexpr uint8_t kNymphaeaQueue = 61;
constexpr uint8_t kBranchQueue = 62;
// Before this group the underwater picture's depth is cleared.
constexpr uint8_t kLateQueuesStart = 49;
// A floating plant reads the water at the corners of a triangle of this
// circumradius around it.
constexpr float kPlantRadius = 45.0f;
constexpr float kPlantHalfSide = 38.97114f;

const std::regex& BranchExpression()
{
    static const std::regex expression(".*((branch)|(leaf)).*", std::regex::ECMAScript | std::regex::icase);
    return expression;
}

// The last "branch" or "leaf" in the name, spelled as there; empty when none.
std::string BranchWord(const std::string& name)
{
    std::smatch match;
    return std::regex_match(name, match, BranchExpression()) ? match[1].str() : std::string();
}

Ogre::Pass* FirstPassOfBest(Ogre::SubEntity* sub)
{
    Ogre::Technique* technique = sub->getMaterial() ? sub->getMaterial()->getBestTechnique() : nullptr;
    return technique && technique->getNumPasses() > 0 ? technique->getPass(0) : nullptr;
}

// Dresses every pass the entities under the node draw with: no scene fog,
// depth tested, sorted as transparent.
void DressDrawnOverWater(Ogre::SceneNode* node, bool depthWrite, uint8_t queue, std::vector<Ogre::Entity*>& entities)
{
    entities.clear();
    CollectEntities(node, entities);
    for (Ogre::Entity* entity : entities)
    {
        for (size_t i = 0; i < entity->getNumSubEntities(); ++i)
            if (Ogre::Pass* pass = FirstPassOfBest(entity->getSubEntity(i)))
            {
                pass->setFog(true, Ogre::FOG_NONE, Ogre::ColourValue::White, 0.001f, 0.0f, 1.0f);
                pass->setDepthCheckEnabled(true);
                pass->setDepthWriteEnabled(depthWrite);
                pass->setTransparentSortingEnabled(true);
                pass->setTransparentSortingForced(true);
            }
        entity->setRenderQueueGroup(queue);
    }
}
}

void CLotavane::InitBranches()
{
    // The links of the last pond's branches reach modifiers that go now.
    for (const TLinkId<3>& link : m_branchLinks)
        ClearParameterLink(link);
    m_branchLinks.clear();
    m_branchModifiers.clear();
    Ogre::SceneNode* root = sceneManager->getRootSceneNode();
    std::vector<Ogre::SceneNode*> nodes;
    CollectNodes(root, nodes);
    std::vector<Ogre::Entity*> entities;
    for (Ogre::SceneNode* node : nodes)
    {
        const std::string word = BranchWord(node->getName());
        if (word.empty() || (word != "Leaf" && node->getParent() != root))
            continue;
        node->setInitialState();
        m_branchModifiers.emplace_back(node, std::make_unique<CNoiseRotation>());
        DressDrawnOverWater(node, true, kBranchQueue, entities);
    }
    for (auto& [node, modifier] : m_branchModifiers)
    {
        const std::string prefix = BranchWord(node->getName()) + ".Rotation.";
        for (int axis = 0; axis < 3; ++axis)
            modifier->m_StartPhase[axis] = RandomFloat(-10.0f, 10.0f);
        CNoiseRotation* rotation = modifier.get();
        m_branchLinks.push_back(AddParameterLink(prefix + "Strength.x", prefix + "Strength.y", prefix + "Strength.z",
                         [rotation](float x, float y, float z) {
                             rotation->m_Strength = Ogre::Vector3(x, y, z);
                             // An axis once moving stays marked.
                             rotation->m_EnabledX = rotation->m_EnabledX || std::fabs(x) > 1e-6f;
                             rotation->m_EnabledY = rotation->m_EnabledY || std::fabs(y) > 1e-6f;
                             rotation->m_EnabledZ = rotation->m_EnabledZ || std::fabs(z) > 1e-6f;
                         }));
        m_branchLinks.push_back(AddParameterLink(prefix + "Frequency.x", prefix + "Frequency.y", prefix + "Frequency.z",
                         [rotation](float x, float y, float z) { rotation->m_Frequency = Ogre::Vector3(x, y, z); }));
    }
}

void CLotavane::UpdateBranches()
{
    for (auto& [node, modifier] : m_branchModifiers)
    {
        node->resetToInitialState();
        modifier->Modify(node);
    }
}

void CLotavane::InitWaterPlants()
{
    static const std::regex duckweed("Duckweed.+"), waterlily("Waterlily.+"), nymphaea("Nymphaea.+");
    m_waterPlants.clear();
    std::vector<Ogre::Entity*> entities;
    for (Ogre::Node* child : sceneManager->getRootSceneNode()->getChildren())
    {
        const std::string& name = child->getName();
        const bool isLily = std::regex_match(name, waterlily);
        const bool isNymphaea = std::regex_match(name, nymphaea);
        if (!isLily && !isNymphaea && !std::regex_match(name, duckweed))
            continue;
        auto* node = static_cast<Ogre::SceneNode*>(child);
        node->_update(true, false);
        node->setInitialState();
        const Ogre::Vector3 at = node->getPosition();
        m_waterPlants.push_back({node,
                                 {Ogre::Vector3(at.x, at.y - kPlantRadius, at.z),
                                  Ogre::Vector3(at.x + kPlantHalfSide, at.y + kPlantRadius * 0.5f, at.z),
                                  Ogre::Vector3(at.x - kPlantHalfSide, at.y + kPlantRadius * 0.5f, at.z)}});
        const uint8_t queue = isLily ? kWaterlilyQueue : (isNymphaea ? kNymphaeaQueue : kDuckweedQueue);
        DressDrawnOverWater(node, false, queue, entities);
        // The flower stands out of the water: it hides what lies behind it.
        if (isNymphaea && !entities.empty())
        {
            Ogre::MaterialPtr material = entities.front()->getSubEntity(0)->getMaterial();
            if (material && material->getNumTechniques() > 0 && material->getTechnique(0)->getNumPasses() > 0)
                material->getTechnique(0)->getPass(0)->setDepthWriteEnabled(true);
        }
    }
}

void CLotavane::UpdateWaterPlants()
{
    const float rock = Parameter("WaterlilyRockFactor");
    const float move = Parameter("WaterlilyMoveFactor");
    for (const TWaterPlant& plant : m_waterPlants)
    {
        Ogre::Vector3 q[3];
        for (int i = 0; i < 3; ++i)
            q[i] = Ogre::Vector3(plant.corners[i].x, plant.corners[i].y,
                                 m_water.GetHeight(plant.corners[i].x, plant.corners[i].y) * rock);
        const Ogre::Vector3 normal = (q[0] - q[1]).crossProduct(q[0] - q[2]).normalisedCopy();
        plant.node->resetToInitialState();
        plant.node->rotate(Ogre::Vector3::UNIT_Z.getRotationTo(normal), Ogre::Node::TS_LOCAL);
        if (normal != Ogre::Vector3::UNIT_Z)
            plant.node->translate(Ogre::Vector3(normal.x * move, normal.y * move, 0.0f), Ogre::Node::TS_PARENT);
        plant.node->_update(true, false);
    }
}

void CLotavane::ShowWaterPlants()
{
    m_waterPlantsShown = m_waterPlantsOn;
    std::vector<Ogre::Entity*> plants;
    CollectEntities("(Duckweed|Waterlily|Nymph).*", plants);
    for (Ogre::Entity* plant : plants)
        plant->setVisible(m_waterPlantsShown);
}

void CLotavane::renderQueueStarted(Ogre::uint8 queueGroupId, const Ogre::String&, bool&)
{
    if (queueGroupId != kLateQueuesStart || !m_underwaterTexture)
        return;
    Ogre::Viewport* underwater = m_underwaterTexture->getBuffer()->getRenderTarget()->getViewport(0);
    // The late groups drawn into the underwater picture are never hidden by
    // what the earlier groups drew there.
    if (sceneManager->getCurrentViewport() == underwater)
        Ogre::Root::getSingleton().getRenderSystem()->clearFrameBuffer(Ogre::FBT_DEPTH | Ogre::FBT_STENCIL,
                                                                       Ogre::ColourValue::Black, 1.0f, 0);
}
}
