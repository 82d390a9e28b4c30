#pragma once

#include "Monuments/Base/MonumentsBase.h"

#include <cstddef>
#include <memory>

class LensFlaresSystem;

// The monuments by day: the sun billboard "Sun_bilboard" glows over the
// mountains (group 19, "SunAlpha"), one lens flare stands at "Dummy_sun01"
// and the fog colour follows the view, the mountains' fog with it. The
// flares are drawn at the end of the main group of each display window.
class Ostrevane : public MonumentsBase
{
public:
    Ostrevane();
    ~Ostrevane() override;

    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;
    void renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& repeat) override;
    // The scene's fog colour, which follows the view.
    Ogre::ColourValue GetMountainFogColor() override;

    LensFlaresSystem* GetLensFlares() const { return m_LensFlares.get(); }
    // How often the flares were drawn so far.
    size_t GetFlareDraws() const { return m_FlareDraws; }

    static constexpr Ogre::uint8 kSunQueue = 19;
    static constexpr Ogre::uint8 kFlareQueue = 50;

private:
    void InitLensFlares();

    std::unique_ptr<LensFlaresSystem> m_LensFlares;
    size_t m_FlareDraws = 0;
};
