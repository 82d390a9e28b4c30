#pragma once

#include "Orbelline/StarrySky/SkyOccluder.h"

#include <OgrePrerequisites.h>
#include <OgreVector.h>

namespace Orbelline3D
{
// One ray around the sun's disc (an entity of the scene on its own node;
// the node's place relative to the sun's node is the ray's direction). It
// shows and hides for random spans with fades between, stretches with noise
// and fades out where the globe or an occluder covers its point for every
// display. Render thread.
class SunRay
{
public:
    // The tuned values every ray reads (seconds; the angle in radians).
    struct Settings
    {
        float MinScale = 0.0f;
        float MaxScale = 0.0f;
        float NoiseFreq = 0.0f;
        float NoiseScale = 0.0f;
        float NoiseStr = 0.0f;
        float ShowTimeMin = 0.0f;
        float ShowTimeMax = 0.0f;
        float HiddenTimeMin = 0.0f;
        float HiddenTimeMax = 0.0f;
        float FadeTime = 0.0f;
        float ObturatingAlphaTime = 0.0f;
        float ZeroObturatingAlphaTimeAngle = 0.0f;
    };

    SunRay(Ogre::Entity* entity, const Settings* settings);

    // Whether the ray's point is seen from the camera for the display key
    // (bit key of the visible bits; the whole field for key < 0).
    void UpdateVisibility(Ogre::Camera* camera, const Ogre::Vector3& anchor, float radius,
                          const SkyOccluder& occluder, int key);
    // Places the ray's point on the rim, stretches the ray and sets its alpha.
    void Update(const Ogre::Vector3& anchor, float radius, float alphaFactor, float noiseTime, float fadeFactor);
    // Starts the ray in a random phase (showing with the odds showing).
    void StartPhase(float showingOdds);
    // The ray's direction from the sun's centre in world space.
    Ogre::Vector3 Direction() const;

    Ogre::Entity* entity;
    float lastTime = 0.0f;
    bool lastTimeValid = false;
    float countdown = 0.0f;
    float countdownSpeed = -1.0f;
    int showing = 0;
    // The ray's point on the rim at its last update; until then the
    // visibility test takes the sun's anchor.
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    bool placed = false;
    const Settings* settings;
    float visibilityAlpha = 0.0f;
    bool enabled = true;
    int visibleBits = 0;

private:
    void UpdateAlpha(float alphaFactor, float fadeFactor);
    void SetShaderAlpha(float alpha);
    void TakeTime();
};
}
