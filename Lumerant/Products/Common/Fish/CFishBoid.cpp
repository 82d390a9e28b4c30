#include "Common/Fish/CFishBoid.h"

#include <PerlinNoise.h>
#include <RandomGenerators.h>

#include <algorithm>

CFishBoid::CFishBoid(Ogre::Entity* entity, Ogre::SceneNode* node, const BoidArea& area)
    : Boid(entity, node, area)
    , m_NoiseOffset(RandomFloat(-10000.0f, 10000.0f))
{
    m_BankAngle = 0.0f;
    m_MaxBankAngle = 0.0f;
    m_BankStrength = 0.0f;
    m_PreviousDirection = m_Direction;
}

CFishBoid::~CFishBoid() = default;

void CFishBoid::SetSpeedNoise(float frequency, float strength)
{
    m_NoiseClock.speed = frequency;
    m_NoiseStrength = strength;
}

void CFishBoid::Update(float dt)
{
    m_NoiseClock.Advance();
    const double noise = PerlinNoise(m_NoiseClock.elapsed, m_NoiseOffset, 0.0);
    const float speed = m_Speed;
    m_Speed = std::max(static_cast<float>(noise * m_NoiseStrength + speed), 0.0f);
    Boid::Update(dt);
    m_Speed = speed;
}
