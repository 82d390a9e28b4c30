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
}

void ShadowPassInputs::Add(const Ogre::Entity* entity, bool casts, const Ogre::ColourValue& shade)
{
    const Ogre::AnimationStateSet* states = entity->getAllAnimationStates();
    const bool placed = entity->getParentNode() != nullptr;
    m_Current.casters.push_back(Caster{entity, casts,
                                       placed ? entity->_getParentNodeFullTransform() : Ogre::Affine3::IDENTITY,
                                       states ? states->getDirtyFrameNumber() : 0, shade,
                                       entity->hasSkeleton() && entity->getSkeleton()->hasManualBones(),
                                       placed ? entity->getWorldBoundingBox(true) : Ogre::AxisAlignedBox()});
}

void ShadowPassInputs::Add(const Ogre::Vector3& position)
{
    m_Current.casters.push_back(Caster{nullptr, true, Ogre::Affine3(position, Ogre::Quaternion::IDENTITY), 0,
                                       Ogre::ColourValue::White, false, Ogre::AxisAlignedBox()});
}

bool ShadowPassInputs::Caster::operator==(const Caster& other) const
{
    if (entity != other.entity || casts != other.casts)
        return false;
    // What does not cast leaves the picture alone wherever it is.
    return !casts ||
           (!manualBones && place == other.place && poseFrame == other.poseFrame && shade == other.shade);
}

const ShadowPassInputs::Difference& ShadowPassInputs::Compare()
{
    Difference& difference = m_Difference;
    difference.bounds.clear();
    difference.everywhere = !m_Kept || m_Current.view != m_Last.view || m_Current.projection != m_Last.projection ||
                            m_Current.casters.size() != m_Last.casters.size();
    for (size_t i = 0; i < m_Current.casters.size() && !difference.everywhere; ++i)
    {
        const Caster& now = m_Current.casters[i];
        const Caster& then = m_Last.casters[i];
        if (now == then)
            continue;
        // A caster drawn at a place of its owner's has no bounds here.
        difference.everywhere = now.entity != then.entity || !now.entity;
        for (const Caster* caster : {&then, &now})
        {
            if (caster->casts)
                difference.bounds.push_back(caster->bounds);
        }
    }
    if (difference.everywhere)
        difference.bounds.clear();
    difference.any = difference.everywhere || !difference.bounds.empty();
    std::swap(m_Current, m_Last);
    m_Kept = true;
    return difference;
}
