#pragma once

#include "TuningControl.h"

#include <string>

class TextureText;

// Writes one row of the tuning view onto a text object, piece after piece.
// Rows outside the layout's window around the first shown row write nothing.
class TuningRowPainter
{
public:
    TuningRowPainter(TextureText& text, const TuningControl::TViewLayout& layout, int row, int firstRow, int depth,
                     bool highlighted);

    void Write(const std::string& piece, const float (&colour)[4]);

private:
    TextureText& m_Text;
    const TuningControl::TViewLayout& m_Layout;
    bool m_Shown;
    bool m_Highlighted;
    float m_X;
    float m_Y;
};
