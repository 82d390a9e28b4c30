#include "Drifthollow/Fireworks/CFireWorkRocket.h"

#include "Drifthollow/Fireworks/CFireWorkTrail.h"

#include <OgreBASSSound.h>
#include <RandomGenerators.h>

#include <OgreEntity.h>
#include <OgreSceneNode.h>

#include <algorithm>

CFireWorkRocket::CFireWorkRocket(Ogre::Entity* model, CFireWorkTrail* smoke, int smokeRate)
    : entity(model)
    , trail(smoke)
    , trailRate(smokeRate)
{
    Rest();
}

void CFireWorkRocket::Rest()
{
    arrived = false;
    idle = true;
    flying = false;
    path = CSpline(kPathSamples);
    if (entity)
        entity->setVisible(false);
}

void CFireWorkRocket::Launch(const Ogre::Vector3& start, const Ogre::Vector3& aim, float fromSpeed, float toSpeed,
                             OgreBASS::CSound* launchSound)
{
    endSpeed = toSpeed;
    speed = startSpeed = fromSpeed;
    travelled = 0.0f;
    arrived = false;
    idle = false;
    target = aim;
    position = start;
    path = CSpline(kPathSamples);
    const Ogre::Vector3 line = aim - start;
    const float length = line.length();
    const Ogre::Vector3 along = length > 0.0f ? line / length : line;
    const Ogre::Vector3 lift(0.0f, 0.0f, 0.1f * length);
    path.AddPoint(start, false);
    path.AddPoint(start + along * (0.3f * length) + lift, false);
    path.AddPoint(start + along * (0.66f * length) + lift, false);
    path.AddPoint(aim, false);
    flying = true;
    if (entity)
        entity->setVisible(true);
    sound = launchSound;
    if (sound)
    {
        sound->Set3DPosition(start);
        sound->Play(false);
    }
}

float CFireWorkRocket::PathLength() const
{
    return path.GetKeys().empty() ? 0.0f : path.GetKeys().back().value;
}

void CFireWorkRocket::Update(float step)
{
    if (arrived || !flying)
        return;
    travelled += step * speed;
    const float length = PathLength();
    if (travelled > length)
    {
        arrived = true;
        return;
    }
    const float share = travelled / length;
    speed = (1.0f - share) * startSpeed + share * endSpeed;
    Ogre::Vector3 point;
    if (!path.GetPoint(travelled, point))
    {
        arrived = true;
        path = CSpline(kPathSamples);
        flying = false;
        return;
    }
    const Ogre::Vector3 forward = path.GetDirection().normalisedCopy();
    const Ogre::Vector3 side = Ogre::Vector3::UNIT_Z.crossProduct(forward).normalisedCopy();
    const Ogre::Vector3 up = forward.crossProduct(side).normalisedCopy();
    if (entity && entity->getParentSceneNode())
    {
        entity->getParentSceneNode()->setPosition(point);
        entity->getParentSceneNode()->setOrientation(Ogre::Quaternion(side, up, forward));
    }
    if (trail)
    {
        // The fraction of a puff is not carried to the next frame.
        const int puffs = std::min(static_cast<int>(static_cast<float>(trailRate) * step), 2 * trailRate);
        for (int i = 0; i < puffs; ++i)
        {
            Ogre::Vector3 puff;
            if (path.GetPoint(RandomFloat(travelled - step * speed, travelled), puff))
                trail->emitter.pendingPositions.push_back(puff);
        }
    }
    position = point;
    if (sound)
        sound->Set3DPosition(point);
}
