#include "Orbelline/StarrySky/SunRay.h"

#include <CGlobalTimer.h>
#include <CNoiseCoord.h>
#include <EngineLookups.h>
#include <Rand15.h>
#include <SetNamedConstantIfExists.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreMath.h>
#include <OgrePass.h>
#include <OgreRay.h>
#include <OgreSceneNode.h>
#include <OgreSphere.h>
#include <OgreSubEntity.h>

#include <algorithm>
#include <cmath>

namespace Orbelline3D
{
namespace
{
// The globe as the rays see it.
const float kGlobeRadiusSquared = 3.4596e8f;

float Uniform()
{
    return static_cast<float>(Rand15()) / static_cast<float>(RAND15_MAX);
}

float TimerTotal()
{
    return static_cast<float>(CGlobalTimer::getSingleton().total);
}

float TimerDelta()
{
    return CGlobalTimer::getSingletonPtr() ? CGlobalTimer::getSingleton().delta : 0.0f;
}

// Whether the globe stands between C and the point along u (unit); a
// camera inside the globe's sphere is never blocked by it.
bool GlobeBlocks(const Ogre::Vector3& C, const Ogre::Vector3& u)
{
    const float c = C.squaredLength() - kGlobeRadiusSquared;
    if (c <= 0.0f)
        return false;
    const float a = u.dotProduct(u);
    const float b = 2.0f * u.dotProduct(C);
    const float disc = b * b - 4.0f * a * c;
    if (disc < 0.0f)
        return false;
    const float t1 = (-b - std::sqrt(disc)) / (2.0f * a);
    return t1 > 0.0f || (std::sqrt(disc) - b) / (2.0f * a) > 0.0f;
}
}

SunRay::SunRay(Ogre::Entity* rayEntity, const Settings* raySettings)
    : entity(rayEntity)
    , settings(raySettings)
{
    if (CGlobalTimer::getSingletonPtr())
        TakeTime();
}

void SunRay::TakeTime()
{
    lastTime = TimerTotal();
    lastTimeValid = true;
}

void SunRay::StartPhase(float showingOdds)
{
    showing = showingOdds > Uniform() ? 1 : 0;
    const float longest = showing ? settings->ShowTimeMax : settings->HiddenTimeMax;
    countdown = Uniform() * longest;
    if (CGlobalTimer::getSingletonPtr())
        TakeTime();
}

Ogre::Vector3 SunRay::Direction() const
{
    const Ogre::SceneNode* node = entity->getParentSceneNode();
    const Ogre::Node* parent = node->getParent();
    Ogre::Matrix3 turnAndScale = Ogre::Matrix3::IDENTITY;
    if (parent)
        parent->_getFullTransform().extract3x3Matrix(turnAndScale);
    return (turnAndScale * node->getPosition()).normalisedCopy();
}

void SunRay::UpdateVisibility(Ogre::Camera* camera, const Ogre::Vector3& anchor, float radius,
                              const SkyOccluder& occluder, int key)
{
    if (!camera)
        return;
    bool visible = false;
    const Ogre::Vector3 C = camera->getDerivedPosition();
    // The ray's point lies just inside the near plane, where the frustum
    // never holds it: its direction is tested beyond the near plane.
    const Ogre::Vector3 lastPoint = placed ? position : anchor;
    if (camera->isVisible(C + (lastPoint - C).normalisedCopy() * camera->getNearClipDistance() * 2.0f))
    {
        const Ogre::Vector3 point = anchor + Direction() * radius;
        const Ogre::Vector3 u = (point - C).normalisedCopy();
        if (!GlobeBlocks(C, u))
        {
            // A camera inside the occluder meets it at distance 0, which does not block.
            const std::pair<bool, Ogre::Real> hit =
                Ogre::Math::intersects(Ogre::Ray(C, u), Ogre::Sphere(occluder.centre, occluder.radius), true);
            visible = !(hit.first && hit.second > 0.0f);
        }
    }
    if (key >= 0)
        visibleBits = visible ? (visibleBits | (1 << key)) : (visibleBits & ~(1 << key));
    else
        visibleBits = visible ? 1 : 0;
    entity->setVisible(visible && enabled);
}

void SunRay::Update(const Ogre::Vector3& anchor, float radius, float alphaFactor, float noiseTime, float fadeFactor)
{
    position = anchor + Direction() * radius;
    placed = true;
    Ogre::SceneNode* node = entity->getParentSceneNode();
    const Ogre::Matrix4& transform = node->_getFullTransform();
    Ogre::Vector3 z = Ogre::Vector3(transform[0][2], transform[1][2], transform[2][2]);
    if (z.length() > 0.0f)
        z.normalise();
    float theta = std::acos(std::clamp(z.x, -1.0f, 1.0f));
    if (!(z.z > 0.0f))
        theta = Ogre::Math::TWO_PI - theta;
    const float noise[5] = {settings->NoiseFreq, settings->NoiseScale, settings->NoiseStr, settings->NoiseStr,
                            settings->NoiseStr};
    Ogre::Vector3 offset;
    ComputeNoiseOffset(offset, Ogre::Vector3(0.0f, theta, theta), noiseTime, noise);
    node->setScale(1.0f, 1.0f, std::min(std::max(offset.x + 1.0f, settings->MinScale), settings->MaxScale));
    UpdateAlpha(alphaFactor, fadeFactor);
}

void SunRay::SetShaderAlpha(float alpha)
{
    Ogre::Pass* pass = FindFirstPass(entity->getSubEntity(0)->getMaterial());
    if (pass && pass->hasFragmentProgram())
        SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "fAlpha", alpha);
}

void SunRay::UpdateAlpha(float alphaFactor, float fadeFactor)
{
    // A zero fade time makes the change instant (and none when the clock stands).
    const float rate = countdownSpeed * TimerDelta();
    const float T = settings->ObturatingAlphaTime;
    const float step = T > 0.0f ? rate / T : rate == 0.0f ? 0.0f : std::copysign(HUGE_VALF, rate);
    if (visibleBits != 0)
    {
        if (visibilityAlpha < 1.0f)
            visibilityAlpha = std::min(visibilityAlpha - step, 1.0f);
    }
    else
    {
        if (visibilityAlpha == 0.0f)
            return;
        visibilityAlpha += step * fadeFactor;
        if (!(visibilityAlpha > 0.0f))
        {
            visibilityAlpha = 0.0f;
            SetShaderAlpha(0.0f);
            return;
        }
    }

    float h = showing ? 255.0f : 0.0f;
    if (CGlobalTimer::getSingletonPtr())
    {
        if (!lastTimeValid)
            TakeTime();
        const float now = TimerTotal();
        countdown += (now - lastTime) * countdownSpeed;
        lastTime = now;
    }
    const float fade = settings->FadeTime;
    if (countdown < -fade)
    {
        showing = showing ? 0 : 1;
        h = showing ? 255.0f : 0.0f;
        const float u = Uniform();
        countdown = showing ? settings->ShowTimeMin + u * (settings->ShowTimeMax - settings->ShowTimeMin)
                            : settings->HiddenTimeMin + u * (settings->HiddenTimeMax - settings->HiddenTimeMin);
        if (CGlobalTimer::getSingletonPtr())
            TakeTime();
    }
    else if (countdown <= 0.0f)
    {
        const float q = fade > 0.0f ? std::fabs(countdown) / fade : 0.0f;
        h = showing ? (1.0f - q) * 255.0f : q * 255.0f;
    }
    SetShaderAlpha(alphaFactor * visibilityAlpha * h * 0.003921569f);
}
}
