#pragma once

#include <OgrePrerequisites.h>

#include <string>
#include <vector>

class CTuningControlListener;

// Flame billboards whose texture is a flipbook (an animated texture unit):
// each flame gets a material of its own, a copy of its first sub-entity's
// material named "<entity>_material", whose first texture unit starts at a
// random frame (C-library-style draw modulo the frame count) and plays at a
// rate of its own between "Flames.FPS_From" and "Flames.FPS_To" (20 and 30
// unless the tuning values say otherwise; read once, not linked), so that no
// two flames flicker in step. Halo billboards beside them may be dressed too.
// Runs once on the load thread; the animations then run in the engine.
class FlipbookFlames
{
public:
    enum class Blending
    {
        Keep,
        // One, one.
        Additive,
        // Source alpha, one.
        AdditiveByAlpha,
    };

    // How a scene dresses its flames and halos.
    struct Style
    {
        // Whole-name pattern of the flames.
        std::string flamePattern;
        // Render queue group of the flames; below 0: their own.
        int flameQueue = 55;
        Blending blending = Blending::Additive;
        // Depth writing off and the scene's fog overridden with none.
        bool withoutDepthWriteAndFog = true;
        // Each flame draws its rate from the range; false: 30 frames a second for all, nothing drawn.
        bool drawRate = true;
        // Whole-name pattern of the halos, tried where the flame pattern fails; empty: none.
        std::string haloPattern;
        int haloQueue = 56;
        // The halos' own (shared) materials get the flames' blending, depth and fog settings.
        bool dressHalos = false;
        // Copied over each halo's material under its name before it is dressed; empty: kept.
        std::string haloTemplate;
    };

    // Candles: "bb_Candle_flame.*", group 55, additive, no depth writing, no fog.
    static Style Candles();
    // Candles, braziers, torches and open fires ("(bb_(Candle|Brazier|Torch)_flame|Emberlow_fire).*")
    // as candles, halos "bb2_.*_halo.*" in group 56 dressed alike.
    static Style Torches();
    // The torches' flames in group 55 with their own blending, depth and fog;
    // halos "bb2.*_Halo.*" only moved to group 61.
    static Style CottageFires();
    // The torches' flames in group 70; halos "bb2?_.*[Hh]alo.*" in group 71
    // made from the template "Halo" and dressed as the flames.
    static Style NightGarden();
    // "bb_Flame.*": own group, depth and fog, additive by alpha, 30 frames a second.
    static Style VillageFlames();

    // Dresses every entity of the scene manager (in its order) that the style names.
    FlipbookFlames(Ogre::SceneManager* sceneManager, const CTuningControlListener& tuning, const Style& style);

    const std::vector<Ogre::Entity*>& Flames() const { return m_Flames; }
    const std::vector<Ogre::Entity*>& Halos() const { return m_Halos; }

private:
    void DressFlame(Ogre::Entity* flame, float fromFps, float toFps);
    void DressPass(Ogre::Pass* pass) const;

    Style m_Style;
    std::vector<Ogre::Entity*> m_Flames;
    std::vector<Ogre::Entity*> m_Halos;
};
