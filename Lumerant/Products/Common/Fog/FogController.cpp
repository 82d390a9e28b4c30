#include "Common/Fog/FogController.h"

#include <OgreCamera.h>

#include <algorithm>
#include <cmath>

namespace
{
const float kTwoPi = 6.2831855f;
const float kPi = 3.1415927f;
const float kDegree = 0.017453292f;
const float kPointStep = 0.7853982f;
const float kVerticalLimit = 1.1920929e-7f;

template <typename T>
T Mix(const T& from, const T& to, float t)
{
    return from * (1.0f - t) + to * t;
}
}

FogController::FogController() = default;

float FogController::Wrap(float angle)
{
    float wrapped = std::fmod(angle, kTwoPi);
    if (!(wrapped >= 0.0f))
        wrapped += kTwoPi;
    else if (wrapped > kTwoPi)
        wrapped -= kTwoPi;
    return wrapped;
}

float FogController::AngularDistance(float a, float b)
{
    const float wa = Wrap(a);
    const float wb = Wrap(b);
    return (wa <= wb ? wb : wb + kTwoPi) - wa;
}

void FogController::ResetPointAngles()
{
    float angle = m_StartAngle;
    for (ControlPoint& point : m_Points)
    {
        point.angle = Wrap(angle);
        angle += kPointStep;
    }
}

void FogController::AddToTuningControl(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    m_Points.resize(kPointCount);

    AddParameterLink(prefix + ".StartAngle", [this](float degrees) {
        m_StartAngle = degrees * kDegree;
        ResetPointAngles();
    });
    for (int i = 0; i < kPointCount; ++i)
    {
        const int degrees = i * 45;
        const std::string point = prefix + ".Points." + std::to_string(degrees) + ".";
        AddParameterLink(point + "R", point + "G", point + "B", point + "Density",
                         [this, i, degrees](float r, float g, float b, float density) {
                             ControlPoint& target = m_Points[i];
                             target.angle = Wrap(degrees * kDegree + m_StartAngle);
                             target.colour = Ogre::ColourValue(r, g, b, 1.0f);
                             target.density = density;
                         });
    }
    const auto linkBand = [this, &prefix](const std::string& name, Band& band) {
        const std::string base = prefix + "." + name + ".";
        AddParameterLink(base + "MinAngle", base + "MaxAngle", base + "Color.R", base + "Color.G", base + "Color.B",
                         [&band](float minAngle, float maxAngle, float r, float g, float b) {
                             band.minAngle = minAngle * kDegree;
                             band.maxAngle = maxAngle * kDegree;
                             band.colour = Ogre::ColourValue(r, g, b, 1.0f);
                         });
        AddParameterLink(base + "Density", [&band](float density) { band.density = density; });
    };
    linkBand("HorizHiAngle", m_Up);
    linkBand("HorizLowAngle", m_Down);
}

void FogController::GetCameraAngles(float& heading, float& pitch) const
{
    if (!m_Camera)
        return;
    const Ogre::Vector3 view = m_Camera->getDerivedDirection();
    const float horizontal = std::sqrt(view.x * view.x + view.y * view.y);
    if (horizontal >= kVerticalLimit)
    {
        const float s = std::clamp(view.y / horizontal, -1.0f, 1.0f);
        const float a = std::asin(s);
        heading = view.x >= 0.0f ? a : kPi - a;
        pitch = -std::asin(std::clamp(view.z, -1.0f, 1.0f));
    }
    heading = Wrap(-heading);
}

void FogController::Update(float heading, float pitch)
{
    Ogre::ColourValue colour(0.0f, 0.0f, 0.0f, 1.0f);
    float density = 0.0f;
    if (m_Points.size() == 1)
    {
        colour = m_Points.front().colour;
        density = m_Points.front().density;
    }
    else if (m_Points.size() > 1)
    {
        // The pair of neighbouring points around the heading; the last and the
        // first close the circle.
        const ControlPoint* from = &m_Points.back();
        const ControlPoint* to = &m_Points.front();
        for (size_t i = 1; i < m_Points.size(); ++i)
        {
            const ControlPoint& q = m_Points[i - 1];
            const ControlPoint& p = m_Points[i];
            const float end = p.angle >= q.angle ? p.angle : p.angle + kTwoPi;
            if ((q.angle <= heading && heading <= end) || (q.angle <= heading + kTwoPi && heading + kTwoPi <= end))
            {
                from = &q;
                to = &p;
                break;
            }
        }
        const float t = AngularDistance(from->angle, heading) / AngularDistance(from->angle, to->angle);
        colour = Mix(from->colour, to->colour, t);
        density = Mix(from->density, to->density, t);
    }

    float v = 0.0f;
    Ogre::ColourValue bandColour = Ogre::ColourValue::White;
    float bandDensity = 0.0f;
    if (pitch < -m_Up.minAngle)
    {
        v = std::min((-pitch - m_Up.minAngle) / (m_Up.maxAngle - m_Up.minAngle), 1.0f);
        bandColour = m_Up.colour;
        bandDensity = m_Up.density;
    }
    else if (pitch > m_Down.minAngle)
    {
        v = std::min((pitch - m_Down.minAngle) / (m_Down.maxAngle - m_Down.minAngle), 1.0f);
        bandColour = m_Down.colour;
        bandDensity = m_Down.density;
    }
    m_Colour = Mix(colour, bandColour, v);
    m_Density = Mix(density, bandDensity, v);
}
