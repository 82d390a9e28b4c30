#pragma once

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>

#include <map>
#include <set>
#include <string>
#include <vector>

// Reflective materials grouped by name prefix ("Window", "Lamp", "Glass",
// ...) with tunable shader constants per group: a material joins the first
// group whose name begins its own (and is shorter than it: the template
// "Glass" itself joins nothing). Per group "EnvSpecMaterials.<group>."
// + "EnvironmentFactor", "SpecularFactor" and "BumpFactor" set the fragment
// constants "environmentFactor", "specularFactor" and "bumpFactor", and
// "FresnelPow", "MinReflect" and "ReflectFactor" together set "fresnelParams"
// of every material of the group (where the programs declare them; each
// change looks the materials up by name, so a removed one is skipped). Set up
// once on the load thread; the links run where tuning values change.
class EnvSpecGroups : public CTuningControlListener
{
public:
    struct Settings
    {
        // The groups, in the order of their index.
        std::vector<std::string> prefixes;
        // Each material is re-made from this template under its own name (keeping its textures); empty: kept.
        std::string glassTemplate = "Glass";
        // Pass 0 of each material blends by alpha, and stops writing depth.
        bool alphaBlending = true;
        bool noDepthWrite = false;
        bool linkBumpFactor = true;
        bool linkFresnel = true;
        // Entities whose first sub-entity uses a group's material are drawn in
        // render queue group 60 with the group's index as priority.
        bool queueByGroup = true;
    };

    void Init(TuningControl* tuning, Ogre::SceneManager* sceneManager, const Settings& settings);

    // Group name to the names of its materials.
    const std::map<std::string, std::set<std::string>>& Groups() const { return m_Groups; }

private:
    template <typename Value>
    void SetConstant(const std::string& group, const std::string& constant, const Value& value) const;

    std::map<std::string, std::set<std::string>> m_Groups;
};
