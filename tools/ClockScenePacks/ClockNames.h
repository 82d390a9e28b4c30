#pragma once

#include <string>

// The numbered names of the clock kits: objects, materials and files such as
// "Cifra_07", "Day 03", "wave08.ogg".
namespace ClockNames
{
// The number with at least two digits: "07", "12".
inline std::string Two(int number)
{
    return (number < 10 ? "0" : "") + std::to_string(number);
}
}
