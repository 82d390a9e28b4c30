#include "Monuments/Umbrastone/Umbrastone.h"

#include <TuningControl.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>

bool Umbrastone::InitScene()
{
    Duskaran::InitScene();
    tuning.SetParameter("TimeSpeed", 1.0f);
    if (sceneManager->hasEntity("PLANET_Moon"))
        sceneManager->getEntity("PLANET_Moon")->setRenderQueueGroup(kMoonQueue);
    return true;
}
