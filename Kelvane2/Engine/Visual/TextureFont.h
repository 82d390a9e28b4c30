#pragma once

#include <OgrePrerequisites.h>
#include <OgreSharedPtr.h>
#include <OgreVector.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// A bitmap font: up to 256 glyphs cut from one texture, with per-pair kerning,
// read from the engine's "fnt01" font files.
class TextureFont
{
public:
    struct Glyph
    {
        // The amount added after this glyph when the given code follows it.
        int GetKerning(uint16_t next) const;

        std::map<uint16_t, int32_t> kerning;
        bool valid = false;
        // Top-left, top-right, bottom-right, bottom-left.
        Ogre::Vector2 texCoords[4];
        float pixelWidth = 0.0f;
        float pixelHeight = 0.0f;
        float texWidth = 0.0f;
        float texHeight = 0.0f;
        float offsetX = 0.0f; // from the pen position to the glyph's left edge
        float offsetY = 0.0f; // from the line's top to the glyph's top edge
        float advance = 0.0f;
    };

    struct KerningPair
    {
        uint16_t first;
        uint16_t second;
        int32_t amount;
    };

    // The slot every code without glyph points at.
    static constexpr uint8_t kNoGlyph = 255;

    TextureFont();
    ~TextureFont();

    TextureFont(const TextureFont&) = delete;
    TextureFont& operator=(const TextureFont&) = delete;

    // Reads the font file from the resource groups; its texture is an image of the
    // file's base name among the resources, else the one built into the file.
    bool Load(const std::string& fileName, const std::string& outlineTextureName);
    // Parses a font held in memory; false for data that is not a whole font.
    bool Load(const void* data, size_t size);

    // The glyph slot of a code; codes without glyph get an invalid slot and are
    // recorded as missing.
    const Glyph& GetGlyph(uint16_t code);

    // Widens every glyph's texture rectangle by the offset (in texels) on each side.
    void SetTexelOffset(const Ogre::Vector2& offset);

    const Ogre::TexturePtr& GetTexture() const { return m_Texture; }
    const std::string& GetTextureName() const { return m_TextureName; }
    const std::string& GetOutlineTextureName() const { return m_OutlineTextureName; }
    int GetFontSize() const { return m_FontSize; }
    // The height of one line of text in pixels: the font's nominal size.
    float GetLineHeight() const { return static_cast<float>(m_FontSize); }
    const Ogre::Vector2& GetTextureSize() const { return m_TextureSize; }
    const Ogre::Vector2& GetTexelOffset() const { return m_TexelOffset; }
    const std::vector<KerningPair>& GetKerningPairs() const { return m_KerningPairs; }
    const std::set<uint16_t>& GetMissingCodes() const { return m_MissingCodes; }

private:
    bool Parse(const uint8_t* data, size_t size, size_t& textureOffset, size_t& textureSize);
    void LoadTexture(const uint8_t* data, size_t size);

    Ogre::TexturePtr m_Texture;
    std::vector<uint8_t> m_GlyphIndex;
    std::vector<Glyph> m_Glyphs;
    std::vector<KerningPair> m_KerningPairs;
    int m_FontSize = 0;
    std::string m_TextureName;
    std::string m_OutlineTextureName;
    Ogre::Vector2 m_TexelOffset = Ogre::Vector2::ZERO;
    Ogre::Vector2 m_TextureSize = Ogre::Vector2::ZERO;
    std::set<uint16_t> m_MissingCodes;
};
