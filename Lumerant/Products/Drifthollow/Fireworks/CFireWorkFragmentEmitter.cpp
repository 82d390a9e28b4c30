#include "Drifthollow/Fireworks/CFireWorkFragmentEmitter.h"

#include "Drifthollow/Fireworks/TFireWorkParticleOptions.h"

#include <RandomGenerators.h>

#include <algorithm>
#include <climits>

void CFireWorkFragmentEmitter::InitFragments()
{
    directions.clear();
    positions.clear();
    const size_t count = static_cast<size_t>(std::max(fragments, 0));
    directions.reserve(count);
    positions.reserve(count);
    for (size_t i = 0; i < count; ++i)
    {
        const float u1 = RandomFloat(0.0f, 1.0f);
        const float u2 = RandomFloat(0.0f, 1.0f);
        const float u3 = RandomFloat(0.0f, 1.0f);
        Ogre::Vector3 direction(u3 - 0.5f, u2 - 0.5f, u1 - 0.5f);
        if (direction.length() > 0.0f)
            direction.normalise();
        directions.push_back(direction);
        positions.push_back(origin);
    }
    elapsed = 0.0f;
    fallSpeed = 0.0f;
    firstFrame = true;
}

int CFireWorkFragmentEmitter::Update(float frameTime, size_t most)
{
    if (elapsed > timeLength)
        return 0;
    float step = frameTime;
    elapsed += frameTime;
    if (elapsed > timeLength)
        step = frameTime - (elapsed - timeLength);
    dt = step;
    // Each factor may reach ten thousand: the product is bounded before it becomes a count.
    const double due = static_cast<double>(particlesPerFragment) * static_cast<double>(step) *
                       static_cast<double>(fragments);
    const int count = static_cast<int>(std::clamp(due, 0.0, static_cast<double>(std::min<size_t>(most, INT_MAX))));
    if (!firstFrame)
    {
        speed = std::max(speed - step * deceleration, 0.0f);
        fallSpeed += step * gravityAcceleration;
        for (size_t i = 0; i < positions.size(); ++i)
        {
            Ogre::Vector3 move = directions[i] * (step * speed) + Ogre::Vector3(0.0f, 0.0f, -1.0f) * (step * fallSpeed);
            positions[i] += move;
            if (move.length() > 0.0f)
                directions[i] = move.normalisedCopy();
        }
    }
    firstFrame = false;
    return count;
}

TFireWorkParticleTemplate CFireWorkFragmentEmitter::EmitOne()
{
    TFireWorkParticleTemplate spark;
    const float reach = std::max(speed * dt, 0.0f);
    const int i = RandomInt(0, static_cast<int>(positions.size()) - 1);
    const Ogre::Vector3 place = positions[static_cast<size_t>(i)];
    const Ogre::Vector3 direction = directions[static_cast<size_t>(i)];
    const float along = RandomFloat(0.0f, 1.0f) * reach;
    // A fragment that no longer moves leaves its sparks where it stands.
    const float share = reach > 0.0f ? along / reach : 0.0f;
    const float fall = dt * gravityAcceleration * share + fallSpeed;
    const float lateness = timeLength > 0.0f ? (share * dt + elapsed) / timeLength : 1.0f;
    spark.position = place + direction * along + Ogre::Vector3(0.0f, 0.0f, -fall);
    spark.size = (1.0f - lateness) * options->ParticleStartSizeFrom + lateness * options->ParticleStartSizeTo;
    const float jitter = 0.5f * options->ParticleStartSizeFrom;
    spark.position.x += RandomFloat(-jitter, jitter);
    spark.position.y += RandomFloat(-jitter, jitter);
    spark.position.z += RandomFloat(-jitter, jitter);
    spark.sizeSpeed = RandomFloat(options->ParticleSizeSpeedFrom, options->ParticleSizeSpeedTo);
    spark.velocity = direction * RandomFloat(options->ParticleMoveSpeedFrom, options->ParticleMoveSpeedTo);
    spark.brightness = 1.0f;
    return spark;
}
