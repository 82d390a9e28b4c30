#pragma once

#include "Walks/Hoarwend/Hoarwend.h"

#include <LMSceneHost.h>

// The Hoarwend host: the scene on its content, with shadows asked for.
class HoarwendWallpaper : public LMSceneHost<Hoarwend>
{
public:
    using LMSceneHost::LMSceneHost;
};
