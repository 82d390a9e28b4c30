#include "Orbelline/Planes/Planes.h"

#include "Orbelline/Fog/OrbellineFogSettings.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/Planes/Dispatcher.h"
#include "Orbelline/Planes/Plane.h"
#include "Orbelline/Planes/PlaneGroup.h"
#include "Orbelline/Planes/PlaneMaterials.h"

#include <CSceneLoader.h>

#include <OgreColourValue.h>
#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <map>
#include <regex>

namespace Orbelline3D
{
namespace
{
const char* const kPlanesGroup = "Planes";
}

CPlanes::CPlanes(Ogre::SceneManager* sceneManager, COrbellineMaterialManager* materials)
    : m_SceneManager(sceneManager)
    , m_MaterialManager(materials)
{
}

CPlanes::~CPlanes()
{
    for (CPlaneGroup* group : m_Groups)
    {
        if (Ogre::Entity* trace = group->GetTraceEntity())
            m_SceneManager->destroyEntity(trace);
        std::vector<Ogre::SceneNode*> copies;
        for (const auto& plane : group->GetPlanes())
            copies.push_back(plane->GetNode());
        delete group;
        for (Ogre::SceneNode* node : copies)
            if (std::find(m_PackNodes.begin(), m_PackNodes.end(), node) == m_PackNodes.end())
                DestroySceneNode(node);
    }
    m_Groups.clear();
    for (Ogre::SceneNode* node : m_PackNodes)
        DestroySceneNode(node);
    if (m_MaterialManager)
    {
        m_MaterialManager->RemoveMaterials("Plane.*");
        m_MaterialManager->RemoveMaterials("Trace.*");
    }
    Ogre::ResourceGroupManager& resources = Ogre::ResourceGroupManager::getSingleton();
    if (resources.resourceGroupExists(kPlanesGroup))
        resources.destroyResourceGroup(kPlanesGroup);
}

void CPlanes::Init(const std::string& file, TuningControl* tuning)
{
    SetTuningControl(tuning);
    GetParameter("Airplanes.FadeOut.Start", -0.5f);
    GetParameter("Airplanes.FadeOut.Length", 0.25f);
    AddParameterLink("Airplanes.FadeOut.Length", [this](float value) { m_fFadeOutLength = value; });
    AddParameterLink("Airplanes.FadeOut.Start", [this](float value) { m_fFadeOutStart = value; });

    CDispatcher::Instance();

    Ogre::ResourceGroupManager& resources = Ogre::ResourceGroupManager::getSingleton();
    if (!resources.resourceGroupExists(kPlanesGroup))
        resources.createResourceGroup(kPlanesGroup, true);
    CSceneLoader loader;
    loader.SetResourceGroup(kPlanesGroup);
    loader.Load(file.c_str(), m_SceneManager);

    static const std::regex planeName("Plane_(.*)_.*");
    std::map<std::string, CPlaneGroup*> groups;
    for (const auto& [name, node] : loader.nodes)
    {
        if (!node)
            continue;
        if (!node->getParent() || node->getParent() == m_SceneManager->getRootSceneNode())
            m_PackNodes.push_back(node);
        std::smatch match;
        if (!std::regex_match(name, match, planeName))
            continue;
        CPlaneGroup*& group = groups[match[1]];
        if (!group)
        {
            group = new CPlaneGroup(match[1], m_SceneManager, m_MaterialManager);
            group->AddToTuning(tuning);
            group->SetPlaneCreated(m_PlaneCreated);
        }
        group->AddPlane(node);
    }
    for (const auto& entry : groups)
        m_Groups.push_back(entry.second);

    if (m_MaterialManager)
    {
        m_MaterialManager->CreateScatteringMaterials("Plane_.*|Trace_.*");
        m_MaterialManager->CreateDayNightSimpleMaterials("Plane_.*|Trace_.*");
        m_MaterialManager->ApplyMaterialSet();
    }
    AddParameterLink("Airplane.Alpha.Min", "Airplane.Alpha.Max", "Airplane.Alpha.Scale", "Airplane.Alpha.Power",
                     [this](float min, float max, float scale, float power) {
                         SetAlphaParams(min, max, scale, power, true);
                     });
    AddParameterLink("Airplane.TraceAlpha.Min", "Airplane.TraceAlpha.Max", "Airplane.TraceAlpha.Scale",
                     "Airplane.TraceAlpha.Power", [this](float min, float max, float scale, float power) {
                         SetAlphaParams(min, max, scale, power, false);
                     });
}

void CPlanes::SetAlphaParams(float min, float max, float scale, float power, bool planes)
{
    const std::string prefix = planes ? "Plane" : "Trace";
    auto materials = Ogre::MaterialManager::getSingleton().getResourceIterator();
    for (auto entry = materials.begin(); entry != materials.end(); ++entry)
    {
        const Ogre::ResourcePtr& resource = entry->second;
        if (resource->getGroup() != kPlanesGroup || resource->getName().compare(0, 5, prefix) != 0)
            continue;
        auto material = Ogre::static_pointer_cast<Ogre::Material>(resource);
        if (material->getNumTechniques() > 0 && material->getTechnique(0)->getNumPasses() > 0)
            Orbelline3D::SetAlphaParams(FirstPass(material), Ogre::Vector4(min, max, scale, power));
    }
}

void CPlanes::SetLightsEnabled(bool enabled)
{
    for (CPlaneGroup* group : m_Groups)
        for (const auto& plane : group->GetPlanes())
            plane->SetLightsEnabled(enabled);
}

void CPlanes::SetFogParameters(float start, float end, const OrbellineFogSettings& settings)
{
    const Ogre::ColourValue colour(settings.red, settings.green, settings.blue, settings.alpha);
    for (CPlaneGroup* group : m_Groups)
        for (const auto& plane : group->GetPlanes())
            plane->SetFog(start, end, colour);
}

float CPlanes::BaseAlphaForScale(float scale) const
{
    return std::clamp((scale - m_fFadeOutStart) / m_fFadeOutLength + 1.0f, 0.0f, 1.0f);
}

bool CPlanes::HasMovingObjects()
{
    for (CPlaneGroup* group : m_Groups)
        if (group->FlyingCount() > 0)
            return true;
    return false;
}
}
