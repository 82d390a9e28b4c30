#pragma once

#include <CSceneLoader.h>

#include <string>
#include <vector>

namespace Orbelline3D
{
// The globe's scene-pack loader: a texture a pack names is looked for in the
// variant of the loader's map and mode first, then in the more general ones,
// so that one pack wears every map ("Africa_G.dds" becomes "Africa_P.png" on
// the political map).
class OrbellineSceneLoader : public CSceneLoader
{
public:
    // resolved gets the first candidate (see Candidates) that exists in any
    // resource group with a supported compressed extension, ".tga" or ".png";
    // false with resolved = name when none does.
    bool FindTextureImage(const std::string& name, std::string& resolved) override;

    // The names without extension tried for a texture name, in order: its
    // stem tagged with map letter and mode code, the letter, the code, "G"
    // and the code, "G", "Ondr", the bare stem, and last the name's own base.
    // Empty for a name without extension or longer than kLongestVariantName.
    std::vector<std::string> Candidates(const std::string& name) const;

    void SetMapLetter(const std::string& letter) { m_MapLetter = letter; }
    void SetModeCode(const std::string& code) { m_ModeCode = code; }

private:
    std::string m_MapLetter;
    std::string m_ModeCode;
};
}
