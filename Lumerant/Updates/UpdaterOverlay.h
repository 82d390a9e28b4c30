#pragma once

#include "Overlay.h"

// The update progress as a panel over the caller's window.
class UpdaterOverlay : public Overlay
{
    Q_OBJECT
public:
    using Overlay::Overlay;
};
