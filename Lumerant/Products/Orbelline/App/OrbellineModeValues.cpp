// A thematic mode's own values: its values file overrides the scene's values
// while the mode runs, and the scene gets its own back when the mode ends.
#include "Orbelline/App/Orbelline.h"

namespace Orbelline3D
{
void COrbelline::LoadModeValues()
{
    modeValues.reset();
    ResetModeValues();
    modeValues = std::make_unique<TuningControl>();
    modeValues->ChangeHandler = this;
    // Every value read reaches OnChange, which hands it on to the scene.
    modeValues->LoadMatching(mode + ".txt", {".*"});
}

void COrbelline::ResetModeValues()
{
    if (!overriddenNames.empty())
        tuning.Load(Option("values.txt"));
    for (const std::string& name : overriddenNames)
    {
        // What the scene held before the mode: the values file's value, or a
        // default the scene gave a value the file lacks (such a value has no
        // declared value of its own to return to).
        tuning.GetParameter(name, 0.0f).Value = valuesBeforeMode[name];
        tuning.RefreshParameter(name);
    }
    overriddenNames.clear();
    valuesBeforeMode.clear();
}
}
