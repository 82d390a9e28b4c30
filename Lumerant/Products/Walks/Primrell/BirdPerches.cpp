#include "Walks/Primrell/BirdPerches.h"

#include "Common/Tuning/OncePerProcess.h"

#include <CTuningControlListener.h>
#include <CUnit.h>
#include <SceneGraphUtil.h>
#include <UnitController.h>
#include <UnitManager.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <lua.hpp>

#include <algorithm>

namespace
{
const char* const kPerchTable = "BirdLinkDummys";

// The script's perch table stays on the stack while the scene reads and writes it.
class PerchTable
{
public:
    explicit PerchTable(lua_State* L)
        : m_L(L)
    {
        lua_getglobal(L, kPerchTable);
    }
    ~PerchTable() { lua_pop(m_L, 1); }
    PerchTable(const PerchTable&) = delete;
    PerchTable& operator=(const PerchTable&) = delete;

    size_t Length() const { return lua_istable(m_L, -1) ? lua_objlen(m_L, -1) : 0; }

    // Entry i (from 1) marked "Occupied"; an entry that is no table is not.
    bool Occupied(size_t i) const
    {
        lua_rawgeti(m_L, -1, static_cast<int>(i));
        bool occupied = false;
        if (lua_istable(m_L, -1))
        {
            lua_getfield(m_L, -1, "Occupied");
            occupied = lua_toboolean(m_L, -1) != 0;
            lua_pop(m_L, 1);
        }
        lua_pop(m_L, 1);
        return occupied;
    }

    void SetOccupied(size_t i, bool occupied)
    {
        lua_rawgeti(m_L, -1, static_cast<int>(i));
        if (lua_istable(m_L, -1))
        {
            lua_pushboolean(m_L, occupied);
            lua_setfield(m_L, -2, "Occupied");
        }
        lua_pop(m_L, 1);
    }

private:
    lua_State* m_L;
};
}

void Walks::BirdPerches::Create(Ogre::SceneManager* sceneManager, CTuningControlListener& tuning)
{
    // The scale's parameter exists even in a scene without perches.
    tuning.GetParameter("Units.BirdsScale", 20.0f);
    for (Ogre::SceneNode* node : FindSceneNodes("Snegir_sit_Dummy.*", sceneManager->getRootSceneNode(), sceneManager))
    {
        tuning.AddParameterLink("Units.BirdsScale", [node](float scale) { node->setScale(scale, scale, scale); });
        m_Perches.push_back({node, false});
    }
}

void Walks::BirdPerches::Update(UnitController& units, CTuningControlListener& tuning, const Ogre::Vector3& camera,
                                bool cameraSwitched)
{
    const float takeoffDistance = ReadOncePerProcess("Primrell", tuning, "Units.BirdsTakeoffDistance", 10000.0f);
    if (UnitManager* manager = units.GetUnitManager())
    {
        for (CUnit* unit : manager->GetUnits())
        {
            Ogre::SceneNode* node = unit->GetSceneNode();
            const bool near = node && camera.distance(node->_getDerivedPosition()) < takeoffDistance;
            // Both say what holds for this frame, so that a switch is heard once.
            unit->SetVariableValue("Takeoff", near || cameraSwitched ? "true" : "false");
            unit->SetVariableValue("CameraChanged", cameraSwitched ? "true" : "false");
        }
    }
    lua_State* L = units.GetLuaState();
    if (!L)
        return;
    PerchTable table(L);
    // A table longer than the perch list has no perch for its last entries.
    const size_t count = std::min(table.Length(), m_Perches.size());
    for (size_t i = 1; i <= count; ++i)
    {
        Perch& perch = m_Perches[i - 1];
        const bool near = camera.distance(perch.node->_getDerivedPosition()) < takeoffDistance;
        const bool occupied = table.Occupied(i);
        // The script freed a perch the scene held (its bird left): the hold ends with it.
        if (perch.occupiedSet && !occupied)
            perch.occupiedSet = false;
        if (!near && perch.occupiedSet)
        {
            table.SetOccupied(i, false);
            perch.occupiedSet = false;
        }
        else if (near && !perch.occupiedSet && !occupied)
        {
            table.SetOccupied(i, true);
            perch.occupiedSet = true;
        }
    }
}
