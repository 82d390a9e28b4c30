#include "Nightharrow/Props/PumpkinMaterials.h"

#include <MaterialCloning.h>
#include <SceneGraphUtil.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

namespace Nightharrow3D
{
namespace
{
bool HasBumpPass(const Ogre::MaterialPtr& material)
{
    return material && material->getNumTechniques() > 0 && material->getTechnique(0)->getPass("Bump");
}
}

void DressPumpkins(Ogre::SceneManager* sceneManager)
{
    for (Ogre::Entity* face : FindEntities("Pumpkin_face_\\d\\d", sceneManager))
    {
        for (Ogre::SubEntity* part : face->getSubEntities())
        {
            if (HasBumpPass(part->getMaterial()))
                CloneMaterial("Pumpkin", part->getMaterialName(), Ogre::RGN_DEFAULT);
        }
    }
    for (Ogre::Entity* inside : FindEntities("Pumpkins?_inside_\\d\\d", sceneManager))
    {
        for (Ogre::SubEntity* part : inside->getSubEntities())
            CloneMaterial("DiffuseAmbient", part->getMaterialName(), Ogre::RGN_DEFAULT);
    }
}
}
