#pragma once

#include "Nightharrow/Interactions/RotateToCameraWithSoundsAction.h"

namespace Nightharrow3D
{
// The scarecrow's turn toward the camera with its sound ("RotateScarecrow"):
// a turn with sounds under a type name of its own.
class RotateScarecrowAction : public RotateToCameraWithSoundsAction
{
public:
    using RotateToCameraWithSoundsAction::RotateToCameraWithSoundsAction;
};
}
