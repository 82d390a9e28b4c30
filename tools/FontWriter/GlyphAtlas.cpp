#include "GlyphAtlas.h"

#include <algorithm>

namespace
{
// Empty texels around every glyph keep filtering from bleeding into neighbours.
const int kPadding = 1;
}

GlyphAtlas::GlyphAtlas(const std::vector<RenderedGlyph>& glyphs, int width)
    : m_Width(width)
    , m_Placements(glyphs.size())
{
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
