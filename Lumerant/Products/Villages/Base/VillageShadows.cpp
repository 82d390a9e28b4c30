// The villages darken their units in two ways: soft silhouettes projected
// from "Cam_shadow01" onto twins of the objects in "Shadowed.txt" (faded out
// under bridges), and shadow boxes that darken a unit's own materials while it
// stands inside one.
#include "Villages/Base/VillageBase.h"

#include "Villages/Shared/ShadowVolumeLinks.h"

#include "Common/Shadows/CShadowVolumes.h"
#include "Common/Tuning/OncePerProcess.h"

#include <CUnit.h>
#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace
{
// The scope of the values the village shadows read once per process.
const char* const kScope = "Villages";
// "Shadow.BridgeFadeDistance" counts in steps of this many scene units.
constexpr float kFadeStep = 50.0f;

ProjectedShadowPass::Settings ShadowSettings()
{
    ProjectedShadowPass::Settings settings;
    settings.camera = "Cam_shadow01";
    settings.cameraPrefix = "Shadow.";
    settings.linkTotalBlur = true;
    settings.colourScope = kScope;
    // A silhouette that fades out entirely is drawn just short of the clear grey.
    settings.fadeGrey = 0.499f;
    return settings;
}
}

void VillageBase::InitBridgeVolumes()
{
    for (Ogre::Entity* volume : FindEntities("Bridge_volume.*", sceneManager))
        m_bridgeVolumes.Add(volume);
}

void VillageBase::InitProjectionShadows()
{
    if (!m_shadowsEnabled)
        return;
    // Without its camera, materials or texture the pass logs why and stays off.
    m_shadowPass = std::make_unique<ProjectedShadowPass>(sceneManager, camera, &tuning, ShadowSettings());
    // Nothing would be projected onto the twins.
    if (!m_shadowPass->IsActive())
        return;
    // Required while the shadows are on: a village without it stops loading.
    const std::string list = ProjectedShadowReceivers::FindListFile("Shadowed.txt");
    m_shadowReceivers.MakeTwins(sceneManager, list.empty() ? "Shadowed.txt" : list,
                                ProjectedShadowReceivers::Visibility::AsReceiver);
}

std::vector<float> VillageBase::UnitShadowStrengths() const
{
    const float fadeDistance = ReadOncePerProcess(kScope, *this, "Shadow.BridgeFadeDistance", 0.0f) * kFadeStep;
    std::vector<float> strengths;
    strengths.reserve(m_unitEntityLists.size());
    for (const TUnitEntityList& record : m_unitEntityLists)
    {
        float fade = m_bridgeVolumes.Fade(record.unit->GetPosition(), fadeDistance);
        if (record.shadowVolumeRecord)
            fade *= record.shadowVolumeRecord->diffuseFactor;
        strengths.push_back(fade);
    }
    return strengths;
}

void VillageBase::UpdateProjectionShadows()
{
    if (!m_shadowPass || !m_shadowPass->IsActive())
        return;
    const std::vector<float> strengths = UnitShadowStrengths();
    std::vector<ProjectedShadowCaster> casters;
    casters.reserve(m_unitEntityLists.size());
    for (size_t i = 0; i < m_unitEntityLists.size(); ++i)
        casters.push_back({m_unitEntityLists[i].entities, [strength = strengths[i]] { return strength; }});
    m_shadowPass->Render(casters);
    m_shadowReceivers.Project({m_shadowPass.get()});
}

void VillageBase::InitShadowVolumesControl()
{
    m_shadowVolumes = std::make_shared<CShadowVolumes>(sceneManager);
    Villages::AddShadowVolumes(*m_shadowVolumes, sceneManager, R"(Shadow_[bB]ox\d+)", 0);
    for (TUnitEntityList& record : m_unitEntityLists)
    {
        for (Ogre::Entity* entity : record.entities)
            m_shadowVolumes->AddShadowedObject(entity->getName(), entity->getName());
        const Ogre::Entity* own = record.unit->GetEntity();
        record.shadowVolumeRecord = own ? m_shadowVolumes->FindShadowedObject(own->getName()) : nullptr;
    }
    Villages::LinkShadowVolumeGroups(*this, m_shadowVolumes);
}
