#pragma once

#include "Common/Units/TUnitEntityList.h"

#include <OgrePrerequisites.h>

#include <memory>
#include <vector>

class TuningControl;
class UnitController;

namespace Vantscroft3D
{
// The people and birds that the unit script "Units.lua" moves over
// "UnitSurface.bin", loaded from "Units.SSS" (or a file of that name in other
// letter case). Every unit but the duck areas and birds ("DuckArea...",
// "Bird...") is drawn with a copy of "DiffuseSkinPointLight" and keeps the
// list of its visible entities (from its node's parent, or its own node
// right below the root); of those, the ones without a skeleton are drawn
// with copies of "DiffusePhong". Init on the load thread; Update every frame.
class CroftUnits
{
public:
    CroftUnits();
    ~CroftUnits();

    void Init(Ogre::SceneManager* sceneManager, TuningControl* tuning);
    void Update();

    // Null before Init.
    UnitController* GetController() const { return m_Controller.get(); }
    const std::vector<TUnitEntityList>& GetEntityLists() const { return m_EntityLists; }

private:
    std::unique_ptr<UnitController> m_Controller;
    std::vector<TUnitEntityList> m_EntityLists;
};
}
