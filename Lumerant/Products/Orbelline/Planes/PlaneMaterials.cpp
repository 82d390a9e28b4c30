#include "Orbelline/Planes/PlaneMaterials.h"

#include <SetNamedConstantIfExists.h>

#include <OgreEntity.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <stdexcept>

namespace Orbelline3D
{
Ogre::Pass* FirstPass(const Ogre::MaterialPtr& material)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        throw std::out_of_range("material without a pass: " + (material ? material->getName() : std::string()));
    return material->getTechnique(0)->getPass(0);
}

Ogre::Pass* FirstPass(Ogre::Entity* entity)
{
    if (entity->getNumSubEntities() == 0)
        throw std::out_of_range("entity without sub-entities: " + entity->getName());
    return FirstPass(entity->getSubEntity(0)->getMaterial());
}

void SetAlphaParams(Ogre::Pass* pass, const Ogre::Vector4& values)
{
    if (pass->hasVertexProgram())
        SetNamedConstantIfExists(pass->getVertexProgramParameters(), "alpha_params", values);
}
}
