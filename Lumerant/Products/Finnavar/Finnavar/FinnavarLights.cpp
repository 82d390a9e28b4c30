// The scene's colours: the ambient colour of its fish and sharks at the
// start, the lights under their values, and the shader constants that every
// caustic-receiving material reads (caustic brightness and fog by depth, the
// caustic projection, an ambient colour per kind of object), pushed again
// whenever the scene's content changes.
#include "Finnavar/Finnavar/Finnavar.h"

#include "Finnavar/Units/Shark.h"

#include "Marivelle/Boids/Boid.h"
#include "Marivelle/Boids/BoidArea.h"
#include "Marivelle/Boids/BoidInstancing.h"
#include "Marivelle/Marivelle/SceneLightSettings.h"
#include "Marivelle/Marivelle/SetEntityAmbient.h"

#include <EngineLog.h>
#include <GrassController.h>
#include <LeafController.h>
#include <Leaves.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <functional>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

namespace Finnavar3D
{
namespace
{
const char* const kCausticCamera = "Camera_caustic_projection01";

Ogre::MaterialPtr FirstMaterial(const Ogre::Entity* entity)
{
    return entity && entity->getNumSubEntities() > 0 ? entity->getSubEntity(0)->getMaterial() : Ogre::MaterialPtr();
}

void ForEachPass(const std::vector<Ogre::MaterialPtr>& materials, const std::function<void(Ogre::Pass*)>& action)
{
    for (const Ogre::MaterialPtr& material : materials)
    {
        if (!material)
            continue;
        for (Ogre::Technique* technique : material->getTechniques())
        {
            for (Ogre::Pass* pass : technique->getPasses())
                action(pass);
        }
    }
}

void SetAmbient(const std::vector<Ogre::MaterialPtr>& materials, const Ogre::ColourValue& ambient)
{
    ForEachPass(materials, [&ambient](Ogre::Pass* pass) {
        if (pass->hasFragmentProgram())
            SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "custom_ambient", ambient);
    });
}
}

void CFinnavar::InitAmbientColours()
{
    const float b = GetParameter("Ambient.b", 0.0f);
    const float g = GetParameter("Ambient.g", 0.0f);
    const float r = GetParameter("Ambient.r", 0.0f);
    const Ogre::ColourValue ambient(r, g, b, 1.0f);
    for (int number = 1; sceneManager->hasEntity(FormatString("Fish%02i", number)); ++number)
        Marivelle3D::SetEntityAmbient(sceneManager->getEntity(FormatString("Fish%02i", number)), ambient);
    for (const char* shark : {"Shark01", "Shark02", "Shark03"})
    {
        if (sceneManager->hasEntity(shark))
            Marivelle3D::SetEntityAmbient(sceneManager->getEntity(shark), ambient);
        else
            LogEngineMessage(FormatString("CFinnavar::InitAmbientColours: no shark \"%s\" in the scene.", shark));
    }
}

void CFinnavar::LinkLightSettings()
{
    Marivelle3D::SceneLightSettings::Link(sceneManager, *this);
}

void CFinnavar::ApplyLightSettings()
{
    Marivelle3D::SceneLightSettings::Apply(sceneManager, *this);
}

std::vector<Ogre::MaterialPtr> CFinnavar::SharkMaterials() const
{
    std::vector<Ogre::MaterialPtr> materials;
    if (m_Units.GetUnits().empty())
        return materials;
    const auto* shark = static_cast<const Shark*>(m_Units.GetUnits().front().get());
    materials.push_back(FirstMaterial(shark->GetEntity()));
    if (shark->GetLeftEye())
        materials.push_back(FirstMaterial(shark->GetLeftEye()));
    return materials;
}

std::vector<Ogre::MaterialPtr> CFinnavar::CompanionMaterials() const
{
    std::vector<Ogre::MaterialPtr> materials;
    if (!m_Remoras.GetRemoras().empty())
        materials.push_back(FirstMaterial(m_Remoras.GetRemoras().front()->GetEntity()));
    if (!m_PilotFish.GetFish().empty())
        materials.push_back(FirstMaterial(m_PilotFish.GetFish().front()->GetEntity()));
    return materials;
}

std::vector<Ogre::MaterialPtr> CFinnavar::SchoolMaterials() const
{
    std::vector<Ogre::MaterialPtr> materials;
    for (const SchoolRecord& school : m_Schools)
    {
        if (const Marivelle3D::BoidInstancing* instancing = school.area->GetInstancing())
        {
            for (const auto& batch : instancing->GetBatches())
                materials.push_back(FirstMaterial(batch.entity));
        }
        else
        {
            for (const auto& boid : school.area->GetBoids())
                materials.push_back(FirstMaterial(boid->GetEntity()));
        }
    }
    return materials;
}

void CFinnavar::ReadCausticOffset()
{
    m_CausticOffset = Ogre::Vector2(GetParameter("Caustic.TexCoordMove.x", 0.05f), GetParameter("Caustic.TexCoordMove.y", 0.05f));
}

void CFinnavar::ReadCausticProjection()
{
    ReadCausticOffset();
    const float height = GetParameter("Caustic.ProjectionHeight", 0.0f);
    const float width = GetParameter("Caustic.ProjectionWidth", 0.0f);
    if (!sceneManager->hasCamera(kCausticCamera))
    {
        if (!m_CausticCameraMissingLogged)
            LogEngineMessage(FormatString("CFinnavar: no caustic camera \"%s\": the caustics stand still.", kCausticCamera));
        m_CausticCameraMissingLogged = true;
        return;
    }
    Ogre::Camera* projector = sceneManager->getCamera(kCausticCamera);
    projector->setOrthoWindow(width, height);
    m_Units.SetCausticProjector(projector, m_CausticOffset.x, m_CausticOffset.y);
}

void CFinnavar::SetCausticProjection(Ogre::Pass* pass)
{
    if (!pass->hasVertexProgram() || !sceneManager->hasCamera(kCausticCamera))
        return;
    const Ogre::Camera* projector = sceneManager->getCamera(kCausticCamera);
    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
    SetNamedConstantIfExists(parameters, "texproj_matrix", projector->getProjectionMatrix() * projector->getViewMatrix());
    SetNamedConstantIfExists(parameters, "texproj_trans", Ogre::Vector4(m_CausticOffset.x, m_CausticOffset.y, 0.0f, 0.0f));
}

void CFinnavar::ApplySceneParameters()
{
    std::vector<Ogre::MaterialPtr> all = m_BottomCausticMaterials;
    for (const auto& list : {SharkMaterials(), CompanionMaterials()})
        all.insert(all.end(), list.begin(), list.end());
    const std::vector<Ogre::MaterialPtr> schools = SchoolMaterials();
    all.insert(all.end(), schools.begin(), schools.end());

    ReadCausticProjection();
    const auto readColour = [this](const std::string& prefix, const char* const channels[3], const Ogre::ColourValue& fallback) {
        const float b = GetParameter(prefix + channels[2], fallback.b);
        const float g = GetParameter(prefix + channels[1], fallback.g);
        const float r = GetParameter(prefix + channels[0], fallback.r);
        return Ogre::ColourValue(r, g, b, 1.0f);
    };
    const char* const rgb[3] = {".r", ".g", ".b"};
    const char* const fogRgb[3] = {"R", "G", "B"};
    const Ogre::ColourValue sharkAmbient = readColour("Ambient.Shark", rgb, Ogre::ColourValue(0.05f, 0.29f, 0.33f));
    const Ogre::ColourValue fishAmbient = readColour("Ambient.Fish", rgb, Ogre::ColourValue(0.05f, 0.29f, 0.33f));
    const Ogre::ColourValue cover = readColour("Fog.Color", fogRgb, Ogre::ColourValue(0.0076f, 0.28f, 0.36f));
    const Ogre::ColourValue bottomAmbient = readColour("Ambient.Bottom", rgb, Ogre::ColourValue(0.5f, 0.5f, 0.5f));

    const auto read = [this](const char* name) { return GetParameter(name, 0.0f); };
    ForEachPass(all, [&](Ogre::Pass* pass) {
        if (pass->hasVertexProgram())
        {
            // A program without one of these draws without it.
            const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
            SetNamedConstantIfExists(parameters, "causticDepths",
                                     Ogre::Vector4(read("Caustic.MinBrightnessHeight"), read("Caustic.MaxBrightnessHeight"), 0.0f, 0.0f));
            SetNamedConstantIfExists(parameters, "fogDepths",
                                     Ogre::Vector4(read("Fog.Depth.EndDepth"), read("Fog.Depth.StartDepth"), 0.0f, 0.0f));
            SetNamedConstantIfExists(parameters, "fogFactorValues",
                                     Ogre::Vector4(read("Fog.Depth.EndFactor"), read("Fog.Depth.StartFactor"), 0.0f, 0.0f));
            SetNamedConstantIfExists(parameters, "fogDensity", read("Fog.Density"));
            SetCausticProjection(pass);
        }
    });
    SetAmbient(all, sharkAmbient);
    SetAmbient(m_BottomCausticMaterials, bottomAmbient);
    SetAmbient(schools, fishAmbient);

    sceneManager->setFog(Ogre::FOG_EXP2, Ogre::ColourValue(read("Fog.ColorR"), read("Fog.ColorG"), read("Fog.ColorB"), 1.0f),
                         read("Fog.Density"), read("Fog.LinearStart"), read("Fog.LinearEnd"));
    m_Water.ReadParameters();
    m_CameraControl.m_FadeColour = cover;
    if (m_Grass)
        m_Grass->SetColourFactor(
            Ogre::Vector4(read("Ambient.Grass.r"), read("Ambient.Grass.g"), read("Ambient.Grass.b"), 1.0f));
    if (m_Leaves)
    {
        for (size_t i = 0; i < m_Leaves->GetLeavesCount(); ++i)
        {
            Leaves* leaves = m_Leaves->GetLeaves(i);
            const std::string prefix = "Ambient.Leaves." + leaves->m_GroupName;
            leaves->m_Waves.ColourFactor = Ogre::Vector4(GetParameter(prefix + ".r", 0.0f), GetParameter(prefix + ".g", 0.0f),
                                                         GetParameter(prefix + ".b", 0.0f), 1.0f);
        }
    }
    m_SunRays.LinkAmbientSettings();
    m_Plankton.system.renderer.SetColourFactor(Ogre::Vector3(
        GetParameter("Ambient.Plankton.r", 1.0f), GetParameter("Ambient.Plankton.g", 1.0f), GetParameter("Ambient.Plankton.b", 1.0f)));
    ApplyLightSettings();
}

void CFinnavar::ApplyBumpParameters()
{
    std::vector<Ogre::MaterialPtr> fish = CompanionMaterials();
    const std::vector<Ogre::MaterialPtr> schools = SchoolMaterials();
    fish.insert(fish.end(), schools.begin(), schools.end());
    const std::pair<const char*, std::vector<Ogre::MaterialPtr>> kinds[] = {{"Shark", SharkMaterials()}, {"Fish", fish}};
    for (const auto& [kind, list] : kinds)
    {
        const std::string prefix = std::string("Effects.") + kind;
        ForEachPass(list, [&](Ogre::Pass* pass) {
            if (!pass->hasFragmentProgram())
                return;
            const float diffuse = GetParameter(prefix + ".BumpDiffuseLevel", 1.7f);
            const float specular = GetParameter(prefix + ".BumpSpecularLevel", 0.8f);
            const float power = GetParameter(prefix + ".BumpSpecularPow", 2.0f);
            SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "bumpParameters",
                                     Ogre::Vector4(power, specular, diffuse, 0.0f));
        });
    }
}
}
