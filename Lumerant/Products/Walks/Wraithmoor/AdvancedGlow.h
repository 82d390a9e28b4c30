#pragma once

#include <CGlowManual.h>

namespace Wraithmoor3D
{
// The walk's glow: drawn by hand, its advanced blur settings switched on at
// set-up (CGlow::UseAdvancedSettings).
class AdvancedGlow : public CGlowManual
{
};
}
