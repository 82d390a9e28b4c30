#include "FontRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace
{
// 26.6 fixed-point values, rounded up to whole pixels.
int WholePixels(FT_Pos value26_6)
{
    return static_cast<int>((value26_6 + 63) >> 6);
}

int NearestPixels(FT_Pos value26_6)
{
    return static_cast<int>((value26_6 + 32) >> 6);
}
}

struct FontRasterizer::Library
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

FontRasterizer::FontRasterizer(const std::string& fontFile, int pixelSize)
    : m_Library(new Library)
{
    if (FT_Init_FreeType(&m_Library->library) != 0)
    {
        delete m_Library;
        throw FontError("FreeType could not be initialised");
    }
    if (FT_New_Face(m_Library->library, fontFile.c_str(), 0, &m_Library->face) != 0 ||
        FT_Set_Pixel_Sizes(m_Library->face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
    {
        FT_Done_FreeType(m_Library->library);
        delete m_Library;
        throw FontError("cannot open the font " + fontFile + " at size " + std::to_string(pixelSize));
    }
}

FontRasterizer::~FontRasterizer()
{
    FT_Done_Face(m_Library->face);
    FT_Done_FreeType(m_Library->library);
    delete m_Library;
}

int FontRasterizer::LineHeight() const
{
    const FT_Size_Metrics& metrics = m_Library->face->size->metrics;
    return WholePixels(metrics.ascender - metrics.descender);
}

std::vector<RenderedGlyph> FontRasterizer::Render(const std::vector<uint16_t>& codes) const
{
    FT_Face face = m_Library->face;
    const int ascender = WholePixels(face->size->metrics.ascender);
    std::vector<RenderedGlyph> glyphs;
    for (const uint16_t code : codes)
    {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        RenderedGlyph glyph;
        glyph.code = code;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.height = static_cast<int>(bitmap.rows);
        glyph.offsetX = slot->bitmap_left;
        glyph.offsetY = ascender - slot->bitmap_top;
        glyph.advance = NearestPixels(slot->advance.x);
        glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
        for (int row = 0; row < glyph.height; ++row)
        {
            const unsigned char* source = bitmap.buffer + row * bitmap.pitch;
            std::copy(source, source + glyph.width, glyph.coverage.begin() + row * glyph.width);
        }
        glyphs.push_back(std::move(glyph));
    }
    return glyphs;
}

std::vector<RenderedKerning> FontRasterizer::Kerning(const std::vector<uint16_t>& codes) const
{
    std::vector<RenderedKerning> pairs;
    FT_Face face = m_Library->face;
    if (!FT_HAS_KERNING(face))
        return pairs;
    for (const uint16_t first : codes)
    {
        const FT_UInt left = FT_Get_Char_Index(face, first);
        for (const uint16_t second : codes)
        {
            FT_Vector delta;
            const FT_UInt right = FT_Get_Char_Index(face, second);
            if (left == 0 || right == 0 || FT_Get_Kerning(face, left, right, FT_KERNING_DEFAULT, &delta) != 0)
                continue;
            if (delta.x != 0)
                pairs.push_back(RenderedKerning{first, second, NearestPixels(delta.x)});
        }
    }
    return pairs;
}
