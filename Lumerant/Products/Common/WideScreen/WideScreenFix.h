#pragma once

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <string>

// Moves the camera along a fixed axis on displays wider than the scene's
// design aspect ratio: nothing at the design width, the tunable maximum at
// 32:9 and wider. The design width also becomes the engine's wide-screen
// aspect limit. Tuning: <prefix>.DefaultWidth (the design width in ninths,
// 1 to 32, 16 by default) and <prefix>.MaxWidthDisplacement (world units).
class WideScreenFix : public CTuningControlListener
{
public:
    WideScreenFix(TuningControl* tuning, const std::string& prefix);

    // Once per frame, before the scene's own update: the camera's parent node
    // goes back to its initial state, then moves by direction times the
    // displacement for the current aspect ratio. Nothing without a camera.
    void Apply(Ogre::Camera* camera, const Ogre::Vector3& direction);

    // The displacement for a picture of the given aspect ratio.
    float Displacement(float aspect) const;

    float GetDefaultWidth() const { return m_DefaultWidth; }
    float GetMaxWidthDisplacement() const { return m_MaxWidthDisplacement; }

private:
    float m_DefaultWidth = 16.0f;
    float m_MaxWidthDisplacement = 0.0f;
};
