// The lake village: its material fixes and its yachts.
#include "Villages/Verdancy/Verdancy.h"

#include <EngineLog.h>
#include <EngineLookups.h>
#include <MaterialCloning.h>
#include <ProgramDefines.h>
#include <RandomGenerators.h>
#include <SceneGraphUtil.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <algorithm>

namespace
{
const char* const kCubeMapDefines = "INVERT_CUBEMAP_AXES.*";
const char* const kShadowEnvironment = "Environment_shadow.dds";

Ogre::MaterialPtr VerdancyMaterialNamed(const std::string& name, const std::string& group = Ogre::RGN_AUTODETECT)
{
    return Ogre::MaterialManager::getSingleton().getByName(name, group);
}

// The route of the nodes whose names match the pattern, sorted by name.
std::vector<Ogre::Vector3> RouteOf(const std::string& pattern, Ogre::SceneManager* sceneManager)
{
    std::vector<Ogre::SceneNode*> nodes = FindSceneNodes(pattern, nullptr, sceneManager);
    std::sort(nodes.begin(), nodes.end(),
              [](const Ogre::SceneNode* a, const Ogre::SceneNode* b) { return a->getName() < b->getName(); });
    std::vector<Ogre::Vector3> route;
    for (const Ogre::SceneNode* node : nodes)
        route.push_back(node->_getDerivedPosition());
    return route;
}

// "<set> 01" .. "<set> 08" that exist; the missing ones are logged.
std::vector<Ogre::MaterialPtr> MaterialSet(const std::string& set)
{
    std::vector<Ogre::MaterialPtr> materials;
    for (int i = 1; i <= 8; ++i)
    {
        const std::string name = FormatString("%s %02i", set.c_str(), i);
        if (Ogre::MaterialPtr material = VerdancyMaterialNamed(name))
            materials.push_back(material);
        else
            LogEngineMessage(FormatString("Failed to find yacht material %s", name.c_str()));
    }
    return materials;
}
}

const char* const Verdancy::kWetMaterials[6] = {"Square_church_wet 01", "Brick_wet 01",     "Square_school_wet 01",
                                                 "Bridge_stone_wet 01",  "River_wall_wet 01", "Lighthouse_bridge_wet 01"};

Verdancy::Verdancy()
{
    m_sceneFile = "Verdancy.SSS";
    m_musicFile = "aurelis.ogg";
}

// The yachts and their links go before the village whose nodes they move.
Verdancy::~Verdancy() = default;

bool Verdancy::createScene()
{
    m_SunRaysEnabled = Option("EnableSunRays");
    for (const char* name : {"Village/WindowGlass", "Village/Glass", "Village/FountainWater", "Village/Wet", "SimpleWater"})
        AddProgramDefinesToMaterials(name, name == std::string("Village/Wet") ? "INVERT_CUBEMAP_AXES=1" : "",
                                     kCubeMapDefines, "");
    if (!VillageBase::createScene())
        return false;

    if (Ogre::Pass* spruce = FindFirstPass(VerdancyMaterialNamed("Spruce_Twig01")))
        spruce->setSceneBlending(Ogre::SBT_REPLACE);

    Ogre::Pass* wet = FindFirstPass(VerdancyMaterialNamed("Village/Wet"));
    if (!wet)
        return true;
    Ogre::TextureUnitState* environment = wet->getTextureUnitState("Environment");
    if (environment && Ogre::ResourceGroupManager::getSingleton().resourceExists(Ogre::RGN_DEFAULT, kShadowEnvironment))
    {
        const Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().load(
            kShadowEnvironment, Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_2D, Ogre::MIP_DEFAULT, 1.0f);
        if (texture && texture->isLoaded())
            environment->setTexture(texture);
    }
    for (const char* name : kWetMaterials)
    {
        const Ogre::MaterialPtr own = VerdancyMaterialNamed(name);
        Ogre::Pass* ownPass = FindFirstPass(own);
        // A wet surface drawn without a bump map keeps its own look.
        if (ownPass && !ownPass->getTextureUnitState("Bump"))
            continue;
        if (!CloneMaterial("Village/Wet", name, Ogre::RGN_DEFAULT))
            continue;
        Ogre::Pass* pass = FindFirstPass(VerdancyMaterialNamed(name));
        if (!pass)
            continue;
        if (wet->hasVertexProgram() && pass->hasVertexProgram())
            CopyProgramParameters(wet->getVertexProgramParameters(), pass->getVertexProgramParameters());
        if (wet->hasFragmentProgram() && pass->hasFragmentProgram())
            CopyProgramParameters(wet->getFragmentProgramParameters(), pass->getFragmentProgramParameters());
        if (Ogre::TextureUnitState* unit = pass->getTextureUnitState("Environment"))
            if (environment)
                unit->setTexture(environment->_getTexturePtr());
        const std::string material = name;
        const std::string base = "Scene.units_sss.Materials." + material.substr(0, material.size() - 3) + "_01.";
        AddParameterLink(base + "FresnelPow", base + "MinReflect", base + "ReflectFactor",
                         [material](float power, float least, float factor) {
                             SetFresnelParameters(material, power, least, factor);
                         });
    }
    return true;
}

bool Verdancy::InitScene()
{
    if (!VillageBase::InitScene())
        return false;
    InitYachts();
    return true;
}

void Verdancy::InitYachts()
{
    std::vector<Ogre::Vector3> routes[4];
    for (int k = 1; k <= 2; ++k)
    {
        routes[k - 1] = RouteOf(FormatString("Yacht%02i_.*", k), sceneManager);
        routes[k + 1].assign(routes[k - 1].rbegin(), routes[k - 1].rend());
    }
    std::vector<Ogre::MaterialPtr> sets[4];
    const char* const setNames[4] = {"Yacht_L1", "Yacht_L2", "Yacht_R1", "Yacht_R2"};
    for (int s = 0; s < 4; ++s)
        sets[s] = MaterialSet(setNames[s]);

    // The lookups throw without the yachts' nodes and entities: the scene needs them.
    CYacht yacht;
    const struct
    {
        const char* node;
        const char* entity;
        int routes[2];
        int sets[2];
    } hulls[2] = {{"Dummy_Yacht01", "Yacht01", {0, 1}, {0, 1}}, {"Dummy_Yacht02", "Yacht02", {2, 3}, {2, 3}}};
    for (const auto& hull : hulls)
    {
        yacht.SetNode(sceneManager->getSceneNode(hull.node));
        yacht.SetEntity(sceneManager->getEntity(hull.entity));
        yacht.Hide();
        for (int route : hull.routes)
            for (int set : hull.sets)
            {
                yacht.SetRoute(routes[route]);
                yacht.SetMaterials(sets[set]);
                m_yachts.Add(yacht);
            }
    }
    for (CYacht& sailing : m_yachts.m_Items)
        sailing.AddToTuningControl(tuning, "Yacht");

    StartNextYacht();
    if (!m_currentYacht)
        return;
    const float speed = m_currentYacht->GetSpeed();
    // The first trip is already under way when the village appears.
    m_currentYacht->SkipAhead(speed > 0.0f ? RandomFloat(0.0f, 1.0f) * (m_currentYacht->GetRouteLength() / speed) : 0.0f);
}

void Verdancy::StartNextYacht()
{
    CYacht* previous = m_currentYacht;
    const int index = m_yachts.NextIndex();
    if (index < 0 || index >= static_cast<int>(m_yachts.m_Items.size()))
        return;
    // A yacht whose last pause was 0 hands over in the frame its trip ends:
    // it leaves the water now and draws the pause it waits after its next trip.
    if (previous && previous->IsVisible())
        previous->BeginWait();
    m_currentYacht = &m_yachts.m_Items[static_cast<size_t>(index)];
    m_currentYacht->Start();
}

void Verdancy::UpdateScene(const Ogre::FrameEvent& event)
{
    VillageBase::UpdateScene(event);
    if (!m_currentYacht)
        return;
    if (m_currentYacht->IsFinished() && m_currentYacht->IsVisible())
        m_currentYacht->BeginWait();
    else
        m_currentYacht->Move();
    if (m_currentYacht->IsFinished() && m_currentYacht->AdvanceWait())
        StartNextYacht();
}

void Verdancy::SetFresnelParameters(const std::string& material, float power, float least, float factor)
{
    Ogre::Pass* pass = FindFirstPass(VerdancyMaterialNamed(material));
    if (pass && pass->hasFragmentProgram())
        SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "fresnelParams",
                                 Ogre::Vector3(power, least, factor));
}
