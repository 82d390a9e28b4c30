#pragma once

#include <string_view>

// Whether text begins with prefix, compared byte for byte (case-sensitive).
inline bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}
