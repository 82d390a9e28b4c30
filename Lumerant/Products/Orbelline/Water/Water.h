#pragma once

#include <CTuningControlListener.h>

#include <OgreColourValue.h>
#include <OgreMaterial.h>
#include <OgreVector.h>

#include <array>
#include <cstdint>
#include <string>

namespace Orbelline3D
{
class CLightingEffect;
class CScatteringEffect;

// The globe's ocean, the entity "Ocean01", with a material per lighting mode
// (simple, day-night, scattering) and style (plain diffuse, or bump-mapped
// shader water): built on first use, the day-night and scattering ones
// registered with both effects. The bump water moves by tuning-driven
// displacements and blends its shading between three tuned zoom levels; the
// scattering materials read the scattering effect's fog ring each frame.
// Made once while the globe loads, after both effects; frame thread.
class CWater : public CTuningControlListener
{
public:
    // The engine's error when the scene has no "Ocean01".
    CWater(Ogre::SceneManager* sceneManager, CScatteringEffect* scatteringEffect, CLightingEffect* lightingEffect,
           TuningControl* tuning, bool isPhone);
    ~CWater() override;

    // The material of the current mode and style, built when missing.
    Ogre::MaterialPtr GetCurrentMaterial();
    // Stores the mode and puts its material on the ocean.
    void SetMaterialMode(int32_t mode);
    // Mode 2 only: "v4FogColor" of the current material.
    void SetFogColor(const Ogre::ColourValue& colour);
    // "heightParameters" of every built material: the height parameters when
    // on, else (0, 1, 0, 0).
    void SetHeightReduction(bool on);
    // Each frame: the sun highlight, the water time, the zoom blend (zoom -1
    // to 1) and, in mode 3, the fog ring.
    void Update(Ogre::Camera* camera, float zoom, float waterTime);

    // The zoom blend of three values (minimum, middle, maximum).
    template <typename T>
    static T Blend(const std::array<T, 3>& values, float zoom);

    bool m_shaderWaterEnabled = false;
    const bool m_isPhone;

    // The six materials in member order (empty until built).
    enum Slot
    {
        kSimple,
        kBump,
        kDayNight,
        kBumpDayNight,
        kScattering,
        kBumpScattering,
        kSlotCount
    };
    const Ogre::MaterialPtr& GetMaterial(Slot slot) const { return m_materials[slot]; }
    // The sun's distance from the highlight at a zoom.
    float GetSunDistance(float zoom) const { return Blend(m_sunDistance, zoom); }

private:
    Ogre::MaterialPtr& MaterialFor(int32_t mode, bool bump);
    void BuildSimpleMaterial();
    void BuildDiffuseMaterial(Slot slot, const std::string& source, const std::string& name);
    void InitBumpMaterial();
    void InitBumpDayNightMaterial();
    void InitBumpScatteringMaterial();
    void BuildBumpVariant(Slot slot, const std::string& name);
    void Register(const Ogre::MaterialPtr& material);
    void LinkBumpConstants(const Ogre::MaterialPtr& material);
    void LinkZoomLevels();

    Ogre::SceneManager* m_sceneManager;
    Ogre::Entity* m_ocean = nullptr;
    CScatteringEffect* m_scatteringEffect;
    CLightingEffect* m_lightingEffect;
    int32_t m_mode = 1;
    std::array<float, 3> m_specularLevel{};
    std::array<float, 3> m_specularPower{};
    std::array<float, 3> m_bumpStrength{};
    std::array<Ogre::Vector4, 3> m_ambient{};
    std::array<float, 3> m_sunDistance{};
    Ogre::Vector4 m_heightParameters = Ogre::Vector4::ZERO;
    bool m_heightReduction = false;
    std::array<Ogre::MaterialPtr, kSlotCount> m_materials;
};
}
