#pragma once

#include "OffscreenRenderer.h"

// A post effect of the offscreen renderer: prepares per-window resources and
// turns a window's picture into another texture. Its enable switch is the
// tuning parameter <prefix>.Enable.
class OffscreenRenderer::Effect : public CTuningControlListener
{
public:
    Effect() = default;
    ~Effect() override = default;

    // Binds the tuning and links <prefix>.Enable (created as 1 when enabled,
    // else 0): enabled above 0.5.
    virtual void AddToTuning(TuningControl* control, const std::string& prefix);
    // Prepares the window's resources.
    virtual void Init(WindowRecord* record) = 0;
    // Releases them.
    virtual void RemoveTarget(WindowRecord* record) = 0;
    // The processed picture of the window's texture.
    virtual Ogre::TexturePtr Apply(WindowRecord* record, const Ogre::TexturePtr& texture) = 0;

    bool enabled = true;
};
