#pragma once

#include "Marivelle/Units/Unit.h"

namespace Marivelle3D
{
// The open sea's unit: swims at its level plus ".Parameters.InitialHeight".
class Dolphin : public Unit
{
public:
    using Unit::Unit;

    void LoadParameters(int option) override;
};
}
