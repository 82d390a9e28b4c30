#pragma once

#include "FontRasterizer.h"
#include "GlyphAtlas.h"

#include <cstdint>
#include <string>
#include <vector>

// Writes a font in the engine's "fnt01" format: a 32-byte header, one 32-byte
// record per glyph, 8 bytes per kerning pair, then the glyph texture as a TGA
// image (white, with the coverage as alpha).
class FontFileWriter
{
public:
    static std::vector<uint8_t> Write(int lineHeight, const std::vector<RenderedGlyph>& glyphs,
                                      const std::vector<RenderedKerning>& kerning, const GlyphAtlas& atlas);

    // An uncompressed 32-bit TGA of a coverage image (an atlas's or its
    // outline's), top row first.
    static std::vector<uint8_t> WriteTga(int width, int height, const std::vector<uint8_t>& coverage);
};
