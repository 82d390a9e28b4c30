#pragma once

#include <OgrePrerequisites.h>

#include <cstdint>
#include <string>
#include <vector>

class CTuningControlListener;

// The lit fir of a snow scene: its "Lightmap" cycles through frames, and of
// its lamps the one whose index is the lightmap's current frame is lit
// (bright, marked with the glow flag) while the others glow dim. The lamps
// follow only while there are as many lamps as frames. The lamp materials
// are copies of "Lamp" whose fragment constant "color" sets the brightness,
// or whose pass colours (ambient and self-illumination) do.
// The bright and dim values ("<prefix>ColourOn", 1, and "ColourOff", 0.1)
// are read once per process and scope. Set up on the load thread, updated on
// the render thread.
class FirLamps
{
public:
    struct Settings
    {
        std::string tree = "ChristmasTree01";
        // Further entities whose lightmap runs at the tree's rate.
        std::vector<std::string> alsoAnimated = {"land_fir01"};
        std::string lampPattern = "Tree_Lamp.*";
        std::string prefix = "FirLightmapAnimation.";
        std::string scope = "FirLamps";
        // Only each lamp's first material is remade (all are coloured).
        bool remakeFirstMaterialOnly = false;
        // The brightness goes to the pass's ambient and self-illumination
        // instead of the program's "color".
        bool passColours = false;
    };

    // Nothing without the tree. fps: the lightmaps' frames per second.
    void Create(Ogre::SceneManager* sceneManager, const Settings& settings, float fps);
    // One frame: lights the lamp of the current frame; glowFlag marks it.
    void Update(const CTuningControlListener& tuning, uint32_t glowFlag);
    // Before a glow texture is drawn: the lamps carrying glowFlag come forward (depth bias 30).
    void BringLitLampsForward(uint32_t glowFlag) const;

    Ogre::Entity* GetTree() const { return m_Tree; }
    const std::vector<Ogre::Entity*>& GetLamps() const { return m_Lamps; }
    // The tree's lightmap unit; null without the tree.
    Ogre::TextureUnitState* GetLightmap() const;

private:
    Settings m_Settings;
    Ogre::Entity* m_Tree = nullptr;
    std::vector<Ogre::Entity*> m_Lamps;
};

// Makes an animated texture unit run at fps frames per second; a null unit
// or one of a single frame stays as it is.
void SetLightmapAnimationFPS(Ogre::TextureUnitState* unit, float fps);
