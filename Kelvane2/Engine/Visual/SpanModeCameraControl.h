#pragma once

#include <OgreMatrix4.h>
#include <OgrePrerequisites.h>
#include <OgreSingleton.h>

#include <vector>

// The widest aspect ratio that keeps the scene's vertical field of view; wider
// pictures are narrowed vertically so their horizontal field stays that of this
// ratio. 16:9 at the start of every scene; a scene's wide-screen fix may set its
// own design ratio.
extern float WideScreenAspectLimit;

// One display's part of a picture spanning several displays, or the span itself.
struct SpanDisplayRect
{
    float x = 0.0f; // left edge
    float y = 0.0f; // bottom edge, y grows upward
    float w = 0.0f;
    float h = 0.0f;
    float aspect = 1.0f; // width / height in pixels
    float scale = 1.0f;  // the display's scale value, kept for callers
    unsigned long nativeWindow = 0; // the display's window, kept for callers
};

// Gives the scene camera the field of view and projection of each display
// window: its cut of a spanned picture, the wide-screen limit and the optional
// tilt-dependent perspective correction.
class CSpanModeCameraControl : public Ogre::Singleton<CSpanModeCameraControl>
{
public:
    CSpanModeCameraControl();

    // The vertical field of view base narrowed for a picture of the given aspect
    // wider than WideScreenAspectLimit; base itself otherwise.
    static float LimitFOVy(float base, float aspect);

    // Replaces the span and the display rectangles. span is the span's bounding
    // rectangle in pixels; displays are in pixels too, with y measured upward from
    // the span's bottom. The displays are stored in units of the span (1 wide and
    // high, centred on the origin); against a span of no size they are stored
    // with no size. SetCurrentDisplay and SetFOVy treat a display of no size as
    // no display, so that the camera never gets a projection of zero extent.
    void Reset(const SpanDisplayRect& span, const std::vector<SpanDisplayRect>& displays);

    void SetCamera(Ogre::Camera* camera);
    void SetFOVy(float angle);
    void SetCurrentDisplay(int index);
    void UpdateCamera();
    Ogre::Matrix4 GetCorrectedProjectionMatrix(const Ogre::Matrix4& projection) const;

    Ogre::Camera* GetCamera() const { return m_Camera; }
    const SpanDisplayRect& GetSpanRect() const { return m_Span; }
    const std::vector<SpanDisplayRect>& GetDisplayRects() const { return m_Displays; }
    float GetCurrentFOVy() const { return m_CurrentFOVy; }
    float GetBaseFOVy() const { return m_BaseFOVy; }
    int GetCurrentDisplay() const { return m_CurrentDisplay; }

    bool IsWideScreenLimitEnabled() const { return m_WideScreenLimitEnabled; }
    void SetWideScreenLimitEnabled(bool enabled) { m_WideScreenLimitEnabled = enabled; }

    // Perspective correction: m = angle * power * cos(angle) * 2 / pi + constant,
    // with angle the camera's tilt from the world Z axis.
    void SetPerspectiveCorrection(bool enabled, float constant, float power);
    bool IsPerspectiveCorrectionEnabled() const { return m_CorrectionEnabled; }
    float GetCorrectionConstant() const { return m_CorrectionConstant; }
    float GetCorrectionPower() const { return m_CorrectionPower; }

private:
    // The base field of view, narrowed for the span when the limit applies to it.
    float SpanFOVy(bool displaySelected) const;
    // The display of that index when there is one and it has a size; null otherwise.
    const SpanDisplayRect* ShownDisplay(int index) const;
    Ogre::Matrix4 OwnProjection() const;

    Ogre::Camera* m_Camera = nullptr;
    SpanDisplayRect m_Span;
    std::vector<SpanDisplayRect> m_Displays;
    float m_CurrentFOVy = 0.0f;
    float m_BaseFOVy = 0.0f;
    bool m_WideScreenLimitEnabled = false;
    int m_CurrentDisplay = -1;
    bool m_CorrectionEnabled = false;
    float m_CorrectionConstant = 0.0f;
    float m_CorrectionPower = -0.6f;
};
