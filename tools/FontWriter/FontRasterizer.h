#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// One glyph rendered to an 8-bit coverage bitmap, placed relative to the pen
// position and the line's top.
struct RenderedGlyph
{
    uint16_t code = 0;
    int width = 0;
    int height = 0;
    int offsetX = 0; // pen position to the bitmap's left edge
    int offsetY = 0; // line top to the bitmap's top edge
    int advance = 0;
    std::vector<uint8_t> coverage; // width * height, rows top to bottom
};

struct RenderedKerning
{
    uint16_t first = 0;
    uint16_t second = 0;
    int amount = 0;
};

// Renders the glyphs of a TrueType or OpenType font at one pixel size through FreeType.
class FontRasterizer
{
public:
    FontRasterizer(const std::string& fontFile, int pixelSize);
    ~FontRasterizer();

    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

    // The glyphs of those codes the font has; others are left out.
    std::vector<RenderedGlyph> Render(const std::vector<uint16_t>& codes) const;
    // The non-zero kerning amounts between the given codes.
    std::vector<RenderedKerning> Kerning(const std::vector<uint16_t>& codes) const;
    // Ascender to descender, in whole pixels.
    int LineHeight() const;

private:
    struct Library;
    Library* m_Library;
};

class FontError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
