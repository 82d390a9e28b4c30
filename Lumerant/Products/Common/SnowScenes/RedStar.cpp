#include "Common/SnowScenes/RedStar.h"

#include "Common/SnowScenes/FirLamps.h"

#include <CTuningControlListener.h>

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

void AnimateRedStar(CTuningControlListener& owner)
{
    const Ogre::MaterialPtr star = Ogre::MaterialManager::getSingleton().getByName("Redstar 01", Ogre::RGN_AUTODETECT);
    if (!star || star->getNumTechniques() == 0 || star->getTechnique(0)->getNumPasses() == 0)
        return;
    Ogre::Pass* pass = star->getTechnique(0)->getPass(0);
    pass->setLightingEnabled(false);
    owner.GetParameter("Redstar_FPS", 1.0f);
    owner.AddParameterLink("Redstar_FPS", [pass](float fps) {
        if (pass->getNumTextureUnitStates() > 0)
            SetLightmapAnimationFPS(pass->getTextureUnitState(0), fps);
    });
}
