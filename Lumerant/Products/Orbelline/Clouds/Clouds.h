#pragma once

#include <CTuningControlListener.h>

#include <OgreColourValue.h>
#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>

namespace Orbelline3D
{
class CLightingEffect;

// The globe's cloud layer: a sphere that turns slowly about its own axes,
// lags behind the user's drags of the view, fades out as the user zooms in
// and is drawn plain or lit by the day-night lighting. The globe scene makes
// one when clouds are switched on (constructor, Init, SetLightingMaterial,
// SetFog through its fog groups, SetScale) and deletes it when they are
// switched off; each frame it writes m_frameRotation and calls Update.
// Frame thread and the scene's tuning callbacks.
class CClouds : public CTuningControlListener
{
public:
    CClouds(Ogre::SceneManager* sceneManager, CLightingEffect* lightingEffect);
    ~CClouds() override;

    // Binds the tuning control and reads the lag's speeds; the layer loads its sphere.
    virtual void Init(TuningControl* tuning);
    // Seconds of the cloud clock: the orientation and the opacity.
    virtual void Update(float time) = 0;
    // The zoom scale (-1 to 1): the opacity from the next Update on.
    virtual void SetScale(float scale) = 0;
    virtual void SetVisible(bool visible) = 0;
    // The lit material (true) or the plain one.
    virtual void SetLightingMaterial(bool lit) = 0;
    // Linear fog from start to end (scene units) in the colour.
    virtual void SetFog(float start, float end, const Ogre::ColourValue& colour) = 0;

    // The view's turn in this frame; identity while no drag moves it.
    Ogre::Quaternion m_frameRotation = Ogre::Quaternion::IDENTITY;

protected:
    Ogre::SceneManager* m_sceneManager;
    CLightingEffect* m_lightingEffect;
    // Degrees a second: how fast the lag shrinks at least, and per degree of lag.
    float m_minAngleSpeed = 3.0f;
    float m_angleSpeedFactor = 10.0f;
};
}
