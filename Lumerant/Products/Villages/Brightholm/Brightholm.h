#pragma once

#include "Villages/Hathercombe/Hathercombe.h"

#include <memory>
#include <string>

class UnitController;

// The sunny harbour: Hathercombe on "brightholm.SSS" with its own music, lamp
// glass blended by its alpha, and a second set of Lua units on the water —
// boats, rowers and water bikes ("UnitsBoat.lua" on "UnitSurfaceBoats.bin"),
// unlit, the skinned ones in "DiffuseSkin". With the boats off their 21
// objects leave the scene, the pond's lists and the shadows. Set-up on the
// load thread; the boats move on the render thread after the village units.
class Brightholm : public Hathercombe
{
public:
    // The 21 objects of the boats, in the order they are removed.
    static const char* const kBoatObjects[21];

    Brightholm();
    ~Brightholm() override;

    bool createScene() override;
    bool InitScene() override;
    void UpdateScene(const Ogre::FrameEvent& event) override;

    void SetBoatsEnabled(bool on) { m_boatsEnabled = on; }
    UnitController* GetBoatUnits() const { return m_boatUnits.get(); }

protected:
    void InitBoats();
    // Takes the entity of that name out of the pond's lists, the units'
    // shadows, the glow and the shade boxes' records and destroys it, then
    // the node of that name with its children.
    void RemoveObject(const std::string& name);

    bool m_boatsEnabled = true;
    std::unique_ptr<UnitController> m_boatUnits;
};
