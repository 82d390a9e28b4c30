#include "DotLetters.h"

#include <algorithm>
#include <string>

namespace DotLetters
{
namespace
{
struct Letter
{
    char letter;
    uint8_t rows[7];
};

// Rows from the top, the leftmost dot in the highest of five bits.
const Letter kLetters[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
};

const uint8_t* RowsOf(char letter)
{
    for (const Letter& each : kLetters)
        if (each.letter == letter)
            return each.rows;
    return nullptr;
}
}

RgbaImage Lettering(int width, int height, const char* text)
{
    const int count = static_cast<int>(std::char_traits<char>::length(text));
    RgbaImage image = BlankImage(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // The pixel's middle in dots across the whole text and down a letter.
            const float column = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) * static_cast<float>(count * 6);
            const float row = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) * 7.0f;
            const int letter = static_cast<int>(column / 6.0f);
            const int dotColumn = static_cast<int>(column) % 6;
            const int dotRow = std::min(6, static_cast<int>(row));
            const uint8_t* rows = letter < count ? RowsOf(text[letter]) : nullptr;
            const bool on = rows && dotColumn < 5 && ((rows[dotRow] >> (4 - dotColumn)) & 1);
            PutPixel(image, x, y, 1.0f, 1.0f, 1.0f, on ? 1.0f : 0.0f);
        }
    return image;
}
}
