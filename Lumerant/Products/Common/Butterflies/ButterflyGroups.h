#pragma once

#include "Common/Butterflies/Butterflies.h"

#include <LocalClock.h>

#include <OgrePrerequisites.h>

#include <vector>

class TuningControl;

// The butterflies of a scene: one swarm (Butterflies) per "Dummy_butterfly.*"
// node of "Butterflies.SSS", flying inside the cylinder the nodes
// "Butterflyarea_center01", "Butterflyarea_radius01" and
// "Butterflyarea_height01" mark (radius: centre to radius node; height:
// twice centre to height node). Without any of the three the swarms stay
// empty. All swarms share the "Butterflies." parameters, read once: "Scale"
// (1), "Number" (2, per swarm, cut to a whole number), "Frequency.x/y/z" (1),
// "Strength.x/y/z" (1000), "Speed.From/To" (3000, 6000), "TimeNext.From/To"
// (5, 10), "AnimationSpeed.From/To" (2, 4), "TransparentTime" (7). The scene
// calls Create while it sets up (the swarms start 30 s into their flights)
// and Update once per frame on the render thread.
class ButterflyGroups
{
public:
    void Create(Ogre::SceneManager* sceneManager, TuningControl* tuning);
    // Advances the swarms' clock by the engine time and moves them.
    void Update();

    const std::vector<Ogre::SceneNode*>& GetAnchors() const { return m_Anchors; }
    const std::vector<Butterflies>& GetGroups() const { return m_Groups; }

private:
    void SetUpGroups(Ogre::SceneManager* sceneManager, TuningControl* tuning);

    LocalClock m_Clock;
    std::vector<Ogre::SceneNode*> m_Anchors;
    std::vector<Butterflies> m_Groups;
};
