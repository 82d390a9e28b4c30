// The stargazing scene's switch between full and reduced textures: the
// sky's artwork and the large textures are loaded again at the other size,
// and every texture unit that showed one shows the new one.
#include "Astrolind/Astrolind/Astrolind.h"

#include "Orbelline/StarrySky/StarrySkyOrbelline.h"

#include <TextureReload.h>

#include <set>
#include <string>

void Astrolind::SetHighResTexturesEnabled(bool on)
{
    if (on == highResTextures)
        return;
    highResTextures = on;
    const std::set<std::string> skyTextures = starrySky ? starrySky->GetTextureNames() : std::set<std::string>();
    for (const Ogre::TexturePtr& texture : TexturesToReload(skyTextures, on ? 1024 : 2048))
    {
        // Each texture loads at once under its own reduction: the next sets another.
        SetTextureReduction(!on, skyTextures.count(texture->getName()) != 0 ? 0 : 2048);
        ReloadTexture(texture, "void __cdecl Astrolind::SetHighResTexturesEnabled(bool)");
    }
}
