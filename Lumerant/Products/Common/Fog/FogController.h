#pragma once

#include <CTuningControlListener.h>

#include <OgreColourValue.h>
#include <OgrePrerequisites.h>

#include <string>
#include <vector>

// Fog colour and density that follow the camera's view: eight heading control
// points 45 degrees apart (rotated by a start angle) blended around the
// horizon, and an up band and a down band blended in by the pitch. World space
// is Z-up. The scene application owns it and updates it once per frame on the
// render thread; its parameters live in the scene's tuning tree.
class FogController : public CTuningControlListener
{
public:
    struct ControlPoint
    {
        float angle = 0.0f; // radians, in [0, 2 pi]
        Ogre::ColourValue colour = Ogre::ColourValue::White;
        float density = 0.0f;
    };

    struct Band
    {
        float minAngle = 0.0f; // radians
        float maxAngle = 0.0f;
        Ogre::ColourValue colour = Ogre::ColourValue::White;
        float density = 0.0f;
    };

    static constexpr int kPointCount = 8;

    FogController();

    // Links "<prefix>.StartAngle", "<prefix>.Points.<degrees>.*", "<prefix>.HorizHiAngle.*" and
    // "<prefix>.HorizLowAngle.*" (degrees, colour components 0..1).
    void AddToTuningControl(TuningControl* tuning, const std::string& prefix);
    // The camera whose view drives the fog; set before every use.
    void SetCamera(Ogre::Camera* camera) { m_Camera = camera; }
    // The camera's heading (from +X toward -Y) and pitch (negative looking up),
    // radians. A view straight up or down keeps the pitch handed in and turns
    // the heading into wrap(-heading).
    void GetCameraAngles(float& heading, float& pitch) const;
    // Computes the colour and density for a heading and a pitch (radians).
    void Update(float heading, float pitch);

    const Ogre::ColourValue& GetColour() const { return m_Colour; }
    float GetDensity() const { return m_Density; }
    const std::vector<ControlPoint>& GetPoints() const { return m_Points; }

    // fmod into [0, 2 pi]; negative and not-a-number results move up by 2 pi.
    static float Wrap(float angle);
    // The angle travelled from a forward to b, in [0, 2 pi).
    static float AngularDistance(float a, float b);

private:
    void ResetPointAngles();

    std::vector<ControlPoint> m_Points;
    float m_StartAngle = 0.0f;
    Band m_Up;
    Band m_Down;
    Ogre::Camera* m_Camera = nullptr;
    Ogre::ColourValue m_Colour = Ogre::ColourValue::White;
    float m_Density = 0.0f;
};
