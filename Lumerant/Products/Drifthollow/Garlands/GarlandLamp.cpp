#include "Drifthollow/Garlands/GarlandLamp.h"

#include "Drifthollow/Garlands/Garland.h"

#include <MaterialCloning.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

namespace Drifthollow3D
{
GarlandLamp::GarlandLamp(Ogre::Entity* lampEntity)
    : entity(lampEntity)
{
    if (!entity)
        return;
    for (size_t i = 0; i < entity->getNumSubEntities(); ++i)
        CloneMaterial("Lamp", entity->getSubEntity(i)->getMaterialName(), "General");
}

void GarlandLamp::ApplyColour(const Garland& garland) const
{
    if (!entity)
        return;
    const float illumination = lit ? garland.litLampAmbient : garland.unlitLampAmbient;
    const float ambient = lit ? 1.0f : garland.unlitLampAmbient;
    for (size_t i = 0; i < entity->getNumSubEntities(); ++i)
    {
        const Ogre::MaterialPtr& material = entity->getSubEntity(i)->getMaterial();
        // A lamp material without a technique or pass has no colour to take.
        if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
            continue;
        Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
        pass->setSelfIllumination(illumination, illumination, illumination);
        pass->setAmbient(ambient, ambient, ambient);
    }
}
}
