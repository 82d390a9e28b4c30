#pragma once

#include <CTuningControlListener.h>

#include <OgreVector.h>

#include <string>

struct TListParticleStart;

namespace Cottage3D
{
class TSnowfallParticleOptions;

// Makes new cottage flakes on a horizontal disc around a scene node: each
// falls along the direction's Z, spread sideways on the same bearing by up
// to the dispersion radius.
class CSnowfallParticleEmitter : public CTuningControlListener
{
public:
    // The one call a scene makes: the options' parameters under the prefix,
    // then the renderer's, then ".EmitterAreaRadius" and
    // ".EmitterDispersionRadius" (no defaults).
    void AddToTuningControl(const std::string& prefix, TuningControl* tuning);
    // The flakes due in dt seconds at the options' rate; the seconds not yet
    // turned into a flake are kept. A rate of 0 or less clears them; stopped
    // or without a node, none.
    int GetEmitCount(float dt);
    void EmitParticle(TListParticleStart& start) const;

    TSnowfallParticleOptions* options = nullptr;
    // The disc's centre.
    Ogre::SceneNode* node = nullptr;
    // Only the Z component is used.
    Ogre::Vector3 direction = Ogre::Vector3(0.0f, 0.0f, -1.0f);
    float areaRadius = 0.0f;
    float dispersionRadius = 0.0f;
    float emissionRemainder = 0.0f;
    bool stopped = false;
};
}
