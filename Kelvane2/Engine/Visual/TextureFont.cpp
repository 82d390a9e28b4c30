#include "TextureFont.h"

#include "EngineLog.h"
#include "TextureLookup.h"

#include <EngineException.h>
#include <util.h>

#include <OgreDataStream.h>
#include <OgreImage.h>
#include <OgreResourceGroupManager.h>
#include <OgreTextureManager.h>

#include <cstring>

namespace
{
const char kMagic[] = "fnt01";
const size_t kMagicLength = 5;
const size_t kHeaderSize = 32;
const size_t kGlyphRecordSize = 32;
const size_t kKerningPairSize = 8;
const size_t kGlyphSlots = 256;
const size_t kCodeCount = 65536;

int32_t ReadInt32(const uint8_t* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

uint16_t ReadUInt16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// A full mipmap chain for the font texture, for the duration of one load.
class UnlimitedMipmaps
{
public:
    UnlimitedMipmaps()
        : m_Previous(Ogre::TextureManager::getSingleton().getDefaultNumMipmaps())
    {
        Ogre::TextureManager::getSingleton().setDefaultNumMipmaps(Ogre::MIP_UNLIMITED);
    }
    ~UnlimitedMipmaps() { Ogre::TextureManager::getSingleton().setDefaultNumMipmaps(m_Previous); }

private:
    uint32_t m_Previous;
};
}

int TextureFont::Glyph::GetKerning(uint16_t next) const
{
    const auto it = kerning.find(next);
    return it == kerning.end() ? 0 : it->second;
}

TextureFont::TextureFont()
    : m_GlyphIndex(kCodeCount, kNoGlyph)
    , m_Glyphs(kGlyphSlots)
{
}

TextureFont::~TextureFont()
{
    if (m_Texture && Ogre::TextureManager::getSingletonPtr())
        Ogre::TextureManager::getSingleton().remove(m_TextureName,
                                                    Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
}

bool TextureFont::Load(const std::string& fileName, const std::string& outlineTextureName)
{
    Ogre::ResourceGroupManager* groups = Ogre::ResourceGroupManager::getSingletonPtr();
    if (!groups)
        ENGINE_EXCEPT(ENGINE_ERR_ITEM_NOT_FOUND, FormatString("Unable to open font file: %s", fileName.c_str()),
                      "TextureFont::Load");

    Ogre::DataStreamPtr stream;
    try
    {
        stream = groups->openResource(fileName, groups->findGroupContainingResource(fileName));
    }
    catch (const Ogre::Exception& e)
    {
        ENGINE_EXCEPT(ENGINE_ERR_ITEM_NOT_FOUND, e.getFullDescription(), "TextureFont::Load");
    }
    Ogre::MemoryDataStream bytes(stream);

    m_TextureName = fileName.substr(0, fileName.size() < 3 ? 0 : fileName.size() - 3) + "tga";
    m_OutlineTextureName = outlineTextureName;
    return Load(bytes.getPtr(), bytes.size());
}

bool TextureFont::Load(const void* data, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    size_t textureOffset = 0;
    size_t textureSize = 0;
    if (!Parse(bytes, size, textureOffset, textureSize))
        return false;
    LoadTexture(bytes + textureOffset, textureSize);
    return true;
}

bool TextureFont::Parse(const uint8_t* data, size_t size, size_t& textureOffset, size_t& textureSize)
{
    if (!data || size < kHeaderSize || std::memcmp(data, kMagic, kMagicLength) != 0)
        return false;

    const int32_t fontSize = ReadInt32(data + 8);
    const int32_t width = ReadInt32(data + 12);
    const int32_t height = ReadInt32(data + 16);
    const int32_t builtInSize = ReadInt32(data + 20);
    const int32_t glyphCount = ReadInt32(data + 24);
    const int32_t pairCount = ReadInt32(data + 28);

    // The counts come from outside: nothing is read before they are known to fit.
    const bool countsValid = width > 0 && height > 0 && builtInSize >= 0 && glyphCount >= 0 &&
                             static_cast<size_t>(glyphCount) <= kGlyphSlots && pairCount >= 0;
    const uint64_t needed = kHeaderSize + uint64_t(kGlyphRecordSize) * uint64_t(countsValid ? glyphCount : 0) +
                            uint64_t(kKerningPairSize) * uint64_t(countsValid ? pairCount : 0) +
                            uint64_t(countsValid ? builtInSize : 0);
    if (!countsValid || needed > size)
    {
        LogEngineMessage(FormatString("%s: Font data is damaged: its counts do not fit its %zu bytes.",
                                      __PRETTY_FUNCTION__, size));
        return false;
    }

    m_FontSize = fontSize;
    m_TextureSize = Ogre::Vector2(static_cast<float>(width), static_cast<float>(height));
    const double invWidth = 1.0 / width;
    const double invHeight = 1.0 / height;

    const uint8_t* record = data + kHeaderSize;
    for (int32_t j = 0; j < glyphCount; ++j, record += kGlyphRecordSize)
    {
        const uint8_t slot = static_cast<uint8_t>(j % kGlyphSlots);
        m_GlyphIndex[ReadUInt16(record)] = slot;

        Glyph& glyph = m_Glyphs[slot];
        const int32_t x = ReadInt32(record + 12);
        const int32_t y = ReadInt32(record + 16);
        const int32_t w = ReadInt32(record + 20);
        const int32_t h = ReadInt32(record + 24);
        const float u = static_cast<float>(x * invWidth);
        const float v = static_cast<float>(y * invHeight);
        const float du = static_cast<float>(w * invWidth);
        const float dv = static_cast<float>(h * invHeight);
        glyph.pixelWidth = static_cast<float>(w);
        glyph.pixelHeight = static_cast<float>(h);
        glyph.texWidth = du;
        glyph.texHeight = dv;
        glyph.texCoords[0] = Ogre::Vector2(u, v);
        glyph.texCoords[1] = Ogre::Vector2(u + du, v);
        glyph.texCoords[2] = Ogre::Vector2(u + du, v + dv);
        glyph.texCoords[3] = Ogre::Vector2(u, v + dv);
        glyph.offsetX = static_cast<float>(ReadInt32(record + 4));
        glyph.offsetY = static_cast<float>(ReadInt32(record + 8));
        glyph.advance = static_cast<float>(ReadInt32(record + 28));
        glyph.valid = true;
    }

    m_KerningPairs.resize(static_cast<size_t>(pairCount));
    for (KerningPair& pair : m_KerningPairs)
    {
        pair.first = ReadUInt16(record);
        pair.second = ReadUInt16(record + 2);
        pair.amount = ReadInt32(record + 4);
        m_Glyphs[m_GlyphIndex[pair.first]].kerning[pair.second] = pair.amount;
        record += kKerningPairSize;
    }

    textureOffset = static_cast<size_t>(record - data);
    textureSize = static_cast<size_t>(builtInSize);
    return true;
}

void TextureFont::LoadTexture(const uint8_t* data, size_t size)
{
    const UnlimitedMipmaps mipmaps;

    std::string found;
    if (LookUpTexture(m_TextureName, found))
    {
        m_TextureName = found;
        LogEngineMessage(FormatString("%s: External texture used.", __PRETTY_FUNCTION__));
        m_Texture = Ogre::TextureManager::getSingleton().getByName(
            m_TextureName, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
        return;
    }

    LogEngineMessage(FormatString("%s: Loading internal texture.", __PRETTY_FUNCTION__));
    if (size == 0)
        ENGINE_EXCEPT(ENGINE_ERR_CANNOT_WRITE_TO_FILE,
                      FormatString("TextureFont::Load(): %s was not found and font doesn't have built-in texture.",
                                   m_TextureName.c_str()),
                      "TextureFont.cpp");

    Ogre::DataStreamPtr stream(new Ogre::MemoryDataStream(const_cast<uint8_t*>(data), size, false, true));
    Ogre::Image image;
    image.load(stream, "tga");
    m_TextureName = MakeUniqueName("font_texture");
    m_Texture = Ogre::TextureManager::getSingleton().loadImage(m_TextureName, "General", image, Ogre::TEX_TYPE_2D,
                                                               Ogre::MIP_DEFAULT, 1.0f, false, image.getFormat(),
                                                               false);
}

const TextureFont::Glyph& TextureFont::GetGlyph(uint16_t code)
{
    const Glyph& glyph = m_Glyphs[m_GlyphIndex[code]];
    if (!glyph.valid)
        m_MissingCodes.insert(code);
    return glyph;
}

void TextureFont::SetTexelOffset(const Ogre::Vector2& offset)
{
    const Ogre::Vector2 pixels = offset - m_TexelOffset;
    const Ogre::Vector2 d = pixels / m_TextureSize;
    for (Glyph& glyph : m_Glyphs)
    {
        if (!glyph.valid)
            continue;
        glyph.texCoords[0] += Ogre::Vector2(-d.x, -d.y);
        glyph.texCoords[1] += Ogre::Vector2(d.x, -d.y);
        glyph.texCoords[2] += Ogre::Vector2(d.x, d.y);
        glyph.texCoords[3] += Ogre::Vector2(-d.x, d.y);
        glyph.texWidth += 2.0f * d.x;
        glyph.texHeight += 2.0f * d.y;
        glyph.pixelWidth += 2.0f * pixels.x;
        glyph.pixelHeight += 2.0f * pixels.y;
    }
    m_TexelOffset = offset;
}
