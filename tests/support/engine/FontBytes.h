#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds "fnt01" font files for tests: glyph records, kerning pairs and a
// built-in TGA texture that is white and opaque all over, so that every glyph
// draws as a solid block.
class FontBytes
{
public:
    struct GlyphRecord
    {
        uint16_t code;
        int32_t offsetX, offsetY, x, y, width, height, advance;
    };

    FontBytes(int32_t fontSize, int32_t textureWidth, int32_t textureHeight);

    FontBytes& Glyph(const GlyphRecord& record);
    FontBytes& Kerning(uint16_t first, uint16_t second, int32_t amount);
    FontBytes& WithoutTexture();
    // Makes the texture transparent below its first rows.
    FontBytes& OpaqueRows(int32_t rows);

    std::vector<uint8_t> Build() const;
    // Writes the font into a folder and returns the file's path.
    std::string WriteTo(const std::string& folder, const std::string& fileName) const;
    // The texture alone, as a TGA image file.
    std::string WriteTextureTo(const std::string& folder, const std::string& fileName) const;

private:
    std::vector<uint8_t> Texture() const;

    int32_t m_FontSize;
    int32_t m_TextureWidth;
    int32_t m_TextureHeight;
    bool m_HasTexture = true;
    int32_t m_OpaqueRows;
    std::vector<GlyphRecord> m_Glyphs;
    std::vector<std::pair<std::pair<uint16_t, uint16_t>, int32_t>> m_Kerning;
};
