#include "TuningRowPainter.h"

#include "TextureFont.h"
#include "TextureText.h"

#include <OgreColourValue.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace
{
// Bytes of the UTF-8 sequence a lead byte starts; 0 for a byte that starts none.
size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    if ((lead >> 3) == 0x1E)
        return 4;
    return 0;
}

// Names and texts are UTF-8; the text object takes code points.
std::wstring Utf8ToWide(const std::string& text)
{
    std::wstring wide;
    wide.reserve(text.size());
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const size_t length = SequenceLength(lead);
        if (length == 0 || i + length > text.size())
        {
            wide += L'?';
            ++i;
            continue;
        }
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        wide += static_cast<wchar_t>(code);
        i += length;
    }
    return wide;
}
}

TuningRowPainter::TuningRowPainter(TextureText& text, const TuningControl::TViewLayout& layout, int row,
                                   int firstRow, int depth, bool highlighted)
    : m_Text(text),
      m_Layout(layout),
      m_Shown(std::abs(static_cast<long long>(row) - firstRow) <= layout.RowWindow),
      m_Highlighted(highlighted),
      m_X(layout.Left + static_cast<float>(depth * layout.Indent)),
      m_Y(0.0f)
{
    if (m_Shown && text.m_Font)
        m_Y = static_cast<float>(static_cast<int>(
            layout.Top + static_cast<float>(row - firstRow) * text.m_Font->GetLineHeight() * layout.Scale));
}

void TuningRowPainter::Write(const std::string& piece, const float (&colour)[4])
{
    if (!m_Shown || piece.empty())
        return;
    Ogre::ColourValue shade(colour[0], colour[1], colour[2], colour[3]);
    if (m_Highlighted)
        shade = Ogre::ColourValue(std::min(1.0f, shade.r + m_Layout.HighlightAdd[0]),
                                  std::min(1.0f, shade.g + m_Layout.HighlightAdd[1]),
                                  std::min(1.0f, shade.b + m_Layout.HighlightAdd[2]), 1.0f);
    m_X += static_cast<float>(m_Text.AddText(m_X, m_Y, Utf8ToWide(piece), shade, m_Layout.Scale, true));
}
