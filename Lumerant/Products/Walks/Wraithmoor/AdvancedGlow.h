#pragma once

#include <CGlowManual.h>

namespace Wraithmoor3D
{
// The walk's glow: drawn by hand, its advanced blur settings switched on at
// set-up whatever ".UseAdvancedSettings" says, until that value next changes.
class AdvancedGlow : public CGlowManual
{
public:
    void UseAdvancedSettings() { m_Advanced = true; }
    bool IsUsingAdvancedSettings() const { return m_Advanced; }
};
}
