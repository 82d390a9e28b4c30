#pragma once

#include <OgrePrerequisites.h>

#include <array>

namespace Tickerand3D
{
// The glow around the dial's twelve digits ("Cifra_glow01" to
// "Cifra_glow12"): each flickers on its own, its opacity following a
// smooth noise through time. Set up on the load thread, updated on the
// render thread.
class GlowingDigits
{
public:
    static constexpr int kDigits = 12;

    // The glow's opacity of digit 1 to 12 at that time (seconds): 0 to 1,
    // the noise running 0.8 units a second.
    static float Opacity(int digit, float time);

    // The twelve glow entities (an engine exception when one is missing).
    void SetUp(Ogre::SceneManager* sceneManager);
    // Every frame: the first pass of each glow's material takes its opacity
    // as the manual alpha of texture unit 0 and, when its fragment program
    // has it, as "opacity".
    void Update(float now);

private:
    std::array<Ogre::Entity*, kDigits> m_glows{};
};
}
