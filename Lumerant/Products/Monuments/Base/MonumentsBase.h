#pragma once

#include "Common/LMBaseApplication.h"

#include <OgreColourValue.h>
#include <OgreMaterial.h>

#include <set>
#include <string>
#include <vector>

// The landscape of monuments before distant mountains that the monument
// scenes share. It loads one scene pack, draws the mountains listed in
// "Backgrounds.txt" in a group of their own (20, after the sky gradient in 18)
// with a fog of their own, tiles the rock micro-texture over the landscape
// ("Object.*") and plays "music01.ogg". The sky box turns
// ("Skybox.RotationSpeed.Skybox01").
//
// The mountain fog's six values ("Fog.Mountains.Mode", ".Density",
// ".LinearStart", ".LinearEnd", ".ColorR/G/B") are read the first time a
// monument scene of the process needs them and kept for the process: a later
// scene of a playlist keeps them whatever its values file says. The fog goes
// onto the mountains' passes whenever their group starts in a display
// window, never for a render texture.
//
// Set-up on the load thread, the fog on the render thread.
class MonumentsBase : public LMBaseApplication
{
public:
    explicit MonumentsBase(std::string scenePack);

    bool LoadScene() override;
    bool InitScene() override;
    void InitSounds() override;
    void renderQueueStarted(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& skip) override;

    // The colour of the mountain fog, alpha included.
    virtual Ogre::ColourValue GetMountainFogColor();

    const std::string& GetScenePack() const { return m_ScenePack; }
    // The mountains in the order found: one matched by two lines is listed twice.
    const std::vector<Ogre::Entity*>& GetBackgrounds() const { return m_Backgrounds; }
    // The landscape materials tiled, one link each.
    const std::vector<Ogre::MaterialPtr>& GetTiledMaterials() const { return m_TiledMaterials; }

    // The render-queue groups of the family: the sky gradient, then the mountains.
    static constexpr Ogre::uint8 kSkyGradientQueue = 18;
    static constexpr Ogre::uint8 kBackgroundQueue = 20;

protected:
    // "Backgrounds.txt" (required: without it the engine's error ends the set-up).
    void InitBackgrounds();
    void InitLandscapeLightmapTiling();
    void ApplyMountainFog();
    // Technique 0, pass 0: "lightmapTile" when its vertex program has it,
    // else the "Lightmap" unit's texture scale (1 / tile; an axis tiled 0
    // keeps its scale).
    void SetLightmapTiling(const Ogre::MaterialPtr& material, float tileX, float tileY);

private:
    std::string m_ScenePack;
    std::vector<Ogre::Entity*> m_Backgrounds;
    std::vector<Ogre::MaterialPtr> m_TiledMaterials;
    // Passes whose programs already take the mountain fog's mode: the mode
    // stays for the process, so their programs are switched once.
    std::set<Ogre::Pass*> m_FogModePasses;
    bool m_ZeroTileLogged = false;
};
