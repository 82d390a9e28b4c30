#include "Common/Butterflies/Butterflies.h"

#include <EngineLookups.h>
#include <EntityObject.h>
#include <ObjectManager.h>
#include <RandomGenerators.h>
#include <SceneGraphUtil.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTextureUnitState.h>

#include <algorithm>

namespace
{
// The node that carries a clone's entity, or null.
Ogre::SceneNode* BodyNode(Ogre::SceneNode* clone)
{
    if (clone->numChildren() == 0)
        return nullptr;
    auto* body = dynamic_cast<Ogre::SceneNode*>(clone->getChild(0));
    return body && body->numAttachedObjects() > 0 ? body : nullptr;
}
}

Butterflies::Butterflies() = default;
Butterflies::~Butterflies() = default;
Butterflies::Butterflies(Butterflies&&) noexcept = default;
Butterflies& Butterflies::operator=(Butterflies&&) noexcept = default;

void Butterflies::Init(Ogre::SceneManager* sceneManager, Ogre::SceneNode* templateNode, int count)
{
    m_Number = count;
    for (int k = static_cast<int>(m_Clones.size()) + 1; k <= count; ++k)
    {
        Ogre::SceneNode* clone =
            CloneSceneNode(templateNode, sceneManager->getRootSceneNode(), FormatString("_%02u", unsigned(k)), true);
        EntityObject* object = nullptr;
        Ogre::SceneNode* body = BodyNode(clone);
        auto* entity = body ? dynamic_cast<Ogre::Entity*>(body->getAttachedObject(0)) : nullptr;
        if (entity && ObjectManager::getSingletonPtr())
        {
            object = ObjectManager::getSingleton().GetEntityObject(entity);
            object->StartAnimation(object->GetAnimationStart(), object->GetAnimationEnd(), 0.0f,
                                   RandomFloat(m_AnimationSpeedFrom, m_AnimationSpeedTo), -1, true, false);
        }
        m_Clones.push_back(clone);
        m_CloneObjects.push_back(object);
    }
}

float Butterflies::Alpha(float t, float duration, float fadeTime)
{
    if (fadeTime <= 0.0f)
        return t < duration ? 1.0f : 0.0f;
    // The nearer of the two ends decides, so that a flight shorter than two
    // fades turns from fading in to fading out without a jump.
    return Ogre::Math::Clamp(std::min(t, duration - t) / fadeTime, 0.0f, 1.0f);
}

void Butterflies::Update(float time)
{
    for (size_t i = 0; i < m_Flights.size();)
    {
        Flight& flight = m_Flights[i];
        const float t = time - flight.startTime;
        const Ogre::Affine3 transform = flight.path->GetTransform(t, m_Scale);
        Place(m_Clones[i], transform, Alpha(t, flight.path->GetDuration(), m_FadeTime));
        if (!flight.path->IsFinished())
        {
            ++i;
            continue;
        }
        // The clone goes back to the end of the pool.
        m_Flights.erase(m_Flights.begin() + static_cast<std::ptrdiff_t>(i));
        Ogre::SceneNode* clone = m_Clones[i];
        EntityObject* object = m_CloneObjects[i];
        m_Clones.erase(m_Clones.begin() + static_cast<std::ptrdiff_t>(i));
        m_CloneObjects.erase(m_CloneObjects.begin() + static_cast<std::ptrdiff_t>(i));
        m_Clones.push_back(clone);
        m_CloneObjects.push_back(object);
    }

    if (static_cast<int>(m_Flights.size()) < m_Number && time - m_LastSpawnTime >= m_NextInterval)
        StartFlight(time);
}

void Butterflies::StartFlight(float time)
{
    m_NextInterval = RandomFloat(m_NextIntervalFrom, m_NextIntervalTo);
    const float speed = RandomFloat(m_SpeedFrom, m_SpeedTo);
    m_Flights.push_back({std::make_unique<ButterflyPath>(m_Centre, m_Radius, m_Height, m_Boxes, speed), time});
    m_LastSpawnTime = time;
}

void Butterflies::Place(Ogre::SceneNode* clone, const Ogre::Affine3& transform, float alpha)
{
    Fade(clone, alpha);
    Ogre::Vector3 position;
    Ogre::Vector3 scale;
    Ogre::Quaternion orientation;
    transform.decomposition(position, scale, orientation);
    clone->setPosition(position);
    clone->setScale(scale);
    clone->setOrientation(orientation);
}

void Butterflies::Fade(Ogre::SceneNode* clone, float alpha)
{
    Ogre::SceneNode* body = BodyNode(clone);
    if (!body)
    {
        m_LogOnce(FormatString("Butterflies: \"%s\" has no child node with an object; it is not faded.",
                               clone->getName().c_str()));
        return;
    }
    auto* entity = dynamic_cast<Ogre::Entity*>(body->getAttachedObject(0));
    if (!entity)
        return;
    for (Ogre::SubEntity* subEntity : entity->getSubEntities())
    {
        const Ogre::MaterialPtr& material = subEntity->getMaterial();
        Ogre::Pass* pass = FindFirstPass(material.get());
        if (!pass)
        {
            m_LogOnce(FormatString("Butterflies: material \"%s\" has no pass; \"%s\" is not faded.",
                                   material ? material->getName().c_str() : "", entity->getName().c_str()));
            continue;
        }
        Ogre::TextureUnitState* unit = pass->getTextureUnitState("Diffuse");
        if (!unit)
            continue;
        unit->setAlphaOperation(Ogre::LBX_MODULATE, Ogre::LBS_TEXTURE, Ogre::LBS_MANUAL, 1.0f, alpha);
        // Programs have no blend stage: they read the opacity instead.
        if (pass->hasFragmentProgram())
            SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "opacity", alpha);
    }
}
