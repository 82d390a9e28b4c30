#pragma once

#include <string_view>
#include <vector>

namespace Orbelline3D
{
// The numbers of a text separated by blanks, tabs or line breaks, read the
// same under every locale ("0.5" is one half under de_DE too). An empty
// list when any word is not a whole number.
std::vector<float> ReadFloatList(std::string_view text);
}
