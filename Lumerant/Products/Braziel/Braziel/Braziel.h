#pragma once

#include "Braziel/Flames/CFlameSet.h"

#include <BaseApplication.h>
#include <Common/Random/CRandomSelector.h>

#include <OgreTexture.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSceneLoader;
class TextureMixer;
class WideScreenFix;
namespace OgreBASS
{
class CSound;
}
namespace Braziel3D
{
class AirRefractionMesh;
class ParticleSystem;
class Smoke;
}

// The fireside: a close view of logs and glowing embers in a surround of
// arcs, grids and a back wall that comes in styles. The logs glow with
// moving lava (a render texture of a texture mixer), two sets of flame
// sprites flare and fade, fire particles rise, sparks come in soft bursts,
// three cracks throw out embers with a crackle, a heat haze shimmers above
// the fire (a render texture of the fire behind a grid sheet) and an
// ambient flicker lights logs, embers and surround.
//
// A scene application of its own (not a family scene): the host makes it,
// names its main pack and style, and drives its fire and crackle sounds.
// createScene runs on the load thread, frameUpdate on the render thread
// under the frame mutex; SetStyle may come from the GUI thread, which the
// host serialises with the frames. Split by concern: Braziel.cpp (scene,
// style, camera, ambient light, sounds), BrazielFire.cpp (flames,
// particles, cracks and sparks), BrazielGlow.cpp (lava and heat haze).
class Braziel : public BaseApplication
{
public:
    Braziel();
    ~Braziel() override;

    bool createScene() override;
    void frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) override;
    // The base's sound manager, then the fire loop and the crackles (none
    // plays until the host's channels and the crack bursts start them).
    bool initSoundManager() override;

    // Shows the surround of a style (1 and up; 0 keeps the main pack's own),
    // loading its pack the first time; before the scene exists only stores it.
    void SetStyle(int style);
    int GetStyle() const { return m_Style; }
    // Before the scene loads: the scene pack that holds the fire.
    void SetMainPackName(const std::string& name) { m_MainPackName = name; }
    const std::string& GetMainPackName() const { return m_MainPackName; }
    // Before the scene loads: without the heat haze nothing is rendered for it.
    void SetRefraction(bool on) { m_Refraction = on; }

    // The host's sound channels (GUI thread, or the render thread while they
    // fade): the volume of the fire loop, which plays while it is audible,
    // and of the crackles, which pause when it is not; new crackles start
    // only with the crack bursts.
    void SetFireVolume(float volume);
    void SetCracklesVolume(float volume);
    bool IsFireSoundOn() const { return m_FireSound; }
    bool IsCrackleSoundOn() const { return m_CrackleSound; }

    // createScene: makes the fire, the cracks and the sparks and warms them up for 60 s.
    void InitParticles();
    // Once per frame (and by the warm-up): the bursts, then every particle system, dt seconds.
    void UpdateParticles(float dt);

    const Braziel3D::CFlameSet& GetSmallFlames() const { return m_SmallFlames; }
    const Braziel3D::CFlameSet& GetBigFlames() const { return m_BigFlames; }
    const Braziel3D::ParticleSystem* GetFire() const { return m_Fire.get(); }
    // Cracks 0 to 2 and sparks 0 and 1.
    const Braziel3D::ParticleSystem* GetCrack(int index) const { return m_Cracks[index].get(); }
    const Braziel3D::Smoke* GetSpark(int index) const { return m_Sparks[index].get(); }
    const Braziel3D::AirRefractionMesh* GetAirRefractionMesh() const { return m_AirRefractionMesh.get(); }
    const Ogre::TexturePtr& GetAirRefractionTexture() const { return m_AirRefractionTexture; }
    const Ogre::TexturePtr& GetLavaTexture() const { return m_LavaTexture; }
    uint32_t GetVisibilityBit() const { return m_VisibilityBit; }

private:
    void SetUpCamera();
    void SetUpSceneNodes();
    void UpdateAmbientLight();
    void InitFlames();
    void InitAirRefraction();
    void InitLava();
    // Moves a particle system to the next smoke dummy.
    void MoveToNextSmokeDummy(Braziel3D::ParticleSystem& system);
    void BurstCrack(int index);
    void BurstSpark(int index);
    void PlayNextCrackle();

    std::unique_ptr<CSceneLoader> m_SceneLoader;
    // The entities whose materials take the ambient flicker, found whenever a pack is loaded.
    std::vector<Ogre::Entity*> m_Flickering;
    std::string m_MainPackName = "braziel_main.SSS";
    int32_t m_Style = 1;
    Braziel3D::CFlameSet m_SmallFlames;
    Braziel3D::CFlameSet m_BigFlames;
    bool m_ShowArcs = true;
    bool m_ShowGrids = true;
    std::unique_ptr<Braziel3D::ParticleSystem> m_Fire;
    std::unique_ptr<Braziel3D::ParticleSystem> m_Cracks[3];
    std::unique_ptr<Braziel3D::Smoke> m_Sparks[2];
    std::string m_SparkPrefixes[2];
    CRandomSelector<Ogre::SceneNode*> m_SmokeDummies;
    bool m_Refraction = true;
    Ogre::TexturePtr m_AirRefractionTexture;
    std::unique_ptr<Braziel3D::AirRefractionMesh> m_AirRefractionMesh;
    uint32_t m_VisibilityBit = 0;
    Ogre::TexturePtr m_LavaTexture;
    std::unique_ptr<TextureMixer> m_LavaMixer;
    CRandomSelector<OgreBASS::CSound*> m_Crackles;
    std::atomic<bool> m_FireSound{true};
    std::atomic<bool> m_CrackleSound{true};
    std::unique_ptr<WideScreenFix> m_WideScreenFix;
};
