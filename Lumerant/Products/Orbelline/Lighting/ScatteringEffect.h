#pragma once

#include <CTuningControlListener.h>

#include <OgreColourValue.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterial.h>
#include <OgreVector.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace Orbelline3D
{
class CSun;

// The single-scattering atmosphere of the globe: turns the
// "Atmosphere.Scattering." tuning values into the shader constants of the
// model and keeps them current in two kinds of registered material, the
// objects on the globe and the atmosphere shell, each with its own block of
// radii. Once a frame in the scattering lighting mode it computes on the
// processor the ring of fog colours around the globe's visible horizon for
// the camera at m_cameraPosition, which the ocean reads. The globe stands at
// the origin; radii are world units from its centre. Scale depths are kept
// apart for the Rayleigh and Mie terms, the Rayleigh scale function takes a
// tunable power, and the height-reduction factor H flattens the shell. Not
// thread-safe: the scene's load thread, frame thread and tuning callbacks.
class CScatteringEffect : public CTuningControlListener
{
public:
    static constexpr int kSamples = 9;
    static constexpr int kMaxSectors = 100;
    static constexpr size_t kConstantCount = 15;
    // The constant names in the order of a pass's cached locations.
    static const std::array<const char*, kConstantCount> kConstantNames;

    // 0-2 inverse fourth powers of the wavelengths, 3 g, 4 R, 5 H, 8 1/outer,
    // 9 outer², 10 inner, 11 inner², 12 scale, 13 Mie depth, 14 scale/Mie
    // depth, 17 ESun·Kr, 18 ESun·Km, 19 Kr·4π, 20 Km·4π, 21 Rayleigh depth,
    // 22 scale/Rayleigh depth, 23 Rayleigh exponent, 24 start fading height,
    // 25 and 26 the night fog's reduce factor and limit.
    using ScatteringConstants = std::array<float, 27>;

    // Where one pass's vertex program keeps each constant (npos: it has none).
    struct ScatteringPassConstants
    {
        Ogre::GpuProgramParametersSharedPtr parameters;
        std::array<size_t, kConstantCount> location;
        std::array<size_t, kConstantCount> size;
    };

    struct ScatteringMaterialEntry
    {
        Ogre::MaterialPtr material;
        // One per pass of technique 0 at registration.
        std::vector<ScatteringPassConstants> passes;
    };

    // The sun is not owned and may be null; the tuning control is required.
    CScatteringEffect(CSun* sun, TuningControl* tuning);
    ~CScatteringEffect() override;

    // Registers an object material once (by identity) and writes the objects
    // block into it, also when it was registered before. std::out_of_range
    // without a technique 0.
    void AddMaterial(const Ogre::MaterialPtr& material);
    // Forgets an object material; nothing when it is not registered.
    void RemoveMaterial(const Ogre::MaterialPtr& material);
    // The same for the atmosphere shell's material and block; ignored when its
    // pass 0 has no vertex program, std::out_of_range without technique 0 or pass 0.
    void AddAtmosphereMaterial(const Ogre::MaterialPtr& material);
    // Recomputes both blocks from the tuning values, then UpdateMaterials.
    void UpdateParameters();
    // Writes the blocks into every registered material, in list order.
    void UpdateMaterials();
    // The fog ring's reference ray and derived values (nothing until constructed).
    void PrecomputeFogSamples();
    // m_horizonPoint and m_fogSectorColors for m_cameraPosition.
    void ComputeFogColor();
    static void WriteConstants(const ScatteringMaterialEntry& entry, const ScatteringConstants& block);
    // The fog ring of the last ComputeFogColor ("fogScatteringColors", the
    // rest of the declared array zero, "v3StartVector", "nFogSectors"), each
    // where the vertex program declares it.
    void WriteFogConstants(const Ogre::GpuProgramParametersSharedPtr& vertex) const;

    void SetHeightReduction(float factor) { m_HeightReduction = factor; }
    const ScatteringConstants& GetObjectsBlock() const { return m_ObjectsBlock; }
    const ScatteringConstants& GetAtmosphereBlock() const { return m_AtmosphereBlock; }
    const std::vector<ScatteringMaterialEntry>& GetObjectMaterials() const { return m_ObjectMaterials; }
    const std::vector<ScatteringMaterialEntry>& GetAtmosphereMaterials() const { return m_AtmosphereMaterials; }
    int GetSectorCount() const { return m_Sectors; }

    // Written by the globe before each ComputeFogColor.
    Ogre::Vector3 m_cameraPosition = Ogre::Vector3::ZERO;
    // The outputs of ComputeFogColor.
    Ogre::Vector3 m_horizonPoint = Ogre::Vector3::ZERO;
    std::vector<Ogre::ColourValue> m_fogSectorColors;

private:
    std::string Name(const std::string& name) const { return m_Prefix + name; }
    void FillBlock(ScatteringConstants& block, const std::string& group, float startFadingHeight) const;
    static ScatteringMaterialEntry MakeEntry(const Ogre::MaterialPtr& material);
    static void Register(std::vector<ScatteringMaterialEntry>& list, const Ogre::MaterialPtr& material,
                         const ScatteringConstants& block);
    float ScaleRayleigh(float cosine) const;
    float ScaleMie(float cosine) const;

    const std::string m_Prefix = "Atmosphere.Scattering.";
    const std::string m_AtmosphereGroup = "Atmosphere.";
    const std::string m_ObjectsGroup = "Objects.";
    bool m_Initialised = false;

    // The fog model's inputs.
    float m_FogColorHeightFactor = 1.0f;
    int m_Sectors = 1;
    float m_InnerRadius = 0.0f;
    float m_OuterRadius = 0.0f;
    float m_ScaleDepthRayleigh = 0.0f;
    float m_ScaleDepthMie = 0.0f;
    const float m_SampleCount = static_cast<float>(kSamples);
    Ogre::Vector3 m_InvWaveLength4 = Ogre::Vector3::ZERO;
    float m_Kr = 0.0f;
    float m_Km = 0.0f;
    float m_ESun = 0.0f;
    float m_G = 0.0f;
    float m_RayleighExponent = 0.0f;

    // Derived from them.
    Ogre::Vector3 m_Attenuation = Ogre::Vector3::ZERO;
    float m_ObserverRadius = 0.0f;
    float m_SectorAngle = 0.0f;
    float m_Scale = 0.0f;
    float m_ScaleOverRayleighDepth = 0.0f;
    float m_ScaleOverMieDepth = 0.0f;
    float m_StartDepthRayleigh = 0.0f;
    float m_StartDepthMie = 0.0f;
    float m_G2 = 0.0f;
    Ogre::Vector3 m_KrESun = Ogre::Vector3::ZERO;
    float m_KmESun = 0.0f;
    float m_StartAngle = 0.0f;
    float m_RayleighStartOffset = 0.0f;
    float m_MieStartOffset = 0.0f;
    float m_SampleLength = 0.0f;
    float m_ScaledLength = 0.0f;

    // The reference ray's samples.
    std::vector<float> m_SampleHeight;
    std::vector<float> m_RayleighDepth;
    std::vector<float> m_MieDepth;
    std::vector<float> m_RayleighCameraScale;
    std::vector<float> m_MieCameraScale;

    ScatteringConstants m_ObjectsBlock{};
    ScatteringConstants m_AtmosphereBlock{};

    CSun* m_Sun;
    float m_Radius = 0.0f;
    float m_HeightReduction = 1.0f;

    std::vector<ScatteringMaterialEntry> m_ObjectMaterials;
    std::vector<ScatteringMaterialEntry> m_AtmosphereMaterials;
};
}
