#include "Marivelle/Units/DolphinManager.h"

#include "Marivelle/Units/Dolphin.h"

namespace Marivelle3D
{
Unit* DolphinManager::CreateUnit(UnitPrototype* prototype)
{
    return new Dolphin(this, prototype->node, prototype->rotationNode, prototype->entity, prototype->objectName);
}
}
