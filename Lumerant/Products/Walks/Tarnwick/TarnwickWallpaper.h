#pragma once

#include "Walks/Tarnwick/Tarnwick.h"

#include <LMSceneHost.h>

// The Tarnwick host: the scene on its content, with shadows asked for.
class TarnwickWallpaper : public LMSceneHost<Tarnwick>
{
public:
    using LMSceneHost::LMSceneHost;
};
