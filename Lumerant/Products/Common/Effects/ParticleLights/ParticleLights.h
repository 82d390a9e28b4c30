#pragma once

#include "Common/Effects/ParticleLights/CParticleLights.h"

#include <memory>
#include <string>
#include <unordered_map>

class TuningControl;

// Lamp sprites for a scene, mixed into its application: the lamps come from
// the placement file (default "PointLights.bin") or, when it is missing or
// empty, from the template nodes of a scene file (default
// "Point_lights.SSS") whose names carry the group ("Instance<n>#<kind>#<group>");
// each group gets its texture "<group>.png" (else "Led01.png"), its mesh and
// its tuning values under the tuning prefix (plus "." + group with per-group
// names). The scene may change the members in its constructor and calls
// InitParticleLights from createScene.
class ParticleLights
{
public:
    ParticleLights();
    virtual ~ParticleLights();
    ParticleLights(const ParticleLights&) = delete;
    ParticleLights& operator=(const ParticleLights&) = delete;

    virtual void InitParticleLights(Ogre::SceneManager* sceneManager, TuningControl* tuning);

    bool perGroupNames = false;
    std::unordered_map<std::string, std::shared_ptr<CParticleLights>> groups;
    std::string nodePattern = "Instance\\d+#.*";
    // Its second capture group names the group.
    std::string nameExpression = "Instance\\d+#([^#]+)#([^#]+)";
    std::string sceneFile = "Point_lights.SSS";
    std::string placementFile = "PointLights.bin";
    std::string tuningPrefix = "ParticleLights";
};
