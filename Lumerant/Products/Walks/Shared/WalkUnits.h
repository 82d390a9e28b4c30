#pragma once

#include <OgrePrerequisites.h>

#include <memory>
#include <string>
#include <vector>

class TuningControl;
class UnitController;

namespace Walks
{
// The pack a walk's units come in, unless they are in the scene's own pack.
extern const char* const kUnitsPack;

// A walk's Lua units: loads the units' pack (none when null), runs "Units.lua"
// on the navigation surface "UnitSurface.bin", hands the script its control
// values once and dresses every unit in a clone of the skin template
// ("DiffuseSkin", or a lit variant) under its own material's name. The controller exists even when the script failed
// (it then updates nothing). Load thread.
std::unique_ptr<UnitController> InitUnits(Ogre::SceneManager* sceneManager, TuningControl& tuning,
                                          const std::string& skinTemplate = "DiffuseSkin",
                                          const char* unitsPack = kUnitsPack);

// Whether the values file lets the units move ("Units.Enable" above 0).
bool UnitsEnabledByValues(TuningControl& tuning);

// The wildlife a walk's units move: hidden when the units are off.
const std::vector<std::string>& WoodlandWildlife();

// Hides the named entities the scene has (its wildlife, when the units are off).
void HideEntities(Ogre::SceneManager* sceneManager, const std::vector<std::string>& names);

// A woodland walk's unit set-up: with the units on (enabled), their
// controller (InitUnits), and enabled then says whether the values let them
// move; with them off, no controller and the wildlife the units would move
// (WoodlandWildlife) hidden. Load thread.
std::unique_ptr<UnitController> SetUpWoodlandUnits(Ogre::SceneManager* sceneManager, TuningControl& tuning,
                                                   bool& enabled, const char* unitsPack = kUnitsPack);
}
