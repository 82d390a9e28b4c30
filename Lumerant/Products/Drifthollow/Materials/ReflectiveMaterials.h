#pragma once

#include <CTuningControlListener.h>

#include <OgreMaterial.h>

#include <map>
#include <set>
#include <string>

namespace Drifthollow3D
{
// The village's shiny materials. Every material whose name begins with
// "Window", "Silver", "Gold" or "Paint" (case-sensitive; the first prefix
// that fits) takes "EnvSpecMaterials.<prefix>.EnvironmentFactor" and
// ".SpecularFactor" as its "environmentFactor" and "specularFactor". The
// glasses "Lamp_glass 01".."03", "Glass_glass 01" and "Lighthouse_glass 01"
// are remade from "XRGlass" with a fresnel reflection from "LampGlass.*":
// lamp glasses add their light without writing depth, the others blend by
// alpha, all drawn in render queue group 60. Load thread; links on the
// render thread.
class ReflectiveMaterials : public CTuningControlListener
{
public:
    static const char* const kPrefixes[4];
    static const char* const kGlasses[5];

    explicit ReflectiveMaterials(TuningControl* tuning);

    void Create(Ogre::SceneManager* sceneManager);
    // Sets the constant on the first pass of every material of the prefix whose program declares it.
    void SetParameter(const std::string& constant, const std::string& prefix, float value) const;

    const std::map<std::string, std::set<Ogre::MaterialPtr>>& GetMaterials() const { return m_Materials; }

private:
    void CollectByPrefix();
    void CreateGlass(Ogre::SceneManager* sceneManager, const std::string& name);

    std::map<std::string, std::set<Ogre::MaterialPtr>> m_Materials;
};
}
