#pragma once

#include <cstddef>
#include <string>

// UTF-8 from wide (32-bit) character codes. A code that is no character (a
// surrogate half, or beyond U+10FFFF) becomes U+FFFD, as the system's
// wide-to-multibyte conversion without flags does: one bad code costs one
// character, never the rest of the text. Thread-safe.

// Appends the UTF-8 bytes of one character code.
void AppendUtf8(std::string& out, char32_t code);

// The UTF-8 bytes of length wide characters (NULs included).
std::string Utf8FromWide(const wchar_t* text, size_t length);
