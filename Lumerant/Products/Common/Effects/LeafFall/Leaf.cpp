#include "Common/Effects/LeafFall/Leaf.h"

#include "Common/Effects/LeafFall/LeafFall.h"

#include <RandomGenerators.h>

#include <OgreEntity.h>
#include <OgreSceneNode.h>

#include <cmath>

namespace
{
void SeedOffsets(CNoiseCoord& noise)
{
    const float x = RandomFloat(-100.0f, 100.0f);
    const float y = RandomFloat(-100.0f, 100.0f);
    const float z = RandomFloat(-100.0f, 100.0f);
    noise.m_StartPhase = Ogre::Vector3(x, y, z);
}

// An axis joins the noise the first time its amplitude matters; it never leaves.
void SetStrength(CNoiseCoord& noise, const Ogre::Vector3& strength)
{
    noise.m_Strength = strength;
    noise.m_EnabledX = noise.m_EnabledX || std::fabs(strength.x) > 1e-6f;
    noise.m_EnabledY = noise.m_EnabledY || std::fabs(strength.y) > 1e-6f;
    noise.m_EnabledZ = noise.m_EnabledZ || std::fabs(strength.z) > 1e-6f;
}
}

Leaf::Leaf(Ogre::Entity* leafEntity, LeafFall* leafOwner)
    : entity(leafEntity)
    , owner(leafOwner)
{
    SeedOffsets(fallNoise);
    SeedOffsets(rotationNoise);
    SeedOffsets(translationNoise);
    entity->setVisible(false);
    SetPosition(entity->getParentSceneNode()->getPosition());
}

void Leaf::PlaceNode()
{
    Ogre::SceneNode* node = entity->getParentSceneNode();
    node->setPosition(position);
    node->setScale(Ogre::Vector3(owner->scale));
}

void Leaf::SetPosition(const Ogre::Vector3& newPosition)
{
    position = newPosition;
    PlaceNode();
}

void Leaf::Update(float dt)
{
    fallClock.Advance();
    const Ogre::Vector3 noise = fallNoise.GetNoise(fallClock.elapsed);
    const float step = dt * speed;
    const Ogre::Vector3& direction = owner->baseFallDirection;
    position.x += (direction.x + noise.x) * step;
    position.y += (direction.y + noise.y) * step;
    position.z += (direction.z + noise.z) * step;
    if (position.z < 0.0f)
    {
        active = false;
        entity->setVisible(false);
    }
    PlaceNode();
    Ogre::SceneNode* node = entity->getParentSceneNode();
    node->setInitialState();
    rotationNoise.Modify(node);
    translationNoise.Modify(node);
}

void Leaf::LinkNoise(const std::string& prefix, CNoiseCoord& noise)
{
    m_Links.AddParameterLink(prefix + "Strength.x", prefix + "Strength.y", prefix + "Strength.z",
                             [&noise](float x, float y, float z) { SetStrength(noise, Ogre::Vector3(x, y, z)); });
    m_Links.AddParameterLink(prefix + "Frequency.x", prefix + "Frequency.y", prefix + "Frequency.z",
                             [&noise](float x, float y, float z) { noise.m_Frequency = Ogre::Vector3(x, y, z); });
}

void Leaf::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    m_Links.SetTuningControl(tuning);
    LinkNoise(prefix + "BaseFallDirection.", fallNoise);
    LinkNoise(prefix + "Rotation.", rotationNoise);
    LinkNoise(prefix + "Translation.", translationNoise);
}
