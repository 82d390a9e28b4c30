#pragma once

#include "Garden/Garden/GardenBase.h"

#include "Common/Effects/Snowsparkles.h"

#include <memory>

class LensFlaresSystem;

// The Glaciara garden: the pond and the waterfall in snow that glitters (its
// pack's bump-lit materials become copies of "KZSnowSparkles"), under a sun
// ("bb_Sun01") whose nine lens flares ("Flares/Flare01.png" ...) show while
// an occlusion query sees it. Its waterfall refracts little
// ("Waterfall.RefractIntensity" 0.03 whatever the values say).
class Glaciara : public Garden::GardenBase, public Snowsparkles
{
public:
    Glaciara();
    ~Glaciara() override;

    bool LoadScene() override;
    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;
    // After the sky and the scene (group 49): the flares' query and sprites for the window's viewport.
    void renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& repeat) override;

    // Null without the sun or without occlusion queries.
    const LensFlaresSystem* GetLensFlares() const { return m_lensFlares.get(); }

    // False stands for a render system without occlusion queries (the flares need them).
    bool occlusionQueriesAllowed = true;

private:
    void InitLensFlares();

    std::unique_ptr<LensFlaresSystem> m_lensFlares;
};
