#pragma once

#include "LuaClassBinding.h"

#include <OgreVector.h>

#include <atomic>
#include <string>

// Moves the units' collision handling to the unit manager's pass. Scenes set it
// from their tuning on the render thread; every controller reads it.
extern std::atomic<bool> UnitAltCollisionMode;

// A scripted character (script class "Unit"), made by the unit manager and
// owned by its userdata. Used on the thread that runs the scene's scripts.
class CUnit
{
public:
    static constexpr const char* kClassName = "Unit";
    static const LuaMethodEntry<CUnit> Methods[];
    static CUnit* CreateScriptObject(lua_State* L);

    CUnit() = default;
    CUnit(const CUnit&) = delete;
    CUnit& operator=(const CUnit&) = delete;

    // The unit's step of a frame, run by the controller for every unit in the
    // manager's order.
    void Update(lua_State* L);

    // World position: x and y on the ground, z the height.
    const Ogre::Vector3& GetPosition() const { return m_Position; }

    int GetName(lua_State* L);

private:
    std::string m_Name;
    Ogre::Vector3 m_Position = Ogre::Vector3::ZERO;
};
