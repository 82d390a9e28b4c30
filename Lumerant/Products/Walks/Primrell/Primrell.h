#pragma once

#include "Walks/Primrell/BirdPerches.h"
#include "Walks/Primrell/StreamSounds.h"

#include "Common/Effects/Waterfall.h"
#include "Common/LMBaseApplication.h"

#include <memory>
#include <string>

class UnitController;

// A walk by a stream with a waterfall: wildlife moved by the Lua units,
// small birds that leave their perches when the camera comes near, the
// river and the waterfall heard where they flow, woodpeckers and a cuckoo.
// The options "EnableUnits" and "EnableSunRays" are on unless exactly
// "False". The base of the festive variant, which loads another scene pack
// and sets its units up its own way. Set-up on the load thread, the frame
// hooks on the render thread.
class Primrell : public LMBaseApplication
{
public:
    Primrell();
    ~Primrell() override;

    bool createScene() override;
    void InitSounds() override;
    std::vector<CRandomSoundGroup*> getSoundGroups() override;
    bool LoadScene() override;
    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;
    void PreUpdateScene(const Ogre::FrameEvent& event) override;
    bool SetCurrentCamera(Ogre::Camera* camera) override;
    // The listener and the groups, then the water sounds follow their nodes.
    void updateSoundGroups() override;
    virtual void InitUnits();

    // Whether the units move each frame (the option, then "Units.Enable").
    bool AreUnitsEnabled() const { return m_enableUnits; }
    UnitController* GetUnitController() const { return m_unitController.get(); }
    const Walks::BirdPerches& GetBirdPerches() const { return m_birdPerches; }
    const Waterfall& GetWaterfall() const { return m_waterfall; }
    const Walks::StreamSounds& GetSounds() const { return m_sounds; }

protected:
    void InitWaterfall();
    void UpdateBirds();

    // A camera switch the birds' next update has not told the units of.
    bool m_cameraSwitched = false;
    Walks::StreamSounds m_sounds;
    Walks::BirdPerches m_birdPerches;
    bool m_enableUnits = true;
    std::unique_ptr<UnitController> m_unitController;
    Waterfall m_waterfall;
    std::string m_scenePack = "Primrell.SSS";
};
