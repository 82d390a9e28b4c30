#pragma once

#include <CRotationModifier.h>
#include <CTuningControlListener.h>
#include <LocalClock.h>

#include <OgrePrerequisites.h>

#include <string>

// Falling stars that now and then sweep across a night sky: the node
// "Dummy_FallingStar01" (with the streak below it) is hidden while a pause
// drawn from ["FallingStar.TimeBetweenStarsMin", "...Max"] seconds runs
// down; then it shows, tilted about Z by an angle drawn from
// ["FallingStar.AngleDispersionMin", "...Max"] degrees with a random sign
// (the tilt becomes its initial pose), and turns about its local X at
// "FallingStar.Speed" radians a second (-2 by default; near 0 stops it) until
// it has turned 120 degrees, when it hides and the next pause starts. A
// scene without the node has no falling stars. The scene calls Create while
// it sets up and Update once per frame on the render thread.
class FallingStar : public CTuningControlListener
{
public:
    struct Setup
    {
        // A node turned about Z at random, from its pose at set-up, each time a star starts.
        std::string centreNode;
        // An entity whose material's first pass keeps out of the scene's fog.
        std::string fogFreeEntity;

        // The monument skies: "Dummy_FallingStar_center01" and "FallingStar01".
        static Setup Monuments();
    };

    void Create(Ogre::SceneManager* sceneManager, TuningControl* tuning, const Setup& setup);
    // Without centre node and fog-free entity.
    void Create(Ogre::SceneManager* sceneManager, TuningControl* tuning);
    void Update();

    bool IsFlying() const { return m_Flying; }
    // Seconds left before the next star while none flies.
    float GetPause() const { return m_Pause.elapsed; }
    Ogre::SceneNode* GetNode() const { return m_Node; }
    const CRotationModifier& GetRotation() const { return m_Rotation; }

private:
    void StartPause();
    void StartFlight();

    Ogre::SceneNode* m_Node = nullptr;
    Ogre::SceneNode* m_Centre = nullptr;
    CRotationModifier m_Rotation;
    // Counts down: its speed is -1.
    LocalClock m_Pause;
    float m_PauseMin = 0.0f;
    float m_PauseMax = 0.0f;
    float m_AngleMin = 0.0f;
    float m_AngleMax = 0.0f;
    bool m_Flying = false;
};
