#pragma once

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>

#include <memory>
#include <vector>

class CStarrySky;

namespace Nightharrow3D
{
// The garden's sky: the starry sky (its clock sped up by
// "StarrySky.SpeedUpFactor" sky days per second), and drawn in the skybox
// queue behind everything the sky gradient (priority 100), the moon (101,
// scaled by "Moon.scale") and its additive glow (102, scaled by
// "Moon.Glow.scale", its "opacity" tuned by "Moon.Glow.alpha"), moon and
// glow fog-free and never culled. The three are the water's sky objects.
// One without a part or a pass to set up is logged and drawn as it is.
// Set up once on the load thread; Update turns the stars every frame on the
// render thread. The stars go with it.
class NightSky : public CTuningControlListener
{
public:
    static constexpr Ogre::ushort kGradientPriority = 100;
    static constexpr Ogre::ushort kMoonPriority = 101;
    static constexpr Ogre::ushort kGlowPriority = 102;

    NightSky();
    ~NightSky() override;

    // Does nothing once the starry sky stands.
    void Init(Ogre::SceneManager* sceneManager, TuningControl* tuning, Ogre::uint8 skyboxQueue);
    // The stars around the camera, turned to the sky clock's time; frame time in seconds.
    void Update(float frameTime, Ogre::Camera* camera);

    CStarrySky* GetStarrySky() const { return m_StarrySky.get(); }
    // Gradient, moon and glow, as far as the scene has them.
    const std::vector<Ogre::Entity*>& GetSkyObjects() const { return m_SkyObjects; }

private:
    void SetUpGradient(Ogre::Entity* gradient, Ogre::uint8 skyboxQueue);
    void SetUpMoon(Ogre::Entity* moon, Ogre::uint8 skyboxQueue);
    void SetUpGlow(Ogre::Entity* glow, Ogre::uint8 skyboxQueue);
    // Unculled, fog-free, without depth and faces both ways; answers the first
    // pass (null, logged, when there is none).
    static Ogre::Pass* FloatInTheSky(Ogre::Entity* entity);
    void LinkScale(const std::string& key, float scale, Ogre::Entity* entity);

    std::unique_ptr<CStarrySky> m_StarrySky;
    std::vector<Ogre::Entity*> m_SkyObjects;
};
}
