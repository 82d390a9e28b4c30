#include "FontFileWriter.h"

namespace
{
void PutUInt16(std::vector<uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void PutInt32(std::vector<uint8_t>& out, int32_t value)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    PutUInt16(out, bits & 0xFFFF);
    PutUInt16(out, bits >> 16);
}

const uint8_t kTgaTrueColour = 2;
const uint8_t kTgaTopLeftWithAlpha = 0x28; // 8 alpha bits, rows from the top
}

std::vector<uint8_t> FontFileWriter::WriteTga(int width, int height, const std::vector<uint8_t>& coverage)
{
    std::vector<uint8_t> out = {0, 0, kTgaTrueColour, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    PutUInt16(out, static_cast<unsigned>(width));
    PutUInt16(out, static_cast<unsigned>(height));
    out.push_back(32);
    out.push_back(kTgaTopLeftWithAlpha);
    for (const uint8_t alpha : coverage)
        out.insert(out.end(), {255, 255, 255, alpha}); // blue, green, red, alpha
    return out;
}

std::vector<uint8_t> FontFileWriter::Write(int lineHeight, const std::vector<RenderedGlyph>& glyphs,
                                           const std::vector<RenderedKerning>& kerning, const GlyphAtlas& atlas)
{
    const std::vector<uint8_t> texture = WriteTga(atlas.Width(), atlas.Height(), atlas.Coverage());

    std::vector<uint8_t> out = {'f', 'n', 't', '0', '1', 0, 0, 0};
    PutInt32(out, lineHeight);
    PutInt32(out, atlas.Width());
    PutInt32(out, atlas.Height());
    PutInt32(out, static_cast<int32_t>(texture.size()));
    PutInt32(out, static_cast<int32_t>(glyphs.size()));
    PutInt32(out, static_cast<int32_t>(kerning.size()));

    for (size_t i = 0; i < glyphs.size(); ++i)
    {
        const RenderedGlyph& glyph = glyphs[i];
        PutUInt16(out, glyph.code);
        PutUInt16(out, 0);
        PutInt32(out, glyph.offsetX);
        PutInt32(out, glyph.offsetY);
        PutInt32(out, atlas.Placements()[i].x);
        PutInt32(out, atlas.Placements()[i].y);
        PutInt32(out, glyph.width);
        PutInt32(out, glyph.height);
        PutInt32(out, glyph.advance);
    }
    for (const RenderedKerning& pair : kerning)
    {
        PutUInt16(out, pair.first);
        PutUInt16(out, pair.second);
        PutInt32(out, pair.amount);
    }
    out.insert(out.end(), texture.begin(), texture.end());
    return out;
}
