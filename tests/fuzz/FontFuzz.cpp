// Bitmap-font files ("fnt01") held in memory: a font that is not whole is
// refused; the glyphs of one that loads can be looked up.
#include "FuzzSceneEngine.h"

#include <TextureFont.h>

#include <OgreException.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSceneEngine& engine = FuzzSceneEngine::Instance();
    {
        TextureFont font;
        try
        {
            if (font.Load(data, size))
            {
                for (uint16_t code : {uint16_t('A'), uint16_t(' '), uint16_t(0), uint16_t(0x20AC)})
                    font.GetGlyph(code).GetKerning('V');
            }
        }
        catch (const Ogre::Exception&)
        {
        }
    }
    engine.Clear();
    return 0;
}
