#pragma once

#include "ImageFiles.h"

// A 5 by 7 dot font of capital letters for the pictures the kits write:
// labels and marks that must read as words without a font file.
namespace DotLetters
{
// The text in a row of dot letters, white on transparent, filling the
// picture: each letter five dots and a gap of one wide, seven dots high.
// Characters the font lacks (a space among them) stay clear.
RgbaImage Lettering(int width, int height, const char* text);
}
