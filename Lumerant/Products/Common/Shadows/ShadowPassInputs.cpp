#include "Common/Shadows/ShadowPassInputs.h"

#include <OgreAnimationState.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreSkeletonInstance.h>

void ShadowPassInputs::Begin(const Ogre::Camera* camera)
{
    m_Current.view = camera->getViewMatrix();
    m_Current.projection = camera->getProjectionMatrix();
    m_Current.casters.clear();
    m_Current.moving = false;
}

void ShadowPassInputs::Add(const Ogre::Entity* entity, bool casts, const Ogre::ColourValue& shade)
{
    const Ogre::AnimationStateSet* states = entity->getAllAnimationStates();
    if (casts && entity->hasSkeleton() && entity->getSkeleton()->hasManualBones())
        m_Current.moving = true;
    m_Current.casters.push_back(
        Caster{entity, casts, entity->getParentNode() ? entity->_getParentNodeFullTransform() : Ogre::Affine3::IDENTITY,
               states ? states->getDirtyFrameNumber() : 0, shade});
}

void ShadowPassInputs::Add(const Ogre::Vector3& position)
{
    m_Current.casters.push_back(
        Caster{nullptr, true, Ogre::Affine3(position, Ogre::Quaternion::IDENTITY), 0, Ogre::ColourValue::White});
}

bool ShadowPassInputs::Caster::operator==(const Caster& other) const
{
    if (entity != other.entity || casts != other.casts)
        return false;
    // What does not cast leaves the picture alone wherever it is.
    return !casts || (place == other.place && poseFrame == other.poseFrame && shade == other.shade);
}

bool ShadowPassInputs::Changed()
{
    const bool changed = !m_Kept || m_Current.moving || m_Current.view != m_Last.view ||
                         m_Current.projection != m_Last.projection || m_Current.casters != m_Last.casters;
    std::swap(m_Current, m_Last);
    m_Kept = true;
    return changed;
}
