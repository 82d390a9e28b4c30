#pragma once

#include <CTuningControlListener.h>

#include <OgreMovableObject.h>

#include <memory>

class TuningControl;

// The point lights of a loaded scene at night: lights named alike
// ("<group>_<number>") share one set of tuning values (range, attenuation,
// colour), lights that would light everything are reported, and every entity
// handed the listener is lit by its eight nearest lights instead of the
// engine's choice. Made on the load thread after the scene's files are loaded;
// the listener answers the engine's queries on the render thread.
class LightSystem : public CTuningControlListener
{
public:
    // Gives an entity the lights nearest to it.
    class MovableObjectListener : public Ogre::MovableObject::Listener
    {
    public:
        explicit MovableObjectListener(Ogre::SceneManager* sceneManager);

        // The eight nearest lit lights, nearest first, valid until the next
        // query; null (the engine's own list) for an object without a node.
        const Ogre::LightList* objectQueryLights(const Ogre::MovableObject* object) override;

    private:
        Ogre::SceneManager* m_SceneManager;
        Ogre::LightList m_Lights;
        size_t m_MaxLights = 8;
    };

    // withLightGroups: the lights get their groups, masks and tuning values.
    LightSystem(TuningControl* tuning, Ogre::SceneManager* sceneManager, bool withLightGroups);
    // Entities that have the listener lose it.
    ~LightSystem() override;
    LightSystem(const LightSystem&) = delete;
    LightSystem& operator=(const LightSystem&) = delete;

    // Reports every light whose attenuation terms are all zero in the engine log.
    void ValidateLights();
    // Scenes hand it to their entities (Ogre::MovableObject::setListener).
    MovableObjectListener* GetMovableObjectListener() const { return m_Listener.get(); }

    // Whether the light fades with distance at all.
    static bool HasValidAttenuation(const Ogre::Light& light);

protected:
    void InitLightGroups();

private:
    Ogre::SceneManager* m_SceneManager;
    std::unique_ptr<MovableObjectListener> m_Listener;
};
