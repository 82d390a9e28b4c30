#include "SpanModeCameraControl.h"

#include <OgreCamera.h>

#include <cmath>

template <> CSpanModeCameraControl* Ogre::Singleton<CSpanModeCameraControl>::msSingleton = nullptr;

float WideScreenAspectLimit = 1.7777778f;

namespace
{
const float kSpanEpsilon = 1.1920929e-7f;
const float kTwoOverPi = 0.63661975f;
const float kFOVyTaken = 0.01f;

float AspectOf(float width, float height)
{
    return height > kSpanEpsilon ? width / height : 1.0f;
}

// Whether the rectangle covers pixels (NaN sizes do not).
bool HasArea(const SpanDisplayRect& rect)
{
    return rect.w > 0.0f && rect.h > 0.0f && std::isfinite(rect.w) && std::isfinite(rect.h);
}
}

CSpanModeCameraControl::CSpanModeCameraControl()
{
    WideScreenAspectLimit = 1.7777778f;
}

float CSpanModeCameraControl::LimitFOVy(float base, float aspect)
{
    // A NaN aspect (an empty span) compares false and never narrows.
    if (aspect > WideScreenAspectLimit)
        return 2.0f * std::atan(std::tan(base / 2.0f) * WideScreenAspectLimit / aspect);
    return base;
}

void CSpanModeCameraControl::Reset(const SpanDisplayRect& span, const std::vector<SpanDisplayRect>& displays)
{
    m_Span = span;
    m_Span.aspect = AspectOf(span.w, span.h);
    m_Span.scale = 1.0f;
    m_Span.nativeWindow = 0;

    m_Displays = displays;
    for (SpanDisplayRect& display : m_Displays)
    {
        display.aspect = AspectOf(display.w, display.h);
        // A span of no size holds no part of any display.
        if (!HasArea(m_Span))
        {
            display.x = display.y = display.w = display.h = 0.0f;
            continue;
        }
        display.x = display.x / m_Span.w - m_Span.x / m_Span.w - 0.5f;
        display.y = display.y / m_Span.h - m_Span.y / m_Span.h - 0.5f;
        display.w = display.w / m_Span.w;
        display.h = display.h / m_Span.h;
    }
}

const SpanDisplayRect* CSpanModeCameraControl::ShownDisplay(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_Displays.size()) || !HasArea(m_Displays[index]))
        return nullptr;
    return &m_Displays[index];
}

float CSpanModeCameraControl::SpanFOVy(bool displaySelected) const
{
    if (m_WideScreenLimitEnabled && displaySelected)
        return LimitFOVy(m_BaseFOVy, m_Span.aspect);
    return m_BaseFOVy;
}

void CSpanModeCameraControl::SetCamera(Ogre::Camera* camera)
{
    m_Camera = camera;
    if (camera && m_CurrentFOVy < kFOVyTaken)
    {
        m_BaseFOVy = camera->getFOVy().valueRadians();
        m_CurrentFOVy = SpanFOVy(m_CurrentDisplay != -1);
    }
}

void CSpanModeCameraControl::SetFOVy(float angle)
{
    m_BaseFOVy = angle;
    m_CurrentFOVy = SpanFOVy(m_CurrentDisplay != -1);
    if (!m_Camera)
        return;
    const SpanDisplayRect* display = ShownDisplay(m_CurrentDisplay);
    m_Camera->setFOVy(Ogre::Radian(display ? m_CurrentFOVy * display->h : m_CurrentFOVy));
}

void CSpanModeCameraControl::SetCurrentDisplay(int index)
{
    m_CurrentDisplay = index;
    m_CurrentFOVy = SpanFOVy(index != -1);
    if (!m_Camera)
        return;
    m_Camera->setFOVy(Ogre::Radian(m_CurrentFOVy));
    // A display of no size shows no cut of the span: the camera keeps a
    // projection it can draw with rather than one of zero extent.
    const SpanDisplayRect* shown = ShownDisplay(index);
    if (!shown)
        return;

    const SpanDisplayRect& display = *shown;
    m_Camera->setFOVy(Ogre::Radian(display.h * m_CurrentFOVy));
    m_Camera->setAspectRatio(display.aspect);
    const Ogre::Matrix4 corrected = GetCorrectedProjectionMatrix(OwnProjection());

    // Moves the centre of the display's part of the span to the centre of its clip space.
    Ogre::Matrix4 shift = Ogre::Matrix4::IDENTITY;
    shift[0][3] = -2.0f * (display.x + display.w / 2.0f) / display.w;
    shift[1][3] = -2.0f * (display.y + display.h / 2.0f) / display.h;
    m_Camera->setCustomProjectionMatrix(true, shift * corrected);
}

void CSpanModeCameraControl::UpdateCamera()
{
    if (!m_Camera)
        return;
    m_Camera->setFOVy(Ogre::Radian(m_CurrentFOVy));
    m_Camera->setAspectRatio(m_Span.aspect);
    m_Camera->setCustomProjectionMatrix(true, GetCorrectedProjectionMatrix(OwnProjection()));
}

Ogre::Matrix4 CSpanModeCameraControl::OwnProjection() const
{
    // A custom projection left from an earlier selection would hide the field of
    // view and aspect just set.
    m_Camera->setCustomProjectionMatrix(false);
    return m_Camera->getProjectionMatrix();
}

Ogre::Matrix4 CSpanModeCameraControl::GetCorrectedProjectionMatrix(const Ogre::Matrix4& projection) const
{
    if (!m_CorrectionEnabled || !m_Camera)
        return projection;

    const Ogre::Quaternion orientation = m_Camera->getDerivedOrientation();
    const Ogre::Vector3 up = orientation * Ogre::Vector3::UNIT_Y;
    const Ogre::Vector3 right = orientation * Ogre::Vector3::UNIT_X;
    // Signed angle between the world Z axis and the camera's up vector about its right axis.
    const float angle = std::atan2(up.x * right.y - up.y * right.x, up.z);
    const float m = angle * m_CorrectionPower * std::cos(angle) * kTwoOverPi + m_CorrectionConstant;

    Ogre::Matrix4 correction = Ogre::Matrix4::IDENTITY;
    correction[1][1] = 1.0f + std::fabs(m * 0.5f);
    correction[2][1] = m;
    correction[3][1] = m;
    return correction * projection;
}

void CSpanModeCameraControl::SetPerspectiveCorrection(bool enabled, float constant, float power)
{
    m_CorrectionEnabled = enabled;
    m_CorrectionConstant = constant;
    m_CorrectionPower = power;
}
