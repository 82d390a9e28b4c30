#pragma once

#include <OgrePrerequisites.h>

#include <cstdint>
#include <map>
#include <string>

class CTuningControlListener;

namespace Town3D
{
// Tuning values and light masks for the point lights of a loaded town. Lights
// named "Light_<group>_<number>" share per group a switch, a range, a colour
// and a power ("Light.<group>.Enable", ".Range", ".Color.R/G/B", ".Power"),
// and take their group's mask from the table (the default mask for a group
// without an entry), so that a group may light only the objects whose masks
// share a bit with it. "Starlight Sun" and every other light get mask 0. A
// scene derives from it, fills the table and calls InitLightParameters once
// on the load thread after its files are loaded.
class LightSystem2
{
public:
    // Called for each light that belongs to a group, after it is set up.
    virtual void OnGroupedLight(Ogre::Light* light, const std::string& group);
    // Called for "Starlight Sun", after its mask is cleared.
    virtual void OnSunLight(Ogre::Light* light);
    virtual ~LightSystem2();

    // Every light of the scene manager once, in name order. The links belong
    // to listener, which must be attached to the scene's tuning tree.
    void InitLightParameters(Ogre::SceneManager* sceneManager, CTuningControlListener* listener);

protected:
    // The mask of a grouped light whose group has no entry in the table.
    uint32_t m_DefaultLightMask = 0;
    std::map<std::string, uint32_t> m_GroupLightMasks;

private:
    void LinkGroupedLight(Ogre::Light* light, const std::string& group, CTuningControlListener& listener) const;
};
}
