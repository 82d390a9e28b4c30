// Distance fog that follows the zoom: the scene's named fog groups, handed to
// their owners' callbacks, and the lit modes' fog constants in the materials.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Lighting/ScatteringEffect.h"
#include "Orbelline/Water/Water.h"

#include <SetNamedConstantIfExists.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <regex>

namespace Orbelline3D
{
namespace
{
// The atmospheres and the sun draw their own light, never fog.
bool TakesNoFog(const std::string& name)
{
    return name == "bb2_Atmosphere01" || name == "bb2_Atmosphere02" || name == "bb2_Sun01";
}

constexpr float kColourScale = 0.003921569f;
}

void COrbelline::CreateFogGroup(const std::string& name, std::function<void(const OrbellineFogSettings&)> callback,
                                bool enabled)
{
    if (fogGroups.count(name))
        return;
    OrbellineFogSettings colour;
    colour.red = tuning.GetParameter("Fog.Default.Color.r", 0.0f).Value * kColourScale;
    colour.green = tuning.GetParameter("Fog.Default.Color.g", 0.0f).Value * kColourScale;
    colour.blue = tuning.GetParameter("Fog.Default.Color.b", 0.0f).Value * kColourScale;
    colour.alpha = 1.0f;

    OrbellineFogGroup& group = fogGroups[name];
    group.callback = std::move(callback);
    group.enabled = enabled;
    group.levels.fill(colour);

    const std::string prefix = "Fog." + name + ".";
    const char* const levelNames[] = {"Min", "Mid", "Max"};
    for (int level = OrbellineFogGroup::Min; level <= OrbellineFogGroup::Max; ++level)
    {
        const std::string start = prefix + levelNames[level] + "Start";
        const std::string end = prefix + levelNames[level] + "End";
        OrbellineFogSettings& settings = group.levels[level];
        group.links[level] = AddParameterLink(start, end, [this, &settings](float startValue, float endValue) {
            settings.start = startValue;
            settings.end = endValue;
            UpdateFogGroups(currentScale);
        });
    }
}

void COrbelline::RemoveFogGroup(const std::string& name)
{
    auto found = fogGroups.find(name);
    if (found == fogGroups.end())
        return;
    for (const TuningControl::TLinkId<2>& link : found->second.links)
        ClearParameterLink(link);
    fogGroups.erase(found);
}

void COrbelline::EnableFogGroups(const std::string& pattern)
{
    const std::regex expression(pattern, std::regex::ECMAScript);
    for (auto& [name, group] : fogGroups)
        group.enabled = std::regex_match(name, expression);
}

void COrbelline::UpdateFogGroups(float zoom)
{
    const float orbitRadius = tuning.GetParameter("Camera.Orbelline.OrbitRadius", 0.0f).Value;
    const float extra = camera ? camera->getDerivedPosition().length() - orbitRadius : -orbitRadius;
    for (auto& [name, group] : fogGroups)
    {
        if (!group.enabled || !group.callback)
            continue;
        OrbellineFogSettings settings = group.At(zoom);
        settings.start += extra;
        settings.end += extra;
        group.callback(settings);
    }
    if (!camera || lightingMode == 1)
        return;
    if (lightingMode == 3 && scatteringEffect)
    {
        scatteringEffect->m_cameraPosition = camera->getDerivedPosition();
        scatteringEffect->ComputeFogColor();
    }
    WriteFogConstants();
    if (lightingMode == 2 && water)
        water->SetFogColor(sceneManager->getFogColour());
}

void COrbelline::WriteFogConstants()
{
    const bool scattering = lightingMode == 3;
    if (!scattering && lightingMode != 2)
        return;
    if (scattering && !scatteringEffect)
        return;
    const Ogre::ColourValue fogColour = sceneManager->getFogColour();
    for (const auto& [name, object] : sceneManager->getMovableObjects("Entity"))
    {
        auto* entity = static_cast<Ogre::Entity*>(object);
        if (TakesNoFog(name) || entity->getNumSubEntities() == 0)
            continue;
        const Ogre::MaterialPtr& material = entity->getSubEntity(0)->getMaterial();
        if (!material || material->getNumTechniques() == 0)
            continue;
        for (Ogre::Pass* pass : material->getTechnique(0)->getPasses())
        {
            if (!pass->hasVertexProgram())
                continue;
            const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
            if (scattering && parameters->_findNamedConstantDefinition("v3StartVector", false))
                scatteringEffect->WriteFogConstants(parameters);
            else if (!scattering)
                SetNamedConstantIfExists(parameters, "v4FogColor", fogColour);
        }
    }
}
}
