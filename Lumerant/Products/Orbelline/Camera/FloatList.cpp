#include "Orbelline/Camera/FloatList.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Orbelline3D
{
std::vector<float> ReadFloatList(std::string_view text)
{
    static constexpr std::string_view kBlanks = " \t\r\n";
    std::vector<float> values;
    size_t start = text.find_first_not_of(kBlanks);
    while (start != std::string_view::npos)
    {
        const size_t end = std::min(text.find_first_of(kBlanks, start), text.size());
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        float value = 0.0f;
        const std::from_chars_result read = std::from_chars(first, last, value);
        if (read.ec != std::errc() || read.ptr != last || !std::isfinite(value))
            return {};
        values.push_back(value);
        start = text.find_first_not_of(kBlanks, end);
    }
    return values;
}
}
