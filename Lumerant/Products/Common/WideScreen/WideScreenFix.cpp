#include "Common/WideScreen/WideScreenFix.h"

#include <SpanModeCameraControl.h>

#include <OgreCamera.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>

namespace
{
const float kNinth = 0.11111111f;
const float kWidestAspect = 3.5555556f; // 32:9
const float kSmallest = 1.1920929e-7f;
const float kLowestWidth = 1.0f;
const float kHighestWidth = 32.0f;

float AspectOf(const Ogre::Camera& camera)
{
    const CSpanModeCameraControl* span = CSpanModeCameraControl::getSingletonPtr();
    if (span && span->GetCurrentDisplay() != -1 && span->GetSpanRect().h > 0.0f)
        return span->GetSpanRect().w / span->GetSpanRect().h;
    return camera.getAspectRatio();
}
}

WideScreenFix::WideScreenFix(TuningControl* tuning, const std::string& prefix)
    : CTuningControlListener(tuning)
{
    GetParameter(prefix + ".DefaultWidth", m_DefaultWidth);
    AddParameterLink(prefix + ".DefaultWidth", [this](float width) {
        if (width < kLowestWidth || width > kHighestWidth)
            return;
        m_DefaultWidth = width;
        WideScreenAspectLimit = width * kNinth;
    });
    AddParameterLink(prefix + ".MaxWidthDisplacement", [this](float displacement) {
        m_MaxWidthDisplacement = displacement;
    });
}

float WideScreenFix::Displacement(float aspect) const
{
    const float designAspect = m_DefaultWidth * kNinth;
    if (designAspect >= kWidestAspect || std::fabs(m_MaxWidthDisplacement) <= kSmallest)
        return 0.0f;
    // A NaN aspect (an empty window) clamps to no displacement.
    const float share = (aspect - designAspect) / (kWidestAspect - designAspect);
    return (share > 0.0f ? std::min(share, 1.0f) : 0.0f) * m_MaxWidthDisplacement;
}

void WideScreenFix::Apply(Ogre::Camera* camera, const Ogre::Vector3& direction)
{
    if (!camera)
        return;
    const float displacement = Displacement(AspectOf(*camera));
    Ogre::SceneNode* node = camera->getParentSceneNode();
    if (!node)
        return;
    node->resetToInitialState();
    if (std::fabs(displacement) > kSmallest)
        node->translate(direction * displacement, Ogre::Node::TS_PARENT);
}
