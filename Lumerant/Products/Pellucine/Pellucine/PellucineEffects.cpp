#include "Pellucine/Pellucine/PellucineEffects.h"

#include "Pellucine/Faces/FaceMaterials.h"

#include <MaterialCloning.h>
#include <SetNamedConstantIfExists.h>
#include <TuningControl.h>
#include <util.h>

#include <OgreLight.h>
#include <OgreLogManager.h>
#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <algorithm>
#include <regex>

namespace Pellucine3D
{
namespace
{
const char* const kEffectWords[] = {"Brick", "Metal", "Plastic", "Spec_"};
// Tried in this order, so that a name holding two words takes the first.
const char* const kFaceWords[] = {"Flip", "Tube", "Scope", "TFT", "LCD", "LED"};
const char* const kBlockWords[] = {"hour", "min", "sec"};
const char* const kFlatSuffix = "_flat";

bool FullyMatches(const std::string& name, const std::string& expression)
{
    return std::regex_match(name, std::regex(expression));
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

Ogre::MaterialPtr PellucineEffectsMaterialNamed(const std::string& name)
{
    return Ogre::MaterialManager::getSingleton().getByName(name);
}

// The hard-edged variant of the pass's programs (names ending in "_flat").
void SwitchToFlatPrograms(Ogre::Pass* pass)
{
    if (pass->hasVertexProgram() && !EndsWith(pass->getVertexProgramName(), kFlatSuffix))
        pass->setVertexProgram(pass->getVertexProgramName() + kFlatSuffix, true);
    if (pass->hasFragmentProgram() && !EndsWith(pass->getFragmentProgramName(), kFlatSuffix))
        pass->setFragmentProgram(pass->getFragmentProgramName() + kFlatSuffix, true);
}
}

PellucineEffects::PellucineEffects(TuningControl& tuning)
    : m_Tuning(tuning)
{
}

void PellucineEffects::PrepareSceneTemplates()
{
    for (const char* name : {"Diffuse-Bump-EnvironmentAlpha", "Diffuse-Lightmap-Bump-EnvironmentAlpha",
                             "Diffuse-Lightmap-Bump", "DiffuseAlpha-Bump"})
    {
        if (!CloneMaterialDefaultGroup(name, FormatString("%s-DC", name)))
        {
            if (Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr())
                logs->logMessage(FormatString("Failed to initialize material %s", name));
        }
    }
    CloneMaterialDefaultGroup("Diffuse", "Diffuse-DC");
    CloneMaterialDefaultGroup("DiffuseAlpha", "DiffuseAlpha-DC");
    for (auto every = Ogre::MaterialManager::getSingleton().getResourceIterator(); every.hasMoreElements();)
        static_cast<Ogre::Material*>(every.getNext().get())->setLightingEnabled(true);
    if (Ogre::MaterialPtr alpha = PellucineEffectsMaterialNamed("DiffuseAlpha"))
    {
        Ogre::Pass* pass = alpha->getTechnique(0)->getPass(0);
        if (pass->getNumTextureUnitStates() > 0)
            pass->getTextureUnitState(0)->setColourOperation(Ogre::LBO_MODULATE);
    }
}

void PellucineEffects::InitEffects(std::vector<Ogre::MaterialPtr>& materials)
{
    for (const char* word : kEffectWords)
        LinkEffectWord(word, materials);
}

void PellucineEffects::LinkEffectWord(const std::string& word, std::vector<Ogre::MaterialPtr>& materials)
{
    const std::string level = "Effects.BumpSpecularLevel." + word;
    const std::string power = "Effects.BumpSpecularPow." + word;
    m_Tuning.GetParameter(level, 1.0f);
    m_Tuning.GetParameter(power, 20.0f);
    const std::regex pattern(".*" + word + ".*");
    for (Ogre::MaterialPtr& material : materials)
    {
        const std::string name = material->getName();
        if (!std::regex_match(name, pattern))
            continue;
        std::string label = word;
        Ogre::Technique* best = material->getBestTechnique();
        if (word != "Spec_" || (best && best->getName() == "DiffuseSpecular"))
        {
            if (FullyMatches(name, ".*flip.*"))
            {
                SwitchToFlatPrograms(material->getTechnique(0)->getPass(0));
                label = "Flip";
            }
        }
        else if (CloneMaterialDefaultGroup("DiffuseSpecular", name))
        {
            // The highlight alone, added over what lies below.
            material = PellucineEffectsMaterialNamed(name);
            material->setSceneBlending(Ogre::SBF_ONE, Ogre::SBF_ONE);
            material->getTechnique(0)->getPass(0)->setTransparentSortingForced(true);
        }
        m_Tuning.AddParameterLink(level, [name](float value) { SetFragmentProgramParameter(name, "specularLevel", value); });
        m_Tuning.AddParameterLink(power, [name](float value) { SetFragmentProgramParameter(name, "specularPower", value); });
        const std::string simple = "Effects.Simple." + label + ".";
        // The links find the material by its name at each call: the tuning
        // tree outlives the render system, and a material must not.
        m_Tuning.AddParameterLink(simple + "DisableSpecular", [this, name](float value) {
            if (Ogre::MaterialPtr named = PellucineEffectsMaterialNamed(name))
                SetSpecularDisabled(named, value);
        });
        m_Tuning.AddParameterLink(simple + "Power", [name](float value) {
            if (Ogre::MaterialPtr named = PellucineEffectsMaterialNamed(name))
                named->setShininess(value);
        });
        material->setSpecular(material->getTechnique(0)->getPass(0)->getSpecular());
    }
}

void PellucineEffects::InitGlassEffects(const std::vector<Ogre::MaterialPtr>& materials)
{
    const Ogre::MaterialPtr glassTemplate = PellucineEffectsMaterialNamed("EnvironmentSpecularBumpFresnel");
    if (!glassTemplate)
        return;
    for (const Ogre::MaterialPtr& source : materials)
    {
        const std::string name = source->getName();
        if (!FullyMatches(name, "Glass.*") || !CloneMaterialDefaultGroup(glassTemplate->getName(), name))
            continue;
        const Ogre::MaterialPtr glass = PellucineEffectsMaterialNamed(name);
        Ogre::Technique* technique = glass->getTechnique(0);
        Ogre::Technique* model = glassTemplate->getTechnique(0);
        for (unsigned short index = 0; index < technique->getNumPasses() && index < model->getNumPasses(); ++index)
        {
            Ogre::Pass* pass = technique->getPass(index);
            const Ogre::Pass* from = model->getPass(index);
            pass->setSceneBlendingOperation(from->getSceneBlendingOperation());
            pass->setSceneBlending(from->getSourceBlendFactor(), from->getDestBlendFactor());
            pass->setCullingMode(from->getCullingMode());
            pass->setDepthCheckEnabled(from->getDepthCheckEnabled());
            pass->setDepthWriteEnabled(from->getDepthWriteEnabled());
            pass->setLightingEnabled(from->getLightingEnabled());
            pass->setTransparentSortingForced(from->getTransparentSortingForced());
        }
        std::string key = name;
        std::replace(key.begin(), key.end(), ' ', '_');
        const std::string prefix = "TubeClock.Glass." + key + ".";
        m_Tuning.GetParameter(prefix + "FresnelPower", 10.0f);
        m_Tuning.AddParameterLink(prefix + "FresnelPower", [name](float power) {
            SetFragmentProgramParameter(name, "fFresnelPower", power);
        });
        m_Tuning.AddParameterLink(prefix + "FresnelPower", [name](float power) {
            SetVertexProgramParameter(name, "fFresnelPower", power);
        });
        m_Tuning.AddParameterLink(prefix + "EnvColor.r", prefix + "EnvColor.g", prefix + "EnvColor.b",
                                  [name](float r, float g, float b) {
                                      if (Ogre::MaterialPtr named = PellucineEffectsMaterialNamed(name))
                                          SetMaterialEnvColour(named, r, g, b);
                                  });
        if (!FullyMatches(name, ".*bulb.*"))
            technique->removePass(0);
    }
}

void PellucineEffects::LinkLightSettings(const std::vector<Ogre::Light*>& lights)
{
    for (Ogre::Light* light : lights)
    {
        const std::string& name = light->getName();
        const auto face = std::find_if(std::begin(kFaceWords), std::end(kFaceWords),
                                       [&name](const char* word) { return name.find(word) != std::string::npos; });
        if (face != std::end(kFaceWords))
        {
            const std::string prefix = "Light." + std::string(*face) + ".Color.";
            const Ogre::ColourValue own = light->getDiffuseColour();
            m_Tuning.GetParameter(prefix + "r", own.r);
            m_Tuning.GetParameter(prefix + "g", own.g);
            m_Tuning.GetParameter(prefix + "b", own.b);
            m_Tuning.AddParameterLink(prefix + "r", prefix + "g", prefix + "b", [light](float r, float g, float b) {
                light->setDiffuseColour(r, g, b);
                light->setSpecularColour(r, g, b);
            });
        }
        const auto block = std::find_if(std::begin(kBlockWords), std::end(kBlockWords),
                                        [&name](const char* word) { return name.find(word) != std::string::npos; });
        if (block != std::end(kBlockWords))
        {
            const std::string prefix = "Light." + std::string(*block) + ".";
            m_Tuning.GetParameter(prefix + "Range", 100.0f);
            m_Tuning.AddParameterLink(prefix + "Range", prefix + "ShaderAttenuationSmooth",
                                      [light](float range, float smooth) {
                                          light->setAttenuation(4.0f * range, smooth, 0.0f, 0.0f);
                                      });
        }
    }
}

void PellucineEffects::SetMaterialEnvColour(const Ogre::MaterialPtr& material, float r, float g, float b)
{
    const Ogre::ColourValue colour(r, g, b, 1.0f);
    material->setDiffuse(colour);
    Ogre::Technique* technique = material->getTechnique(0);
    for (unsigned short index = 0; index < technique->getNumPasses(); ++index)
    {
        Ogre::Pass* pass = technique->getPass(index);
        // A program without the constant keeps its colour; the face load goes on.
        if (pass->hasFragmentProgram())
            SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "diffuseColor", colour);
    }
}

void PellucineEffects::SetSpecularDisabled(const Ogre::MaterialPtr& material, float value)
{
    const std::string& name = material->getName();
    m_DisabledSpecular[name] = value > 0.5f;
    if (m_StoredSpecular.find(name) == m_StoredSpecular.end())
        m_StoredSpecular[name] = material->getTechnique(0)->getPass(0)->getSpecular();
}

void PellucineEffects::ApplySpecularScheme(bool fullMaterials)
{
    if (fullMaterials)
    {
        for (const auto& [name, colour] : m_StoredSpecular)
        {
            if (Ogre::MaterialPtr material = PellucineEffectsMaterialNamed(name))
                material->setSpecular(colour);
        }
        return;
    }
    for (const auto& [name, disabled] : m_DisabledSpecular)
    {
        Ogre::MaterialPtr material = PellucineEffectsMaterialNamed(name);
        if (disabled && material)
            material->setSpecular(Ogre::ColourValue(0.0f, 0.0f, 0.0f, 0.0f));
    }
}
}
