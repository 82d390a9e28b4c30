#include "FontBytes.h"

#include <fstream>

namespace
{
void Append(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
}

FontBytes::FontBytes(int32_t fontSize, int32_t textureWidth, int32_t textureHeight)
    : m_FontSize(fontSize)
    , m_TextureWidth(textureWidth)
    , m_TextureHeight(textureHeight)
    , m_OpaqueRows(textureHeight)
{
}

FontBytes& FontBytes::Glyph(const GlyphRecord& record)
{
    m_Glyphs.push_back(record);
    return *this;
}

FontBytes& FontBytes::Kerning(uint16_t first, uint16_t second, int32_t amount)
{
    m_Kerning.push_back({{first, second}, amount});
    return *this;
}

FontBytes& FontBytes::OpaqueRows(int32_t rows)
{
    m_OpaqueRows = rows;
    return *this;
}

FontBytes& FontBytes::WithoutTexture()
{
    m_HasTexture = false;
    return *this;
}

std::vector<uint8_t> FontBytes::Texture() const
{
    std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Append(tga, static_cast<uint32_t>(m_TextureWidth), 2);
    Append(tga, static_cast<uint32_t>(m_TextureHeight), 2);
    tga.push_back(32);
    tga.push_back(0x28);
    const size_t rowBytes = size_t(m_TextureWidth) * 4;
    tga.resize(tga.size() + rowBytes * m_OpaqueRows, 255);
    tga.resize(tga.size() + rowBytes * (m_TextureHeight - m_OpaqueRows), 0);
    return tga;
}

std::vector<uint8_t> FontBytes::Build() const
{
    const std::vector<uint8_t> texture = m_HasTexture ? Texture() : std::vector<uint8_t>();
    std::vector<uint8_t> out = {'f', 'n', 't', '0', '1', 0, 0, 0};
    for (const int32_t value : {m_FontSize, m_TextureWidth, m_TextureHeight, int32_t(texture.size()),
                                int32_t(m_Glyphs.size()), int32_t(m_Kerning.size())})
        Append(out, static_cast<uint32_t>(value), 4);
    for (const GlyphRecord& g : m_Glyphs)
    {
        Append(out, g.code, 4);
        for (const int32_t value : {g.offsetX, g.offsetY, g.x, g.y, g.width, g.height, g.advance})
            Append(out, static_cast<uint32_t>(value), 4);
    }
    for (const auto& pair : m_Kerning)
    {
        Append(out, pair.first.first, 2);
        Append(out, pair.first.second, 2);
        Append(out, static_cast<uint32_t>(pair.second), 4);
    }
    out.insert(out.end(), texture.begin(), texture.end());
    return out;
}

namespace
{
std::string WriteFile(const std::string& folder, const std::string& fileName, const std::vector<uint8_t>& bytes)
{
    const std::string path = folder + "/" + fileName;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}
}

std::string FontBytes::WriteTo(const std::string& folder, const std::string& fileName) const
{
    return WriteFile(folder, fileName, Build());
}

std::string FontBytes::WriteTextureTo(const std::string& folder, const std::string& fileName) const
{
    return WriteFile(folder, fileName, Texture());
}
