#pragma once

#include <OgreColourValue.h>

#include <string>

class TextureFont;

// Screen-space text lines drawn with a texture font: queued during a frame,
// laid out into one mesh by Update at the frame's end.
class TextureText
{
public:
    TextureText();
    virtual ~TextureText();

    // Queues one line at pixel position (x, y); returns its width in pixels when
    // measure is set, else 0. Nothing is queued for a fully transparent colour.
    int AddText(float x, float y, const std::wstring& text, const Ogre::ColourValue& colour, float scale,
                bool measure);

    void Clear();
    void Update();

    TextureFont* m_Font = nullptr;
};
