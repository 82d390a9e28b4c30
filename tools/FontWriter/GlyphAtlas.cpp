#include "GlyphAtlas.h"

#include <algorithm>

// Empty texels around every glyph keep filtering (and an outline) from
// bleeding into neighbours.
GlyphAtlas::GlyphAtlas(const std::vector<RenderedGlyph>& glyphs, int width, int padding)
    : m_Width(width)
    , m_Placements(glyphs.size())
{
    const int kPadding = padding;
    int x = kPadding;
    int y = kPadding;
    int rowHeight = 0;
    for (size_t i = 0; i < glyphs.size(); ++i)
    {
        const RenderedGlyph& glyph = glyphs[i];
        if (glyph.width + 2 * kPadding > m_Width)
            throw FontError("a glyph is wider than the atlas");
        if (x + glyph.width + kPadding > m_Width)
        {
            x = kPadding;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        m_Placements[i] = Placement{x, y};
        x += glyph.width + kPadding;
        rowHeight = std::max(rowHeight, glyph.height);
    }
    const int usedHeight = y + rowHeight + kPadding;
    while (m_Height < usedHeight)
        m_Height *= 2;

    m_Coverage.assign(static_cast<size_t>(m_Width) * m_Height, 0);
    for (size_t i = 0; i < glyphs.size(); ++i)
    {
        const RenderedGlyph& glyph = glyphs[i];
        for (int row = 0; row < glyph.height; ++row)
        {
            const auto source = glyph.coverage.begin() + row * glyph.width;
            std::copy(source, source + glyph.width,
                      m_Coverage.begin() + (m_Placements[i].y + row) * m_Width + m_Placements[i].x);
        }
    }
}

std::vector<uint8_t> GlyphAtlas::Outline(int radius) const
{
    std::vector<uint8_t> outline(m_Coverage.size(), 0);
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x)
        {
            uint8_t strongest = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx)
                {
                    const int sx = x + dx;
                    const int sy = y + dy;
                    if (dx * dx + dy * dy > radius * radius || sx < 0 || sy < 0 || sx >= m_Width || sy >= m_Height)
                        continue;
                    strongest = std::max(strongest, m_Coverage[static_cast<size_t>(sy) * m_Width + sx]);
                }
            outline[static_cast<size_t>(y) * m_Width + x] = strongest;
        }
    return outline;
}
