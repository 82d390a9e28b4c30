#pragma once

#include <Common/LMBaseApplication.h>

#include <OgrePrerequisites.h>

// The FixtureAlpha scene: a beacon tower on the sea at dusk, from its kit
// ("FixtureAlpha.SSS" and the family's materials). The lamp turns; it draws
// after the rest of its render-queue group and is the only object its light
// lights; the halo around it carries a visibility bit of its own, which the
// windows' views leave out (a glow pass would draw it). Built on the host's
// load thread, advanced on its render thread.
class FixtureAlpha : public LMBaseApplication
{
public:
    // The lamp's priority within its render-queue group.
    static constexpr Ogre::ushort kLampPriority = 101;
    static constexpr Ogre::uint32 kHaloVisibilityFlags = 0x4;
    static constexpr Ogre::uint32 kLampLightMask = 0x2;
    // Degrees the lamp turns per second of engine time.
    static constexpr float kLampTurnSpeed = 45.0f;

    FixtureAlpha();

    bool LoadScene() override;
    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;

private:
    Ogre::SceneNode* m_LampNode = nullptr;
};
