#pragma once

#include "Walks/Shared/WalkSoundGroups.h"

#include "Common/LMBaseApplication.h"

// A walk over heather hills to a quiet stream: the walk's set-up without
// units, leaf fall or glow; sun rays (option "EnableSunRays", on unless
// exactly "False") and the woodland sounds. Set-up on the load thread, the
// frame hooks on the render thread.
class Thistlebourne : public LMBaseApplication, public Walks::WalkSoundGroups
{
public:
    bool createScene() override;
    void InitSounds() override;
    std::vector<CRandomSoundGroup*> getSoundGroups() override;
    bool LoadScene() override;
};
