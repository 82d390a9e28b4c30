#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The characters a font is made of, by name: "latin1" (the printable ASCII
// and Latin-1 characters), "ru" (printable ASCII and Cyrillic U+0401 to
// U+045F), or ranges "U+XXXX-U+YYYY" and single codes "U+XXXX" joined by
// commas. A font holds at most kMaxGlyphs glyphs; a choice of more is
// refused with a FontError, as are unknown names and malformed ranges.
namespace CodeRanges
{
constexpr size_t kMaxGlyphs = 256;

std::vector<uint16_t> Parse(const std::string& choice);
}
