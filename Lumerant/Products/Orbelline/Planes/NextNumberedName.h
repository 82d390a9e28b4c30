#pragma once

#include <string>

namespace Orbelline3D
{
// The next name of a numbered series: M gives M_01, M_01 gives M_02, M_99
// gives M_100 and M_100 gives M_100_01.
std::string NextNumberedName(const std::string& name);
}
