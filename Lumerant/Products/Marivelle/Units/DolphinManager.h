#pragma once

#include "Marivelle/Units/UnitManager.h"

namespace Marivelle3D
{
// The open sea's manager: its units are dolphins.
class DolphinManager : public UnitManager
{
public:
    Unit* CreateUnit(UnitPrototype* prototype) override;
};
}
