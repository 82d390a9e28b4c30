// The Marvessa pack's objects that need more than merging: the turning
// wheels, the pulsing fountain, the buildings' draw order and the nodding
// pumps, the letters, and the coloured routes. LoadMarvessa runs the four
// set-ups in order; UnloadMarvessa takes them down with ClearMarvessaObjects.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Lighting/MaterialConstants.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"

#include <CNoiseScaling.h>
#include <EngineLog.h>
#include <MaterialCloning.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <ObjectModifier.h>
#include <RandomGenerators.h>
#include <SceneGraphUtil.h>
#include <SetNamedConstantIfExists.h>
#include <StartsWith.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <regex>
#include <typeinfo>

namespace Orbelline3D
{
namespace
{
constexpr Ogre::uint8 kRotatingQueueGroup = 57;
constexpr Ogre::uint8 kFoamQueueGroup = 55;
// Opaque buildings; transparent ones draw in the group after it.
constexpr Ogre::uint8 kBuildingQueueGroup = 56;
constexpr Ogre::uint8 kPumpQueueGroup = 56;
constexpr Ogre::uint8 kRouteQueueGroup = 49;
// The cabins draw after their wheel in the same group.
constexpr Ogre::ushort kCabinPriority = 1;
constexpr float kStrengthOn = 1e-6f;
const char* const kShadePrefix = "Atmosphere.Lighting.RoutesShade";

// Every character that is neither a letter, a digit nor "_" becomes "_".
std::string SanitisedName(const std::string& name)
{
    std::string sanitised = name;
    for (char& c : sanitised)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            c = '_';
    return sanitised;
}

Ogre::MovableObject* FirstObject(Ogre::SceneNode* node)
{
    return node->numAttachedObjects() > 0 ? node->getAttachedObject(0) : nullptr;
}

// The first pass of the material of the node's first entity's first
// sub-entity; null, with a log line, when the pack lacks any of them.
Ogre::Pass* BuildingPass(Ogre::SceneNode* node)
{
    Ogre::MovableObject* object = FirstObject(node);
    auto* entity = dynamic_cast<Ogre::Entity*>(object);
    Ogre::Material* material = entity && entity->getNumSubEntities() > 0
                                   ? entity->getSubEntity(0)->getMaterial().get()
                                   : nullptr;
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
    {
        LogEngineMessage("Building " + node->getName() + " has no entity with a material pass: skipped.");
        return nullptr;
    }
    return material->getTechnique(0)->getPass(0);
}

// Each set-up of a route clones its material under a new number, never
// reused while the program runs.
unsigned NextRouteCloneNumber()
{
    static std::atomic<unsigned> counter{0};
    return ++counter;
}
}

void COrbelline::InitRotationObjects()
{
    const std::regex rotating = MakeTextRegex("Rotation_.+");
    const std::regex cabin = MakeTextRegex(".*_ferriswheelcab..");
    std::vector<Ogre::SceneNode*> nodes;
    for (Ogre::Node* child : sceneManager->getRootSceneNode()->getChildren())
    {
        if (!std::regex_match(child->getName(), rotating))
            continue;
        nodes.push_back(static_cast<Ogre::SceneNode*>(child));
        for (Ogre::Node* part : child->getChildren())
            if (std::regex_match(part->getName(), rotating))
                nodes.push_back(static_cast<Ogre::SceneNode*>(part));
    }

    for (Ogre::SceneNode* node : nodes)
    {
        const std::string name = node->getName();
        rotatingObjects.push_back({node, 0.0f});
        rotationLinks.push_back(AddParameterLink("Rotation." + name + "Speed", [this, name](float speed) {
            for (RotatingObject& entry : rotatingObjects)
                if (entry.node->getName() == name)
                    entry.speed = speed;
        }));
        Ogre::MovableObject* object = FirstObject(node);
        if (!object)
        {
            LogEngineMessage("Rotating node " + name + " has no object to draw.");
            continue;
        }
        if (std::regex_match(name, cabin))
            object->setRenderQueueGroupAndPriority(kRotatingQueueGroup, kCabinPriority);
        else
            object->setRenderQueueGroup(kRotatingQueueGroup);
    }
}

void COrbelline::InitFountain()
{
    const std::regex fountain = MakeTextRegex("Build_Las Vegas_fountain.+");
    for (Ogre::Node* node : sceneManager->getRootSceneNode()->getChildren())
    {
        if (!std::regex_match(node->getName(), fountain))
            continue;
        auto modifier = std::make_shared<CNoiseScaling>();
        CNoiseScaling* noise = modifier.get();
        fountainLinks.push_back(AddParameterLink("Noise.Fountain.Freq.x", "Noise.Fountain.Freq.y",
                                                 "Noise.Fountain.Freq.z", [noise](float x, float y, float z) {
                                                     noise->m_Frequency = Ogre::Vector3(x, y, z);
                                                 }));
        fountainLinks.push_back(AddParameterLink("Noise.Fountain.Scale.x", "Noise.Fountain.Scale.y",
                                                 "Noise.Fountain.Scale.z", [noise](float x, float y, float z) {
                                                     noise->m_PositionScale = Ogre::Vector3(x, y, z);
                                                 }));
        // An axis once switched on stays on, also at a strength of 0.
        fountainLinks.push_back(AddParameterLink("Noise.Fountain.Strength.x", "Noise.Fountain.Strength.y",
                                                 "Noise.Fountain.Strength.z", [noise](float x, float y, float z) {
                                                     noise->m_Strength = Ogre::Vector3(x, y, z);
                                                     noise->m_EnabledX |= std::fabs(x) > kStrengthOn;
                                                     noise->m_EnabledY |= std::fabs(y) > kStrengthOn;
                                                     noise->m_EnabledZ |= std::fabs(z) > kStrengthOn;
                                                 }));
        node->setInitialState();
        nodeModifiers.emplace_back(node, noise);
        noiseModifiers.push_back(std::move(modifier));
    }
}

void COrbelline::InitBuildingNodes()
{
    static const std::regex letter = MakeTextRegex("bb_.*_letter01");
    const std::vector<Ogre::Node*> children = sceneManager->getRootSceneNode()->getChildren();
    for (Ogre::Node* child : children)
    {
        auto* node = static_cast<Ogre::SceneNode*>(child);
        const std::string& name = node->getName();
        if (name.size() > 5 && StartsWith(name, "Build"))
        {
            if (Ogre::Pass* pass = BuildingPass(node))
            {
                const bool transparent = pass->isTransparent();
                if (name.find("Foam") != std::string::npos)
                {
                    FirstObject(node)->setRenderQueueGroup(kFoamQueueGroup);
                    pass->setDepthCheckEnabled(false);
                    pass->setDepthWriteEnabled(false);
                }
                else
                {
                    FirstObject(node)->setRenderQueueGroup(kBuildingQueueGroup + (transparent ? 1 : 0));
                }
                buildingNodes.push_back({node, transparent});
            }
        }
        if (name.size() > 13 && StartsWith(name, "Pump_Dummy01_"))
            StartPumps(name.substr(13));
        // Only the mode's letters: the globe's own "bb_" plates are billboards already.
        if (StartsWith(name, "bb_") && std::regex_match(name, letter))
            AddLetterBillboard(node);
    }
}

void COrbelline::StartPumps(const std::string& rest)
{
    // The arms play a range of some fifty days up to this many times; a
    // limit of none would end the range as soon as the arm starts forward,
    // so a draw of 0 plays it once.
    const auto loops = std::max(static_cast<int32_t>(std::floor(3.0f * RandomFloat(0.0f, 1.0f))), int32_t{1});
    std::vector<Ogre::SceneNode*> nodes = FindSceneNodes("Pump_.*" + LiteralPattern(rest) + ".*", nullptr, sceneManager);
    std::sort(nodes.begin(), nodes.end(),
              [](const Ogre::SceneNode* a, const Ogre::SceneNode* b) { return a->getName() < b->getName(); });
    ObjectManager* objects = ObjectManager::getSingletonPtr();
    for (Ogre::SceneNode* node : nodes)
    {
        const std::string& name = node->getName();
        const std::string armName = name.size() < 5 ? name : name.substr(0, name.size() - 5);
        if (!sceneManager->hasSceneNode(armName))
            continue;
        Ogre::SceneNode* arm = sceneManager->getSceneNode(armName);
        SetRenderQueueGroupRecursive(arm, kPumpQueueGroup);
        if (!objects)
            continue;
        NodeObject* object = nullptr;
        try
        {
            object = objects->GetNodeObject(arm);
        }
        catch (const std::bad_cast&)
        {
            LogEngineMessage("Pump " + armName + " has no usable animation: it stands still.");
        }
        if (object)
        {
            animatedNodeObjects.push_back(object);
            object->StartAnimation(1, 0xFFFFFFFFu, -1.0f, -1.0f, loops, true, false);
        }
    }
}

void COrbelline::InitRoutes()
{
    for (const auto& [name, object] : sceneManager->getMovableObjects("Entity"))
    {
        if (!((name.size() > 4 && StartsWith(name, "Route")) || name == "Build_Bermudatriangle"))
            continue;
        auto* entity = static_cast<Ogre::Entity*>(object);
        if (entity->getNumSubEntities() == 0)
        {
            LogEngineMessage("Route " + name + " has no mesh to draw: skipped.");
            continue;
        }
        if (Ogre::SceneNode* node = entity->getParentSceneNode())
            buildingNodes.push_back({node, true});
        entity->setRenderQueueGroup(kRouteQueueGroup);
        CloneRouteMaterial(entity);
        if (materialManager)
        {
            materialManager->CreateDayNightSimpleMaterials(LiteralPattern(name));
            materialManager->CreateScatteringMaterials(LiteralPattern(name));
        }
        LinkRouteColours(name);
    }
}

void COrbelline::CloneRouteMaterial(Ogre::Entity* entity)
{
    const std::string source = entity->getSubEntity(0)->getMaterialName();
    const std::string clone = source + std::to_string(NextRouteCloneNumber());
    if (!CloneMaterial(source, clone, "Marvessa"))
    {
        LogEngineMessage("Route " + entity->getName() + " keeps its material " + source + ": it cannot be copied.");
        return;
    }
    entity->setMaterialName(clone, Ogre::RGN_AUTODETECT);
    if (Ogre::Technique* technique = entity->getSubEntity(0)->getTechnique())
        technique->setName("Routes");
}

void COrbelline::LinkRouteColours(const std::string& name)
{
    routeLinks.push_back(AddParameterLink(
        std::string(kShadePrefix) + "Color.r", std::string(kShadePrefix) + "Color.g",
        std::string(kShadePrefix) + "Color.b", std::string(kShadePrefix) + "Strength",
        [this, name](float r, float g, float b, float strength) {
            if (!materialManager)
                return;
            for (const Ogre::MaterialPtr& material : materialManager->GetObjectMaterials(name))
            {
                Ogre::Pass* pass = FirstPassOrNull(material);
                if (pass && pass->hasVertexProgram())
                    SetNamedConstantIfExists(pass->getVertexProgramParameters(), "v4ShadeColor",
                                             Ogre::Vector4(r, g, b, strength));
            }
        }));

    const std::string prefix = "Routes." + SanitisedName(name) + ".";
    if (!(modeValues && modeValues->HasParameter(prefix + "a")))
        tuning.GetParameter(prefix + "a", 1.0f);
    routeLinks.push_back(AddParameterLink(
        prefix + "r", prefix + "g", prefix + "b", prefix + "a", [this, name](float r, float g, float b, float a) {
            if (!materialManager)
                return;
            for (const Ogre::MaterialPtr& material : materialManager->GetObjectMaterials(name))
            {
                Ogre::Pass* pass = FirstPassOrNull(material);
                if (!pass)
                    continue;
                pass->setDepthCheckEnabled(false);
                pass->setDepthWriteEnabled(false);
                if (pass->hasFragmentProgram())
                {
                    SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "diffuseColor",
                                             Ogre::Vector4(r, g, b, a));
                }
                else if (pass->getNumTextureUnitStates() > 0)
                {
                    Ogre::TextureUnitState* unit = pass->getTextureUnitState(0);
                    unit->setColourOperationEx(Ogre::LBX_MODULATE, Ogre::LBS_MANUAL, Ogre::LBS_TEXTURE,
                                               Ogre::ColourValue(r, g, b), Ogre::ColourValue::White);
                    unit->setAlphaOperation(Ogre::LBX_MODULATE, Ogre::LBS_MANUAL, Ogre::LBS_TEXTURE, a, 1.0f);
                }
            }
        }));
}

void COrbelline::ClearMarvessaObjects()
{
    for (const TuningControl::TLinkId<1>& link : rotationLinks)
        ClearParameterLink(link);
    for (const TuningControl::TLinkId<3>& link : fountainLinks)
        ClearParameterLink(link);
    for (const TuningControl::TLinkId<4>& link : routeLinks)
        ClearParameterLink(link);
    rotationLinks.clear();
    fountainLinks.clear();
    routeLinks.clear();

    rotatingObjects.clear();
    // The pumps' animations go with their nodes, also those of a pump that
    // got no object to play it: the pack loaded again makes an animation
    // only where none is left, and a stale one would keep the new arm still.
    // Their objects go with the manager.
    for (Ogre::SceneNode* pump : FindSceneNodes("Pump_.*", nullptr, sceneManager))
        if (sceneManager->hasAnimation(pump->getName() + "_anim"))
            sceneManager->destroyAnimation(pump->getName() + "_anim");
    animatedNodeObjects.clear();
    ObjectManager::DestroyInstance();

    for (const std::shared_ptr<CNoiseScaling>& modifier : noiseModifiers)
    {
        const ObjectModifier* held = modifier.get();
        nodeModifiers.erase(std::remove_if(nodeModifiers.begin(), nodeModifiers.end(),
                                           [held](const auto& entry) { return entry.second == held; }),
                            nodeModifiers.end());
    }
    noiseModifiers.clear();
    buildingNodes.clear();
}

void COrbelline::StepMarvessaObjects(float speedControl, float dt, float clockSpeed)
{
    for (const RotatingObject& entry : rotatingObjects)
        entry.node->yaw(Ogre::Radian(speedControl * entry.speed * dt * clockSpeed), Ogre::Node::TS_LOCAL);
    if (animatedNodeObjects.empty())
        return;
    for (NodeObject* object : animatedNodeObjects)
        object->SetAnimationSpeed(speedControl * clockSpeed, true);
    if (ObjectManager* objects = ObjectManager::getSingletonPtr())
        objects->UpdateObjects();
}
}
