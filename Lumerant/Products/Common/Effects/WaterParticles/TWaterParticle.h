#pragma once

#include "Common/Particles/TListParticle.h"

class TWaterParticleOptions;
struct TWaterParticleStart;

// One water drop, a plain record that the list stores by value and reuses when it dies.
class TWaterParticle : public TListParticle
{
public:
    // The surface of the water the drops fall into (Z).
    static constexpr float kWaterLevel = -32.791f;

    void Init(const TWaterParticleStart& start, const TWaterParticleOptions* options);
    // One step of dt seconds: ages and fades; falls under gravity above the
    // water and is slowed and carried along +X below it; air drag; turns and grows.
    void Update(float dt);

    float sizeSpeed = 0.0f;
    const TWaterParticleOptions* options = nullptr;
};
