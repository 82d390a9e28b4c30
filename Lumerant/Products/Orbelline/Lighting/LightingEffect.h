#pragma once

#include <CTuningControlListener.h>

#include <OgreColourValue.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterial.h>
#include <OgreVector.h>

#include <vector>

namespace Orbelline3D
{
// The globe's light colours and day-night terminator, taken from the
// "Atmosphere.Lighting." tuning parameters and written as shader constants
// into every material registered with it: at registration and again into
// all of them whenever one of the parameters changes. Made before the
// scattering effect and the material manager, destroyed after them; not
// thread-safe (load thread, frame thread and tuning callbacks of one scene).
class CLightingEffect : public CTuningControlListener
{
public:
    // Creates the missing parameters with their defaults and links them.
    explicit CLightingEffect(TuningControl* tuning);
    ~CLightingEffect() override;

    // Registers a material once (by identity) and writes the constants into
    // it; a second registration writes nothing.
    void AddMaterial(const Ogre::MaterialPtr& material);
    // Forgets the material; it keeps its constants.
    void RemoveMaterial(const Ogre::MaterialPtr& material);
    // Rewrites every registered material, in registration order.
    void UpdateMaterials();
    // Writes the constants into the vertex and fragment programs of every
    // pass of technique 0; passes without programs are skipped.
    void ApplyToMaterial(const Ogre::MaterialPtr& material) const;
    // The seven constants, each where the program declares it.
    void WriteConstants(const Ogre::GpuProgramParametersSharedPtr& parameters) const;

    const std::vector<Ogre::MaterialPtr>& GetMaterials() const { return m_materials; }
    const Ogre::Vector3& GetTextShadeColor() const { return m_textShadeColor; }
    float GetTextShadeStrength() const { return m_textShadeStrength; }
    float GetTerminatorOffset() const { return m_terminatorOffset; }
    float GetTerminatorClarity() const { return m_terminatorClarity; }
    const Ogre::Vector3& GetAngleContortionColor() const { return m_angleContortionColor; }

    // (sin a, cos a, 1 - cos a) of the angle in degrees kept within [0, 90].
    static Ogre::Vector3 AngleContortion(float degrees);

private:
    Ogre::Vector3 m_lightColor = Ogre::Vector3::ZERO;
    Ogre::Vector4 m_nightAmbientColor = Ogre::Vector4::ZERO;
    // Alpha always 1.
    Ogre::Vector4 m_fogNightAmbientColor = Ogre::Vector4::ZERO;
    Ogre::Vector4 m_dayAmbientColor = Ogre::Vector4::ZERO;
    Ogre::Vector3 m_angleContortionColor = Ogre::Vector3::ZERO;
    Ogre::Vector3 m_textShadeColor = Ogre::Vector3::UNIT_SCALE;
    float m_textShadeStrength = 1.0f;
    float m_terminatorOffset = 0.0f;
    float m_terminatorClarity = 0.0f;
    std::vector<Ogre::MaterialPtr> m_materials;
};
}
