#pragma once

#include <list>
#include <string>
#include <vector>

namespace Ogre
{
class TextureUnitState;
}

namespace Orbelline3D
{
// The globe's texture groups that follow the map and the mode: every texture
// unit whose texture is a variant of a group's stem ("Africa_G.png",
// "Africa_PMrvs.dds") is pointed at the variant of the current map and mode
// by Load, and the textures it no longer uses are released.
class OrbellineMapStates
{
public:
    // Adds a group (a stem, taken as regular-expression text) unless present.
    void AddName(const std::string& name);
    // Drops every group the expression matches whole, keeping the others' order.
    void RemoveMatching(const std::string& pattern);
    void SetHighTextures(bool high) { m_HighTextures = high; }
    void SetModeCode(const std::string& code) { m_ModeCode = code; }
    // Takes the map kind (0 to 4) without touching any texture; Load applies it.
    void SetMapKind(int mapKind);

    // Takes the map kind (0 to 4) and points every group's texture units at
    // the variants of that map and the mode code, loading them; the textures
    // they wore before are released.
    void Load(int mapKind);

    // Every texture unit of every material whose texture name is a variant
    // of the group's stem, with or without extension (none of the names
    // longer than kLongestVariantName).
    void FindTextureUnits(const std::string& group, std::list<Ogre::TextureUnitState*>& units) const;

    int GetMapKind() const { return m_MapKind; }
    const std::string& GetMapLetter() const { return m_MapLetter; }
    const std::string& GetModeCode() const { return m_ModeCode; }
    const std::vector<std::string>& GetNames() const { return m_Names; }

private:
    int m_MapKind = 0;
    bool m_HighTextures = true;
    std::vector<std::string> m_Names;
    std::string m_ModeCode;
    std::string m_MapLetter;
};
}
