#pragma once

#include "Walks/Wraithmoor/Wraithmoor.h"

#include <LMSceneHost.h>

// The Wraithmoor host: the haunted walk on its content.
class WraithmoorWallpaper : public LMSceneHost<Wraithmoor>
{
public:
    using LMSceneHost::LMSceneHost;
};
