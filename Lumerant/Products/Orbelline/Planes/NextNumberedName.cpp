#include "Orbelline/Planes/NextNumberedName.h"

#include <util.h>

#include <cctype>

namespace Orbelline3D
{
std::string NextNumberedName(const std::string& name)
{
    const size_t n = name.size();
    const auto digit = [&name](size_t i) { return std::isdigit(static_cast<unsigned char>(name[i])) != 0; };
    if (n > 3 && digit(n - 1) && digit(n - 2) && !digit(n - 3))
        return name.substr(0, n - 2) + FormatString("%02i", std::stoi(name.substr(n - 2)) + 1);
    return name + "_01";
}
}
