#pragma once

#include <regex>
#include <string>

// Light names of the form "<prefix><group>_<number>": the group is everything
// between the prefix and the last underscore before the digits (the capture
// is greedy, so with the prefix "Light_" Light_Street_Big_07 is in the group
// Street_Big). The whole name must match.
class LightGroupPattern
{
public:
    explicit LightGroupPattern(const std::string& prefix);

    // True, with the group, when the name fits.
    bool Match(const std::string& name, std::string& group) const;

private:
    std::regex m_Expression;
};
