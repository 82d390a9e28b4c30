#pragma once

#include <OgreColourValue.h>
#include <OgrePrerequisites.h>

#include <map>
#include <string>
#include <vector>

class TuningControl;

namespace Pellucine3D
{
// The desk's adjustments of the materials and lights its scene files bring:
// glass rebuilt from the Fresnel template, tunable highlights of the brick,
// metal, plastic and "Spec_" materials, tunable colours and ranges of the
// face lights, and the specular colours that the material scheme puts back.
// Every adjustment is a tuning link, applied at once and on each change.
// Load thread, while the desk or a face is built.
class PellucineEffects
{
public:
    explicit PellucineEffects(TuningControl& tuning);

    // The "-DC" variants of the scene templates, lighting on every material
    // and the modulating texture of "DiffuseAlpha" (once, before the desk loads).
    static void PrepareSceneTemplates();

    // Highlights of the materials named after "Brick", "Metal", "Plastic"
    // and "Spec_"; a "Spec_" material without the "DiffuseSpecular" technique
    // becomes an additive copy of that template (its entry is replaced).
    void InitEffects(std::vector<Ogre::MaterialPtr>& materials);
    // Every "Glass..." material becomes a copy of the Fresnel template; only
    // bulbs keep the template's far-side pass.
    void InitGlassEffects(const std::vector<Ogre::MaterialPtr>& materials);
    // Colours by face word and ranges by block word of the lights' names.
    void LinkLightSettings(const std::vector<Ogre::Light*>& lights);

    // The material's diffuse colour, and "diffuseColor" of the passes of
    // technique 0 whose program declares it.
    static void SetMaterialEnvColour(const Ogre::MaterialPtr& material, float r, float g, float b);
    void SetSpecularDisabled(const Ogre::MaterialPtr& material, float value);
    // Full: every material of the stored table gets its stored specular
    // colour back; else the specular-disabled ones lose theirs.
    void ApplySpecularScheme(bool fullMaterials);

    // Material name to "DisableSpecular" > 0.5.
    std::map<std::string, bool> m_DisabledSpecular;
    // Material name to its specular colour as first recorded.
    std::map<std::string, Ogre::ColourValue> m_StoredSpecular;

private:
    void LinkEffectWord(const std::string& word, std::vector<Ogre::MaterialPtr>& materials);

    TuningControl& m_Tuning;
};
}
