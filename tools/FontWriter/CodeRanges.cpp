#include "CodeRanges.h"

#include "FontRasterizer.h"

#include <set>
#include <sstream>

namespace
{
void AddRange(std::set<uint16_t>& codes, unsigned first, unsigned last)
{
    for (unsigned code = first; code <= last; ++code)
        codes.insert(static_cast<uint16_t>(code));
}

// "U+XXXX": a code of the Basic Multilingual Plane.
unsigned ParseCode(const std::string& text)
{
    if (text.size() < 3 || text.size() > 6 || text.compare(0, 2, "U+") != 0 ||
        text.find_first_not_of("0123456789abcdefABCDEF", 2) != std::string::npos)
        throw FontError("not a character code: \"" + text + "\" (U+XXXX)");
    return static_cast<unsigned>(std::stoul(text.substr(2), nullptr, 16));
}

void AddNamedOrRange(std::set<uint16_t>& codes, const std::string& item)
{
    if (item == "latin1")
    {
        AddRange(codes, 0x20, 0x7E);
        AddRange(codes, 0xA0, 0xFF);
    }
    else if (item == "ru")
    {
        AddRange(codes, 0x20, 0x7E);
        AddRange(codes, 0x401, 0x45F);
    }
    else
    {
        const size_t dash = item.find('-');
        const unsigned first = ParseCode(item.substr(0, dash));
        const unsigned last = dash == std::string::npos ? first : ParseCode(item.substr(dash + 1));
        if (last < first)
            throw FontError("the range \"" + item + "\" runs backwards");
        if (last - first >= CodeRanges::kMaxGlyphs)
            throw FontError("the range \"" + item + "\" holds more than 256 codes");
        AddRange(codes, first, last);
    }
}
}

namespace CodeRanges
{
std::vector<uint16_t> Parse(const std::string& choice)
{
    std::set<uint16_t> codes;
    std::istringstream items(choice);
    std::string item;
    while (std::getline(items, item, ','))
        AddNamedOrRange(codes, item);
    if (codes.empty())
        throw FontError("no characters chosen");
    if (codes.size() > kMaxGlyphs)
        throw FontError("the characters chosen (" + std::to_string(codes.size()) + ") are more than a font holds (" +
                        std::to_string(kMaxGlyphs) + ")");
    return std::vector<uint16_t>(codes.begin(), codes.end());
}
}
