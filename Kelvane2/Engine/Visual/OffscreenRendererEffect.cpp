#include "OffscreenRendererEffect.h"

void OffscreenRenderer::Effect::AddToTuning(TuningControl* control, const std::string& prefix)
{
    SetTuningControl(control);
    const std::string name = prefix + ".Enable";
    GetParameter(name, enabled ? 1.0f : 0.0f);
    AddParameterLink(name, [this](float value) { enabled = value > 0.5f; });
}
