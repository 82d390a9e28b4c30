#pragma once

#include <cstdio>
#include <fstream>
#include <string>

// Small text helpers of the kit writers.
namespace KitText
{
// A name from a printf format with one number ("Deer%02d" and 1: "Deer01").
inline std::string Numbered(const char* format, int number)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, number);
    return text;
}

// Writes the text as the whole file; false when it cannot be written.
inline bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

// Adds the text at the end of the file (made when missing); false when it
// cannot be written.
inline bool AppendText(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::app);
    file << text;
    return static_cast<bool>(file);
}
}
