#pragma once

// The selector is the engine's (the sound groups use it); scenes reach it here too.
#include <CRandomSelector.h>
