#pragma once
#include "StdPch.h"
#include <Ogre.h>
#include <OgreOverlaySystem.h>
