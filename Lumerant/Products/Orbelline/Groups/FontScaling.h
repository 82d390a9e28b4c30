#pragma once

namespace Orbelline3D
{
// How large the globe's and the sky's captions are drawn on a view of a
// given height; the scenes set the values from their tuning and the user's
// font size before any objects group draws.
struct FontScaling
{
    // The caption size on a view 1200 and 768 pixels high.
    static inline float h1200 = 92.0f;
    static inline float h768 = 72.0f;
    // Views this high or lower draw their captions MinHeightScale times larger.
    static inline float MinHeight = 1200.0f;
    static inline float MinHeightScale = 1.2f;
    // The largest base scale per window height; only the sky scenes read it.
    static inline float BaseScaleMaxWindowHeightFactor = 0.0f;
    // The sky's display scale while it refreshes its captions display by display.
    static inline float DisplayFactor = 1.0f;
    static inline float FontSizeFactor = 1.0f;

    // The caption size S on a view h pixels high (DisplayFactor applied by
    // the caller). The line through the two sizes reaches 0 on tall views
    // (about 2755 pixels with the globe's values), so above 2160 pixels the
    // size of a 2160-pixel view shrinks in proportion to the height instead.
    static float CaptionSize(float height);
};

// Where captions fade towards the globe's limb: thresholds on 1 - |cos θ|,
// θ the angle between an object's direction and the line of sight.
struct AlphaPlaneAngles
{
    static inline float NearAngle = 0.0f;
    static inline float FarAngle = 0.0f;

    // 1 up to NearAngle, 0 from FarAngle on, linear between.
    static float HorizonAlpha(float g);
};
}
