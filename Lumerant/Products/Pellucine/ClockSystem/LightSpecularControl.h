#pragma once

#include <CTuningControlListener.h>

#include <OgreColourValue.h>
#include <OgreMovableObject.h>

#include <string>
#include <vector>

namespace Pellucine3D
{
// Fades the specular colour of the faces' lights on up to three objects
// (the desk's base) by the light's height: full inside the band from bottom
// z to top z, fading to nothing over the range outside it. Other objects
// get the lights' saved specular colour back. The engine asks it for every
// object about to be drawn.
class LightSpecularControl : public Ogre::MovableObject::Listener, public CTuningControlListener
{
public:
    LightSpecularControl();

    void objectDestroyed(Ogre::MovableObject*) override {}
    void objectAttached(Ogre::MovableObject*) override {}
    void objectDetached(Ogre::MovableObject*) override {}
    void objectMoved(Ogre::MovableObject*) override {}
    bool objectRendering(const Ogre::MovableObject*, const Ogre::Camera*) override { return true; }
    const Ogre::LightList* objectQueryLights(const Ogre::MovableObject* object) override;

    // ".BottomZ", ".TopZ" and ".Range" under the prefix.
    void AddToTuningControl(TuningControl& tuning, const std::string& prefix);
    void AddLight(Ogre::Light* light);
    // The lights added, in their order (the indices of m_ActiveLights).
    std::vector<Ogre::Light*> Lights() const;
    // At most three; a fourth is refused with a logged error.
    void AddDisabledObject(Ogre::MovableObject* object);

    // Indices of the lights seen now; the scene refills it every frame.
    std::vector<int> m_ActiveLights;

private:
    struct Entry
    {
        Ogre::Light* light;
        Ogre::ColourValue savedSpecular;
        bool modified;
    };
    static const int kMaxDisabledObjects = 3;

    bool IsDisabled(const Ogre::MovableObject* object) const;

    float m_BottomZ = 0.0f;
    float m_TopZ = 0.0f;
    float m_Range = 1.0f;
    int m_DisabledCount = 0;
    const Ogre::MovableObject* m_DisabledObjects[kMaxDisabledObjects] = {};
    std::vector<Entry> m_Lights;
};
}
