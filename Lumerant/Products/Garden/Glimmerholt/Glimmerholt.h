#pragma once

#include "Garden/Garden/GardenBase.h"

#include "Common/Effects/ParticleLights/ParticleLights.h"
#include "Common/Effects/Snowfall/Snowfall.h"
#include "Common/Effects/Snowsparkles.h"

#include <memory>
#include <vector>

class CStarrySky;

// The Glimmerholt garden on a winter night: the pond and the waterfall under
// a starry sky ("Space.SSS", "planets.SSS") that the pond mirrors, lamps of
// point-light sprites (mirrored too), flickering candle flames
// ("bb_Candle_flame..."), falling snow that fills the air from the first
// frame, and glittering snow on the ground. The sky runs on the program's
// astronomical time, sped up by "StarrySky.SpeedUpFactor".
class Glimmerholt : public Garden::GardenBase, public ParticleLights, public Snowfall, public Snowsparkles
{
public:
    Glimmerholt();
    ~Glimmerholt() override;

    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;
    // The lamps, then each group's sprites into the pond's mirror image.
    void InitParticleLights(Ogre::SceneManager* sceneManager, TuningControl* tuning) override;

    // Null before the scene is set up.
    const CStarrySky* GetStarrySky() const { return m_starrySky.get(); }
    const std::vector<Ogre::Entity*>& GetFlames() const { return m_flames; }

private:
    // Does nothing once the sky stands.
    void InitStarrySky();
    void InitFlames();

    std::unique_ptr<CStarrySky> m_starrySky;
    std::vector<Ogre::Entity*> m_flames;
};
