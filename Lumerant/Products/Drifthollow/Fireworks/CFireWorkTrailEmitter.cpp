#include "Drifthollow/Fireworks/CFireWorkTrailEmitter.h"

#include "Drifthollow/Fireworks/TFireWorkParticleOptions.h"

#include <RandomGenerators.h>

TFireWorkParticleTemplate CFireWorkTrailEmitter::EmitOne()
{
    TFireWorkParticleTemplate puff;
    const float jitter = options->ParticleStartSizeFrom;
    puff.position = pendingPositions.back();
    puff.position.x += RandomFloat(-jitter, jitter);
    puff.position.y += RandomFloat(-jitter, jitter);
    puff.position.z += RandomFloat(-jitter, jitter);
    puff.size = RandomFloat(options->ParticleStartSizeFrom, options->ParticleStartSizeTo);
    puff.sizeSpeed = 0.0f;
    puff.velocity = Ogre::Vector3(0.0f, 0.0f, -RandomFloat(options->ParticleMoveSpeedFrom, options->ParticleMoveSpeedTo));
    puff.brightness = 1.0f;
    pendingPositions.pop_back();
    return puff;
}
