#include "Finnavar/Units/FinnavarManager.h"

#include "Finnavar/Units/Shark.h"

#include "Marivelle/Units/UnitPrototype.h"

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

namespace Finnavar3D
{
Marivelle3D::Unit* FinnavarManager::CreateUnit(Marivelle3D::UnitPrototype* prototype)
{
    return new Shark(this, prototype->node, prototype->rotationNode, prototype->entity, prototype->objectName);
}

void FinnavarManager::LoadParameters(int option)
{
    UnitManager::LoadParameters(option);
    SetInitialHeight(Read(".Parameters.CloneParameters.InitialHeight", -150.0f));
    SetLevelHeight(Read(".Parameters.CloneParameters.LevelHeight", 50.0f));
}

void FinnavarManager::SetInitialHeight(float height)
{
    m_InitialHeight = height;
    for (const std::unique_ptr<Marivelle3D::Unit>& unit : m_Units)
        unit->m_BaseHeight = height;
}

void FinnavarManager::SetLevelHeight(float height)
{
    UnitManager::SetLevelHeight(height);
    m_LevelHeight = height;
}

void FinnavarManager::DestroyUnits()
{
    for (const std::unique_ptr<Marivelle3D::Unit>& unit : m_Units)
    {
        const Ogre::Entity* eye = static_cast<const Shark*>(unit.get())->GetLeftEye();
        if (!eye || eye->getNumSubEntities() == 0)
            continue;
        const Ogre::MaterialPtr& material = eye->getSubEntity(0)->getMaterial();
        Ogre::Pass* pass = material && material->getNumTechniques() > 0 && material->getTechnique(0)->getNumPasses() > 0
                               ? material->getTechnique(0)->getPass(0)
                               : nullptr;
        if (Ogre::TextureUnitState* projection = pass ? pass->getTextureUnitState("Projection") : nullptr)
            pass->removeTextureUnitState(pass->getTextureUnitStateIndex(projection));
    }
    UnitManager::DestroyUnits();
}
}
