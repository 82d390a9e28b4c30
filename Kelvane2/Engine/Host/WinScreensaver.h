#pragma once

#include "WinScreensaverBase.h"

// The desktop host that the product's host class derives from; it adds
// nothing to WinScreensaverBase.
class WinScreensaver : public WinScreensaverBase
{
public:
    using WinScreensaverBase::WinScreensaverBase;
};
