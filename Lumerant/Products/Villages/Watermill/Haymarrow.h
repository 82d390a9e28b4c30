#pragma once

#include "Villages/Watermill/WatermillBase.h"

#include <memory>
#include <string>
#include <vector>

class BirdFlock;
class BoidArea;
class CFishBoidArea;

namespace OgreBASS
{
class CSound;
}

// The watermill among the haymeadows: the family base with a second Lua
// script of its own, ducks swimming on the water (the swans of their scene
// are hidden), schools of fish seen only through the water over them (one
// more school whenever "Fish.NumGroups" grows; none is ever taken away), a flock
// of birds, and a woodcutter whose axe is heard as it strikes, 7 s into its
// animation. Set-up on the host's load thread, frames on its render thread.
class Haymarrow : public WatermillBase
{
public:
    Haymarrow();
    ~Haymarrow() override;

    void setSoundsVolume(float volume) override;
    void InitSounds() override;
    bool InitScene() override;
    // The base's frame, then the ducks (whether or not the units show), the schools and the birds.
    void UpdateScene(const Ogre::FrameEvent& event) override;
    // The people, then the ducks.
    void InitUnits() override;
    // The template fish and the schools "FishGroup01".."FishGroupNN".
    virtual void InitFish();

    const std::vector<Ogre::Entity*>& GetFishTemplates() const { return m_fishTemplates; }
    const std::vector<std::shared_ptr<CFishBoidArea>>& GetFishGroups() const { return m_fishGroups; }
    BirdFlock* GetBirds() const { return m_birds.get(); }
    UnitController* GetDuckController() const { return m_duckController; }
    OgreBASS::CSound* GetWoodcutSound() const { return m_woodcutSound; }

protected:
    void InitSwansAndDucks();
    // A school under "Fish.<name>.", hidden but for the passes of the waters
    // over its area, below their surfaces.
    void AddFishGroup(const std::string& name);
    // The waters whose surface lies over some of the school's area (where
    // it is made to swim, as the values place it when it is made); every
    // water for a school under none of them. A fish under one water never
    // shows through another, whose pictures need not draw it.
    std::vector<WatermillWater*> WatersOver(const BoidArea& school);
    void InitBirds();

    // Fish and birds are made; no scene turns them off.
    bool m_creaturesEnabled = true;
    std::vector<Ogre::Entity*> m_fishTemplates;
    std::vector<std::shared_ptr<CFishBoidArea>> m_fishGroups;
    std::unique_ptr<BirdFlock> m_birds;
    UnitController* m_duckController = nullptr;
    // Held by the sound manager.
    OgreBASS::CSound* m_woodcutSound = nullptr;
};
