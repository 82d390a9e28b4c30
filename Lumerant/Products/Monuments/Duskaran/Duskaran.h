#pragma once

#include "Monuments/Base/MonumentsBase.h"

#include "Common/Sky/FallingStar.h"

#include <memory>
#include <string>

class CGlowManual;
class CStarrySky;
class LensFlaresSystem;

// The monuments under the night sky: the starry sky with the planets and the
// moon on the program's sky clock ("TimeSpeed", "StarrySky.SpeedUpFactor"),
// a glow around the moon, two sun billboards "bb_Sun01" and "bb_Sun02" with
// nine lens flares, the sky gradient "Skygradient01" and falling stars. The
// sky box is laid over the stars: space spheres draw in group 2, stars in 3,
// gradient and moon in 4, then the sky box in 5. The flares are drawn at the
// end of group 49, into the selected display window.
class Duskaran : public MonumentsBase
{
public:
    explicit Duskaran(std::string scenePack = "Duskaran.SSS");
    ~Duskaran() override;

    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;
    void PreUpdateScene(const Ogre::FrameEvent& event) override;
    void renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& repeat) override;

    CStarrySky* GetStarrySky() const { return m_StarrySky.get(); }
    CGlowManual* GetMoonGlow() const { return m_MoonGlow.get(); }
    LensFlaresSystem* GetLensFlares() const { return m_LensFlares.get(); }
    const FallingStar& GetFallingStar() const { return m_FallingStar; }

    static constexpr Ogre::uint8 kSpaceQueue = 2;
    static constexpr Ogre::uint8 kStarQueue = 3;
    static constexpr Ogre::uint8 kGradientQueue = 4;
    static constexpr Ogre::uint8 kGlowQueue = 48;
    static constexpr Ogre::uint8 kFlareQueue = 49;

protected:
    void InitStarrySky();
    void InitMoonGlow();
    void InitSkyGradient();
    void InitSunBillboards();
    void InitLensFlares();
    void UpdateGlow();

private:
    // Destroyed in reverse: the glow first, then the sky, the flares and the falling star.
    FallingStar m_FallingStar;
    std::unique_ptr<LensFlaresSystem> m_LensFlares;
    std::unique_ptr<CStarrySky> m_StarrySky;
    std::unique_ptr<CGlowManual> m_MoonGlow;
};
