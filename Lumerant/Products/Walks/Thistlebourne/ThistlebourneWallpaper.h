#pragma once

#include "Walks/Thistlebourne/Thistlebourne.h"

#include <LMSceneHost.h>

// The Thistlebourne host: the scene on its content, with shadows asked for.
class ThistlebourneWallpaper : public LMSceneHost<Thistlebourne>
{
public:
    using LMSceneHost::LMSceneHost;
};
