#pragma once

#include "FontRasterizer.h"

#include <vector>

// Packs glyph bitmaps in rows into one coverage image whose sides are powers of two.
class GlyphAtlas
{
public:
    struct Placement
    {
        int x = 0;
        int y = 0;
    };

    // Places every glyph with padding empty texels around it; positions
    // are in the order of the glyphs given.
    GlyphAtlas(const std::vector<RenderedGlyph>& glyphs, int width, int padding = 1);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    const std::vector<Placement>& Placements() const { return m_Placements; }
    // Width * height coverage values, rows top to bottom.
    const std::vector<uint8_t>& Coverage() const { return m_Coverage; }
    // The coverage grown by radius texels in every direction: the outline
    // drawn behind the glyphs, whose places it shares.
    std::vector<uint8_t> Outline(int radius) const;

private:
    int m_Width;
    int m_Height = 1;
    std::vector<Placement> m_Placements;
    std::vector<uint8_t> m_Coverage;
};
