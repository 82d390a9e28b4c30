#pragma once

#include <BoidArea.h>

#include <string>
#include <vector>

// A school of fish: a flocking area whose members are CFishBoids, each a
// clone of one of the templates chosen at random ("<template>_clone<n>",
// numbered by the process-wide name counter), with a wandering speed and one
// size shared by the whole school. Its parameters, below the prefix, are the
// flock's and "SpeedNoise.Frequency" (0.2), "SpeedNoise.Strength" (20) and
// "SetToAll.ScaleMin"/"SetToAll.ScaleMax": each change of a bound draws one new
// scale for every fish, min + u (max - min). The templates and clones stay
// in the scene manager. Made after the scene files are loaded; Update on the
// scene's update thread.
class CFishBoidArea : public BoidArea
{
public:
    // Registers the "Fish" kind with the boid factory (replacing another of
    // that name), then makes and tunes the fish; countIndex 0..4 picks
    // "NumBoids_1".."NumBoids_5". Without templates the school stays empty.
    CFishBoidArea(Ogre::SceneManager* sceneManager, TuningControl* tuning, int countIndex, const std::string& prefix,
                  const std::vector<Ogre::Entity*>& templates);
    ~CFishBoidArea() override;

    // A clone of a template drawn with Rand15 (the argument is not used); null without templates.
    Ogre::Entity* CloneEntity(Ogre::Entity* unused) override;
    void AddToTuning() override;

private:
    std::vector<Ogre::Entity*> m_Templates;
};
