#pragma once

#include <string>

namespace Orbelline3D
{
// The database's UTF-8 texts as wide strings (one character a wchar_t).
// Malformed UTF-8 throws std::range_error("bad conversion").
std::wstring Utf8ToWide(const std::string& text);

// A copy in upper case, character by character by the Unicode tables (the
// process locale here is "C", which would leave "ö" or Cyrillic alone).
std::wstring ToUpperWide(const std::wstring& text);
}
