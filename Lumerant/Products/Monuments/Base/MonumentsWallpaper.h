#pragma once

#include <LMScreensaver.h>

#include <map>
#include <string>

class MonumentsBase;

// The host of the monument scenes: a scene's host only makes its
// application; this adds the family's material folder
// ("Resources/Base/Materials/Monuments") and the content, whose one kit
// holds a values file per scene ("<scene>_values.txt"). GUI thread.
class MonumentsWallpaper : public LMScreensaver
{
public:
    using LMScreensaver::LMScreensaver;

protected:
    // A new application of the scene, not yet initialised.
    virtual MonumentsBase* MakeApplication() = 0;

    bool CreateApplication() override;
    void FillRenderWindowParams(std::map<std::string, std::string>& params) override;
};
