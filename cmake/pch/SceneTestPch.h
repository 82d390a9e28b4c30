#pragma once
// What the scenes' test sources include most: the Qt classes of the program
// and what the engine-side ones include.
#include "QtPch.h"
#include "EngineTestPch.h"
