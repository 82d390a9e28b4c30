#include "Common/SunRays/SunRays.h"

#include <EngineLookups.h>
#include <Rand15.h>
#include <RandomGenerators.h>
#include <SetNamedConstantIfExists.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <cmath>

namespace
{
Ogre::Pass* SunRaysFirstPass(Ogre::Entity* entity)
{
    if (!entity || entity->getNumSubEntities() == 0)
        return nullptr;
    return FindFirstPass(entity->getSubEntity(0)->getMaterial());
}

// 1 plus 24 random bits scaled by 2^-23: a value in [1, 3).
float DrawSpawnInterval()
{
    return 1.0f + static_cast<float>(SharedRandom()() >> 8) * (1.0f / 8388608.0f);
}
}

void SunRays::AddRay(Ogre::Entity* entity)
{
    Ogre::Pass* pass = SunRaysFirstPass(entity);
    if (entity)
        entity->setVisible(false);
    if (!pass)
        return;
    pass->setDepthWriteEnabled(false);
    pass->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
    Ray ray;
    ray.entity = entity;
    ray.shown = m_Enabled;
    m_Rays.push_back(ray);
}

void SunRays::SetHideDistances(float a, float b)
{
    for (Ray& ray : m_Rays)
    {
        ray.hideDistanceMin = std::min(a, b);
        ray.hideDistanceMax = std::max(a, b);
    }
}

void SunRays::SetMaxOpacity(float opacity)
{
    for (Ray& ray : m_Rays)
        ray.maxOpacity = opacity;
}

void SunRays::Activate(Ray& ray)
{
    ray.lifeTime = RandomFloat(m_LifeTimeMin, m_LifeTimeMax);
    ray.hideTime = RandomFloat(m_HideTimeMin, m_HideTimeMax);
    ray.showTime = RandomFloat(m_ShowTimeMin, m_ShowTimeMax);
    ray.active = true;
    ray.clock.Restart();
    ++m_ActiveCount;
}

void SunRays::ActivateRandomInactive()
{
    const int inactive = static_cast<int>(m_Rays.size()) - m_ActiveCount;
    if (inactive <= 0)
        return;
    int k = Rand15() % inactive;
    for (Ray& ray : m_Rays)
    {
        if (ray.active)
            continue;
        if (k-- == 0)
        {
            Activate(ray);
            return;
        }
    }
}

void SunRays::Update(Ogre::Camera* camera)
{
    if (!m_Enabled || m_Rays.empty())
        return;

    const int rayCount = static_cast<int>(m_Rays.size());
    if (m_ActiveCount == 0 && m_SimultaneousMin > 0)
    {
        for (int made = 0; made < m_SimultaneousMin && m_ActiveCount < rayCount; ++made)
            ActivateRandomInactive();
    }

    m_Clock.Advance();
    if (m_Clock.elapsed >= m_SpawnInterval)
    {
        m_Clock.elapsed = 0.0f;
        m_SpawnInterval = DrawSpawnInterval();
        if (m_ActiveCount < m_SimultaneousMax && m_ActiveCount < rayCount)
            ActivateRandomInactive();
    }

    for (Ray& ray : m_Rays)
    {
        const bool wasActive = ray.active;
        if (!UpdateRay(ray, camera) && wasActive)
            --m_ActiveCount;
    }
}

bool SunRays::UpdateRay(Ray& ray, Ogre::Camera* camera)
{
    float a = 1.0f;
    ray.clock.Advance();
    const float t = ray.clock.elapsed;
    if (t < ray.showTime)
        a = t / ray.showTime;
    if (t > ray.lifeTime - ray.hideTime)
    {
        if (t >= ray.lifeTime)
            ray.active = false;
        else
            a = (ray.lifeTime - t) / ray.hideTime;
    }
    if (!ray.active)
    {
        ray.entity->setVisible(false);
        return false;
    }

    a *= ray.maxOpacity;
    Ogre::SceneNode* node = ray.entity->getParentSceneNode();
    if (camera && node)
    {
        const Ogre::Vector3 v = camera->getDerivedPosition() - node->_getDerivedPosition();
        const float r = v.length();
        const Ogre::Vector3 axis = node->_getDerivedOrientation().zAxis();
        const float c = r > 0.0f ? v.dotProduct(axis) / r : 1.0f;
        const float axisDistance = std::sqrt(std::max(0.0f, 1.0f - c * c)) * r;
        const float e = (axisDistance - ray.hideDistanceMin) / (ray.hideDistanceMax - ray.hideDistanceMin);
        a *= std::clamp(e, 0.0f, 1.0f);
    }
    ray.entity->setVisible(ray.shown);
    ApplyOpacity(ray, a);
    return true;
}

void SunRays::ApplyOpacity(Ray& ray, float opacity)
{
    ray.opacity = opacity;
    Ogre::Pass* pass = SunRaysFirstPass(ray.entity);
    if (pass->hasFragmentProgram())
        SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "opacity", opacity);
    else if (pass->getNumTextureUnitStates() > 0)
        pass->getTextureUnitState(0)->setAlphaOperation(Ogre::LBX_MODULATE, Ogre::LBS_TEXTURE, Ogre::LBS_MANUAL, 1.0f,
                                                        opacity);
}
