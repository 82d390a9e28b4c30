#pragma once

#include <OgrePrerequisites.h>

class BaseApplication;

// Chimney smoke from the textured billboards "bb_Smoke.*" of a scene: each
// gets a material of its own, a copy of "NoiseSmoke" (or "NoiseSmokeLightmap"
// where its material has a "Lightmap" unit) named after its material and the
// program's next unique number, with the old material's textures and
// settings, drawn in render queue group 61 without depth writing or fog; a
// MaxNoiseModifier on its node that waves and drifts it; and a texture that
// scrolls. The parameters "SmokeTextured.Noise.Scale", ".Frequency",
// ".Strength" and ".NoiseMove_Speed" are shared by all smokes; the scroll
// speed "SmokeTextured.TextureAnim_Speed.<key>" is shared by the smokes of
// one key: the part "<a>_<b>" of a name "bb_Smoke<a>_<b>" (words), else "1_1".
// Runs once on the load thread; the modifiers join the application's node
// modifiers, which own them and run them every frame.
class NoiseSmoke
{
public:
    enum class Opacity
    {
        // "SmokeTextured.Alpha" (default 1) through SetPassOpacity.
        Linked,
        // The program's "opacity" 1.
        Full,
    };

    // Draws one start time, then dresses every smoke billboard of the application's scene.
    static void Init(BaseApplication& application, Opacity opacity);
    // Hides every smoke billboard of the scene, for a scene without smoke:
    // left as they are, the billboards would stand as still cards.
    static void Hide(Ogre::SceneManager* scene);
};

// The pass's opacity: its fragment program's "opacity" where it has a
// fragment program (that declares it), else the alpha of its first texture
// unit modulated by the value.
void SetPassOpacity(Ogre::Pass* pass, float opacity);
