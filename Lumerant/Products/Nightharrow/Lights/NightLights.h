#pragma once

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>

namespace Nightharrow3D
{
// The garden's lights by name: "Light_<group>_<n>" lights share the group's
// tuning ("Light.<group>." + "Enable", "Range", "AttenConst", "Strength" for
// the attenuation, "Color.R/G/B" for diffuse and specular colour, which
// default to the first loaded colour); the "wolf_moon" group lights only the
// wolves (mask 2; entities 1, "Wolf.*" 3), the other groups everything, and
// any other light nothing directly. "Starlight Sun" is the water's and the
// waterfall's highlight light, its specular colour tuned as
// "Scene.Starlight_Sun.Color.r/g/b". Set up once on the load thread.
class NightLights : public CTuningControlListener
{
public:
    static constexpr Ogre::uint32 kMoonMask = 2;
    static constexpr Ogre::uint32 kLampMask = 1;
    static constexpr Ogre::uint32 kWolfMask = 3;

    void Init(Ogre::SceneManager* sceneManager, TuningControl* tuning);

    // Null when the scene has no such light.
    Ogre::Light* GetStarlightSun() const { return m_StarlightSun; }

private:
    void LinkGroupLight(Ogre::Light* light, const std::string& group);
    void LinkStarlightSun(Ogre::Light* light);

    Ogre::Light* m_StarlightSun = nullptr;
};
}
