#pragma once

#include "Lotavane/Fish/CKoiFish.h"
#include "Lotavane/Fish/FishSettings.h"

#include <map>

namespace Ogre
{
class SceneNode;
}

namespace Lotavane3D
{
// Tells the pond where a koi may raise waves: its head and fin while they
// are near the surface, its body once per Air stay (the touch).
class CFishWaveEmitter
{
public:
    // sources: the koi's three records, each filed under its own type.
    CFishWaveEmitter(Ogre::SceneManager* sceneManager, unsigned int fishIndex, TFishWaveSource* sources,
                     CFishPathPlanner& planner, CKoiFish::CFishObjectControl& object);
    void Update();

private:
    CFishPathPlanner& m_Planner;
    CKoiFish::CFishObjectControl& m_Object;
    std::map<int, Ogre::SceneNode*> m_Dummies;
    std::map<int, TFishWaveSource*> m_Sources;
};
}
