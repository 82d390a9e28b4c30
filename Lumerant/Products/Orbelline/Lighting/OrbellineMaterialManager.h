#pragma once

#include <CTuningControlListener.h>

#include <OgreMaterial.h>
#include <OgreSingleton.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <unordered_set>

namespace Ogre
{
class Pass;
}

namespace Orbelline3D
{
class CLightingEffect;
class CScatteringEffect;

// The globe's lighting mode: 1 simple, 2 day and night, 3 day and night with
// atmospheric scattering; any other value behaves as 1.
using OrbellineLightingMode = int32_t;

// The material sets of the globe's scene objects: every object drawn with
// one material may own a material per lighting mode (simple, day-night,
// scattering), per option (night lights on the dark side, the relief's
// height reduction), and all objects switch set at once. The loaders of
// object groups have the variants built for a name pattern (the builders live
// in OrbellineMaterialVariants.cpp), then the current set applied. The
// night-light border, the night fog and the height reduction follow their
// tuning parameters in every variant. One instance, made after both effects
// and destroyed before them; patterns are ECMAScript expressions matched
// against whole object names. Not thread-safe.
class COrbellineMaterialManager : public Ogre::Singleton<COrbellineMaterialManager>, public CTuningControlListener
{
public:
    using MaterialSet = std::map<std::string, Ogre::MaterialPtr>;

    // The engine's singleton assertion when an instance exists.
    COrbellineMaterialManager(Ogre::SceneManager* sceneManager, TuningControl* tuning,
                              CScatteringEffect* scatteringEffect, CLightingEffect* lightingEffect);
    ~COrbellineMaterialManager() override;

    void CreateScatteringMaterials(const std::string& pattern);
    void CreateDayNightSimpleMaterials(const std::string& pattern);
    void CreateHeightReductionMaterials(const std::string& pattern);

    // Gives every object the material of the current set.
    void ApplyMaterialSet();
    // Forgets the matching objects, unregisters their materials and drops
    // them (their scene materials too) from the material registry.
    void RemoveMaterials(const std::string& pattern);
    // Forgets the entries whose object is gone and unregisters their materials.
    void RemoveDeletedObjects(MaterialSet& set);
    // Every material held for the object (empty for an unknown name).
    std::list<Ogre::MaterialPtr> GetObjectMaterials(const std::string& name) const;

    void UpdateHeightParameters();
    void UpdateNightFogParameters();
    void UpdateNightLightParameters();

    // The objects handled by one builder call: entities with exactly one
    // sub-entity, then simple renderables, whose whole names match.
    static void CollectObjectMaterials(Ogre::SceneManager* sceneManager, const std::string& pattern,
                                       MaterialSet& materials);

    MaterialSet m_simpleMaterials;
    MaterialSet m_dayNightSimpleMaterials;
    MaterialSet m_scatteringMaterials;
    MaterialSet m_heightReductionMaterials;
    MaterialSet m_scatteringNightLightMaterials;
    MaterialSet m_dayNightSimpleNightLightMaterials;

    // Written by the globe; the manager only reads them.
    OrbellineLightingMode m_lightingMode = 1;
    bool m_heightReduction = false;
    bool m_nightLight = true;
    // Materials whose night-light variant is cloned from a night-light template.
    std::unordered_set<std::string> m_nightLightMaterialNames;
    // Objects that keep the day variant while night lights and height reduction are both on.
    std::unordered_set<std::string> m_dayVariantObjectNames;

private:
    // The entry's material onto its entity or simple renderable; false (logged) when it is gone.
    bool ApplyEntry(const std::string& name, const Ogre::MaterialPtr& material) const;
    bool ObjectExists(const std::string& name) const;
    void Unregister(const Ogre::MaterialPtr& material);
    void WriteNightFog(const Ogre::MaterialPtr& material) const;

    // The builders' steps (OrbellineMaterialVariants.cpp).
    enum class VariantMode
    {
        Scattering,
        DayNight
    };
    void CreateVariants(const std::string& pattern, VariantMode mode);
    void AdjustVariant(VariantMode mode, const std::string& kind, const std::string& baseName,
                       const Ogre::MaterialPtr& scene, const Ogre::MaterialPtr& variant, const std::string& lightName,
                       const std::string& group);
    void RegisterVariant(VariantMode mode, const Ogre::MaterialPtr& material);
    bool FindLightTexture(const std::string& name, std::string& resolved) const;
    void ApplyNightTexture(const Ogre::MaterialPtr& material) const;
    void ApplyAlphaMask(const Ogre::MaterialPtr& material) const;

    Ogre::SceneManager* m_sceneManager;
    CScatteringEffect* m_scatteringEffect;
    CLightingEffect* m_lightingEffect;
};
}
